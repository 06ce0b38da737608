#!/usr/bin/env python3
"""Measures the programs of the suite, each beside its floor, and prints one table per figure.

Figures: instructions executed from start to exit (callgrind's total Ir), wall time (median of
several runs), peak resident memory (ru_maxrss of the process), CPU used while a window program
sits waiting for a key, the raster benchmark, the explorer's redraw of a first page against one
frame, and the peak memory and threads of each window program in an X window (Xvfb) on
sdl12-compat against classic SDL 1.2. The floors and the helpers are built by
bench/CMakeLists.txt, which writes suite.json beside them; this script takes that file.

Window programs and their floors run headless (SDL's dummy video driver) with
libbench_key_preload.so preloaded on both sides: it answers each wait with one key press and does
nothing else. Console programs and their floors read one newline from a file.

Standard library only.
"""

import argparse
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

MEMORY_GOAL = 1.10
CONSOLE_RUN_FACTOR = 8
IDLE_GOAL_PERCENT = 1.0
# ns per pixel of a raster operation against its floor, by operation.
RASTER_GOALS = {"draw_line": 2.0, "fill_disc": 2.0}
# A window program in an X window on sdl12-compat against the same on classic SDL 1.2: the
# largest ratio of peak memory, and the threads it may run on.
COMPAT_MEMORY_GOAL = 1.5
COMPAT_THREADS_GOAL = 1
# How the explorer's redraw benchmark, which holds its goal of one frame, marks a goal missed.
REDRAW_MISSED = "goal missed: "


class Side:
    """One binary to run (a program or its floor) with what it needs around it."""

    def __init__(self, path, kind, run_dir, key_file, preload):
        self.path = path
        self.kind = kind
        self.run_dir = run_dir
        self.key_file = key_file
        self.env = {}
        if kind == "window":
            self.env = {
                "SDL_VIDEODRIVER": "dummy",
                "SDL_AUDIODRIVER": "dummy",
                "LD_PRELOAD": preload,
            }

    def environment(self, extra=None):
        env = dict(os.environ)
        env.pop("LD_PRELOAD", None)
        env.update(self.env)
        env.update(extra or {})
        return env

    def stdin_path(self):
        return self.key_file if self.kind == "console" else os.devnull


class Entry:
    def __init__(self, row, floor, key_file, preload, scratch_dir):
        self.name = row["name"]
        self.kind = row["kind"]
        # The largest ratio to the floor that still meets the goal, for instructions and wall
        # time: the program table's speed goal.
        self.speed_goal = row["speed_goal"]
        run_dir = row["run_dir"] or scratch_dir
        self.program = Side(row["binary"], self.kind, run_dir, key_file, preload)
        self.floor = Side(floor, self.kind, run_dir, key_file, preload)


def program_table(path):
    """The rows of programs.tsv, the program table the build writes: name, kind, binary, run
    folder ("" for any), cycle of presents and waits, speed goal and description,
    tab-separated."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            name, kind, binary, run_dir, cycle, speed_goal, _ = line.rstrip("\n").split("\t")
            rows.append({"name": name, "kind": kind, "binary": binary, "run_dir": run_dir,
                         "cycle": cycle, "speed_goal": float(speed_goal)})
    return rows


# ---------------------------------------------------------------------------------------------
# Measurements


def callgrind_instructions(side, out_file):
    """Total Ir of one run under callgrind; the profile stays in out_file."""
    log_file = out_file + ".log"
    command = [
        "valgrind",
        "--tool=callgrind",
        "--callgrind-out-file=" + out_file,
        "--log-file=" + log_file,
        side.path,
    ]
    with open(side.stdin_path(), "rb") as stdin:
        result = subprocess.run(
            command,
            stdin=stdin,
            stdout=subprocess.DEVNULL,
            cwd=side.run_dir,
            env=side.environment(),
            check=False,
        )
    if result.returncode != 0:
        raise RuntimeError(f"{side.path} exited with {result.returncode} under callgrind "
                           f"(see {log_file})")
    with open(out_file, encoding="utf-8", errors="replace") as profile:
        for line in profile:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1])
    raise RuntimeError(f"no total in {out_file}")


def console_text(side):
    """What a console program or its floor writes to standard output."""
    with open(side.stdin_path(), "rb") as stdin:
        return subprocess.run([side.path], stdin=stdin, capture_output=True, cwd=side.run_dir,
                              env=side.environment(), check=True).stdout


def page_cycle(page_capture, side):
    """The presents and waits of a window program or its floor, in order, as the page-capture
    tool sees them: for instance "present present wait present wait"."""
    with tempfile.TemporaryDirectory(prefix="bench-pages-") as pages:
        result = subprocess.run(
            [page_capture, "--out", pages, "--cwd", side.run_dir, "--", side.path],
            capture_output=True, text=True, env=side.environment(), check=False)
    events = [line.split()[0] for line in result.stdout.splitlines()
              if line.startswith("present") or line.startswith("wait")]
    return " ".join(events)


def check_floors(entries, page_capture):
    """Lines saying where a floor no longer does the same job as its program."""
    problems = []
    for entry in entries:
        if entry.kind == "console":
            if console_text(entry.program) != console_text(entry.floor):
                problems.append(f"{entry.name}: its floor writes other bytes than the program")
        elif page_capture:
            program = page_cycle(page_capture, entry.program)
            floor = page_cycle(page_capture, entry.floor)
            if program != floor:
                problems.append(f"{entry.name}: the program does '{program}', its floor '{floor}'")
    return problems


def measured_runs(run_measured, side, runs):
    """(wall seconds, peak RSS in KiB) of each of runs runs, through run_measured."""
    command = [run_measured, "--runs", str(runs), "--stdin", side.stdin_path(),
               "--cwd", side.run_dir]
    for name, value in side.env.items():
        command += ["--env", f"{name}={value}"]
    command += ["--", side.path]
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    output = subprocess.run(command, capture_output=True, text=True, env=env, check=True).stdout
    samples = []
    for line in output.splitlines():
        wall_ns, maxrss_kib, status = (int(field) for field in line.split())
        if status != 0:
            raise RuntimeError(f"{side.path} exited with {status}")
        samples.append((wall_ns / 1e9, maxrss_kib))
    return samples


def cpu_seconds(pid):
    """(utime + stime from /proc/PID/stat, run time of all threads from schedstat or None,
    voluntary context switches of all threads), all counted from the start of the process."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        # The command name may hold blanks; the fields after it are fixed.
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    from_stat = ticks / os.sysconf("SC_CLK_TCK")
    run_ns = 0
    has_schedstat = True
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    switches += int(line.split()[1])
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as schedstat:
                run_ns += int(schedstat.read().split()[0])
        except OSError:
            has_schedstat = False
    return from_stat, run_ns / 1e9 if has_schedstat else None, switches


def idle_cpu(sides, seconds):
    """For each side, sitting in its first wait (all at once): the share of one core it uses by
    utime + stime and by schedstat (None where the kernel keeps no schedstat), and how often it
    wakes up, per second."""
    started = []
    try:
        for side in sides:
            notice_read, notice_write = os.pipe()
            process = subprocess.Popen(
                [side.path],
                stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL,
                cwd=side.run_dir,
                env=side.environment({"BENCH_IDLE_FD": str(notice_write)}),
                pass_fds=(notice_write,),
            )
            os.close(notice_write)
            started.append((side, process, notice_read))
        for side, process, notice_read in started:
            ready, _, _ = select.select([notice_read], [], [], 60)
            if not ready or os.read(notice_read, 1) != b"w":
                raise RuntimeError(f"{side.path} never began to wait")
        first = [(time.monotonic(), cpu_seconds(process.pid)) for _, process, _ in started]
        time.sleep(seconds)
        results = []
        for (side, process, _), (start, before) in zip(started, first):
            after = cpu_seconds(process.pid)
            elapsed = time.monotonic() - start
            if process.poll() is not None:
                raise RuntimeError(f"{side.path} ended while it should have been waiting")
            sched = None if None in (before[1], after[1]) else (after[1] - before[1]) / elapsed
            results.append(((after[0] - before[0]) / elapsed, sched,
                            (after[2] - before[2]) / elapsed))
        return results
    finally:
        for _, process, notice_read in started:
            os.close(notice_read)
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
            process.wait()


class VirtualDisplay:
    """An X server of the benchmark's own (Xvfb) on a free display number, with no window
    manager."""

    def __init__(self, xvfb):
        number_read, number_write = os.pipe()
        self.server = subprocess.Popen(
            [xvfb, "-displayfd", str(number_write), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(number_write,))
        os.close(number_write)
        number = b""
        try:
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([number_read], [], [], 30)
                chunk = os.read(number_read, 16) if ready else b""
                if not chunk:
                    raise RuntimeError(f"{xvfb} did not come up")
                number += chunk
        except BaseException:
            self.close()
            raise
        finally:
            os.close(number_read)
        self.name = ":" + number.decode().strip()

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
        self.server.wait()


def threads_at_first_wait(side, extra):
    """How many threads side runs on once it sits in its first wait for a key."""
    notice_read, notice_write = os.pipe()
    process = subprocess.Popen(
        [side.path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, cwd=side.run_dir,
        env=side.environment({**extra, "BENCH_IDLE_FD": str(notice_write)}),
        pass_fds=(notice_write,))
    os.close(notice_write)
    try:
        ready, _, _ = select.select([notice_read], [], [], 60)
        if not ready or os.read(notice_read, 1) != b"w":
            raise RuntimeError(f"{side.path} never began to wait")
        return len(os.listdir(f"/proc/{process.pid}/task"))
    finally:
        os.close(notice_read)
        process.kill()
        process.wait()


def x11_figures(run_measured, windows, display, compat_lib, runs):
    """For each window program, in an X window: {"classic"|"compat": (median peak RSS in KiB,
    threads at the first wait)}. SDL12COMPAT_WINDOW_SCALING=1 keeps compat's window at the
    page's size, as classic's is."""
    figures = {}
    for entry in windows:
        side = entry.program
        x11 = {"SDL_VIDEODRIVER": "x11", "DISPLAY": display, "SDL12COMPAT_WINDOW_SCALING": "1"}
        figures[entry.name] = {}
        for label, extra in (("classic", x11), ("compat", {**x11, "LD_LIBRARY_PATH": compat_lib})):
            measured = Side(side.path, side.kind, side.run_dir, side.key_file,
                            side.env["LD_PRELOAD"])
            measured.env.update(extra)
            measured_runs(run_measured, measured, 1)
            rss = statistics.median(sample[1] for sample in
                                    measured_runs(run_measured, measured, runs))
            figures[entry.name][label] = (rss, threads_at_first_wait(side, extra))
    return figures


def raster_figures(raster_bench, min_time, out_file):
    """[(operation, shape ns/pixel, floor ns/pixel)] from the raster benchmark."""
    subprocess.run(
        [raster_bench, f"--benchmark_min_time={min_time}", "--benchmark_out=" + out_file,
         "--benchmark_out_format=json"],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        check=True,
    )
    with open(out_file, encoding="utf-8") as report:
        benchmarks = json.load(report)["benchmarks"]
    per_pixel = {b["name"]: 1e9 * b["ns_per_pixel"] for b in benchmarks if "ns_per_pixel" in b}
    figures = []
    for name, value in per_pixel.items():
        if name.endswith("/shape"):
            operation = name[: -len("/shape")]
            figures.append((operation, value, per_pixel.get(operation + "/floor")))
    return figures


def redraw_table(explore_bench):
    """The explorer's redraw benchmark: its table, printed as it comes, and the goals it names as
    missed, added to the summary. It runs in its own folder, where the build places times.ttf
    for residue_diagram's page."""
    explore_bench = os.path.abspath(explore_bench)
    env = dict(os.environ)
    env.pop("LD_PRELOAD", None)
    result = subprocess.run([explore_bench], capture_output=True, text=True,
                            cwd=os.path.dirname(explore_bench), env=env, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{explore_bench} exited with {result.returncode}: {result.stderr}")
    for line in result.stdout.splitlines():
        if line.startswith(REDRAW_MISSED):
            missed.append(line[len(REDRAW_MISSED):])
        else:
            print(line)
    sys.stdout.flush()


# ---------------------------------------------------------------------------------------------
# Report


class Table:
    def __init__(self, title, headings):
        self.title = title
        self.headings = headings
        self.rows = []

    def add(self, *cells):
        self.rows.append([str(cell) for cell in cells])

    def print(self):
        print()
        print("== " + self.title)
        widths = [len(h) for h in self.headings]
        for row in self.rows:
            widths = [max(w, len(cell)) for w, cell in zip(widths, row)]
        line = "  ".join(
            h.ljust(w) if i == 0 else h.rjust(w)
            for i, (h, w) in enumerate(zip(self.headings, widths)))
        print(line)
        print("-" * len(line))
        for row in self.rows:
            print("  ".join(
                c.ljust(w) if i == 0 else c.rjust(w)
                for i, (c, w) in enumerate(zip(row, widths))))
        sys.stdout.flush()


missed = []


def verdict(figure, name, ratio, goal):
    if ratio <= goal:
        return "yes"
    missed.append(f"{figure}: {name} {ratio:.3f}x against {goal:.2f}x")
    return "NO"


def thousands(value):
    return f"{value:,}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("suite", help="suite.json written by bench/CMakeLists.txt")
    parser.add_argument("--runs", type=int, default=41,
                        help="timed runs of each side (default 41)")
    parser.add_argument("--idle-seconds", type=float, default=5.0,
                        help="how long each window program is watched waiting (default 5)")
    parser.add_argument("--raster-min-time", default="0.5",
                        help="--benchmark_min_time of the raster benchmark (default 0.5)")
    parser.add_argument("--results", help="folder for the profiles (default: results/ beside "
                        "suite.json)")
    parser.add_argument("--sdl12-compat-lib",
                        help="folder with sdl12-compat's libSDL-1.2.so.0, to measure the window "
                        "programs in an X window on it against classic SDL 1.2")
    args = parser.parse_args()

    with open(args.suite, encoding="utf-8") as suite_file:
        suite = json.load(suite_file)
    results_dir = args.results or os.path.join(os.path.dirname(os.path.abspath(args.suite)),
                                               "results")
    os.makedirs(results_dir, exist_ok=True)
    scratch = tempfile.TemporaryDirectory(prefix="bench-")
    key_file = os.path.join(scratch.name, "key")
    with open(key_file, "wb") as key:
        key.write(b"\n")
    floors = {record["name"]: record["floor"] for record in suite["programs"]}
    entries = [Entry(row, floors[row["name"]], key_file, suite["key_preload"], scratch.name)
               for row in program_table(suite["program_table"])]
    started = time.monotonic()

    cores = len(os.sched_getaffinity(0))
    print(f"{cores} cores. Each program runs beside its floor, built in bench/:")
    print("  console: writes the program's own bytes in one write(2), reads one character;")
    print("  window:  the program's window set-up, one clear, then as many presents with the "
          "same waits")
    print("           in the same order; residue_diagram's floor also opens times.ttf with SDL_ttf")
    print("           (TTF_Init, TTF_OpenFont at size 20) but renders no text.")
    print(f"Window programs and floors run headless (SDL dummy driver), with "
          f"{os.path.basename(suite['key_preload'])}")
    print("preloaded on both sides: it answers each wait with one key press and saves no page.")

    problems = check_floors(entries, suite["page_capture"])
    for problem in problems:
        print("WARNING: " + problem)
    if not problems:
        print("Checked: each console floor writes the very bytes of its program;")
        if suite["page_capture"]:
            print("         each window floor presents and waits as its program does, in the same "
                  "order.")

    # Instructions: deterministic, so the runs can share the cores.
    jobs = []
    for entry in entries:
        for label, side in (("program", entry.program), ("floor", entry.floor)):
            jobs.append((entry, label, side,
                         os.path.join(results_dir, f"{entry.name}.{label}.callgrind")))
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        counts = list(pool.map(lambda job: callgrind_instructions(job[2], job[3]), jobs))
    instructions = {}
    for (entry, label, _, _), count in zip(jobs, counts):
        instructions[(entry.name, label)] = count
    table = Table("Instructions executed, start to exit (callgrind, total Ir)",
                  ["program", "measured", "floor", "ratio", "goal", "met"])
    for entry in entries:
        program = instructions[(entry.name, "program")]
        floor = instructions[(entry.name, "floor")]
        ratio = program / floor
        goal = entry.speed_goal
        table.add(entry.name, thousands(program), thousands(floor), f"{ratio:.3f}x",
                  f"{goal:.2f}x", verdict("instructions", entry.name, ratio, goal))
    table.print()

    # Wall time and peak memory, from the same runs, one side at a time, the two sides taking
    # turns run by run so that a change in the machine's load falls on both alike. One run of
    # each is a warm-up. A console program takes a millisecond, so it gets more runs against the
    # noise.
    samples = {}
    run_counts = {}
    for entry in entries:
        runs = args.runs * (CONSOLE_RUN_FACTOR if entry.kind == "console" else 1)
        run_counts[entry.name] = runs
        for label, side in (("program", entry.program), ("floor", entry.floor)):
            measured_runs(suite["run_measured"], side, 1)
            samples[(entry.name, label)] = []
        for _ in range(runs):
            for label, side in (("program", entry.program), ("floor", entry.floor)):
                samples[(entry.name, label)] += measured_runs(suite["run_measured"], side, 1)
    run_summary = "/".join(str(n) for n in sorted(set(run_counts.values())))
    table = Table(f"Wall time, start to exit (median of {run_summary} runs)",
                  ["program", "measured", "floor", "ratio", "goal", "met"])
    for entry in entries:
        wall = statistics.median(s[0] for s in samples[(entry.name, "program")])
        wall_floor = statistics.median(s[0] for s in samples[(entry.name, "floor")])
        ratio = wall / wall_floor
        goal = entry.speed_goal
        table.add(entry.name, f"{wall * 1e3:.3f} ms", f"{wall_floor * 1e3:.3f} ms",
                  f"{ratio:.3f}x", f"{goal:.2f}x", verdict("wall time", entry.name, ratio, goal))
    table.print()

    table = Table(f"Peak resident memory (ru_maxrss, median of {run_summary} runs)",
                  ["program", "measured", "floor", "ratio", "goal", "met"])
    for entry in entries:
        rss = statistics.median(s[1] for s in samples[(entry.name, "program")])
        rss_floor = statistics.median(s[1] for s in samples[(entry.name, "floor")])
        ratio = rss / rss_floor
        table.add(entry.name, f"{rss:,.0f} KiB", f"{rss_floor:,.0f} KiB", f"{ratio:.3f}x",
                  f"{MEMORY_GOAL:.2f}x", verdict("peak memory", entry.name, ratio, MEMORY_GOAL))
    table.print()

    # Idle CPU: every window program and floor waits at the same time; none should spin.
    windows = [entry for entry in entries if entry.kind == "window"]
    sides = [side for entry in windows for side in (entry.program, entry.floor)]
    shares = idle_cpu(sides, args.idle_seconds)
    table = Table(f"CPU while waiting for a key, {args.idle_seconds:g} s (% of one core)",
                  ["program", "measured", "utime+stime", "wake-ups/s", "floor", "ratio", "goal",
                   "met"])
    for i, entry in enumerate(windows):
        program_stat, program_sched, wakeups = shares[2 * i]
        floor_stat, floor_sched, _ = shares[2 * i + 1]
        # The run time of all threads from schedstat judges when the kernel gives it; utime and
        # stime come in 10 ms ticks, too coarse for a few milliseconds in 5 s.
        measured = program_sched if program_sched is not None else program_stat
        floor = floor_sched if floor_sched is not None else floor_stat
        met = "yes" if measured * 100 <= IDLE_GOAL_PERCENT else "NO"
        if met == "NO":
            missed.append(f"idle CPU: {entry.name} {measured * 100:.3f}% of one core")
        table.add(entry.name, f"{measured * 100:.3f}%", f"{program_stat * 100:.2f}%",
                  f"{wakeups:.0f}", f"{floor * 100:.3f}%",
                  f"{measured / floor:.2f}x" if floor > 0 else "-",
                  f"<= {IDLE_GOAL_PERCENT:.2f}%", met)
    table.print()

    if os.path.exists(suite["raster_bench"]):
        figures = raster_figures(suite["raster_bench"], args.raster_min_time,
                                 os.path.join(results_dir, "raster_bench.json"))
        table = Table("Raster operations (ns per pixel stored, against a plain store loop of the "
                      "same pixels)", ["operation", "measured", "floor", "ratio", "goal", "met"])
        for operation, shape, floor in figures:
            ratio = shape / floor if floor else float("nan")
            # Lines and disc spans are held to 2x their floor; the circle has no goal of its own.
            goal = RASTER_GOALS.get(operation.split("/")[0])
            if goal is None:
                table.add(operation, f"{shape:.3f} ns", f"{floor:.3f} ns", f"{ratio:.2f}x",
                          "none set", "-")
                continue
            met = "yes" if ratio <= goal else "NO"
            if met == "NO":
                missed.append(f"raster: {operation} {ratio:.2f}x against {goal:.2f}x")
            table.add(operation, f"{shape:.3f} ns", f"{floor:.3f} ns", f"{ratio:.2f}x",
                      f"{goal:.2f}x", met)
        table.print()
    else:
        print("\n== Raster operations: raster_bench is not built (no Google Benchmark)")

    redraw_table(suite["explore_bench"])

    xvfb = shutil.which("Xvfb")
    if args.sdl12_compat_lib and xvfb:
        display = VirtualDisplay(xvfb)
        try:
            figures = x11_figures(suite["run_measured"], windows, display.name,
                                  os.path.abspath(args.sdl12_compat_lib), args.runs)
        finally:
            display.close()
        table = Table(f"In an X window (Xvfb), sdl12-compat against classic SDL 1.2: peak "
                      f"resident memory (median of {args.runs} runs) and threads at the first "
                      f"wait", ["program", "classic", "compat", "ratio", "goal",
                                "threads (classic / compat)", "goal", "met"])
        for entry in windows:
            rss_classic, threads_classic = figures[entry.name]["classic"]
            rss_compat, threads_compat = figures[entry.name]["compat"]
            ratio = rss_compat / rss_classic
            met = verdict("compat memory", entry.name, ratio, COMPAT_MEMORY_GOAL)
            if threads_compat > COMPAT_THREADS_GOAL:
                missed.append(f"compat threads: {entry.name} {threads_compat}")
                met = "NO"
            table.add(entry.name, f"{rss_classic:,.0f} KiB", f"{rss_compat:,.0f} KiB",
                      f"{ratio:.3f}x", f"{COMPAT_MEMORY_GOAL:.2f}x",
                      f"{threads_classic} / {threads_compat}", f"{COMPAT_THREADS_GOAL}", met)
        table.print()
    else:
        print("\n== sdl12-compat in an X window: not measured (needs --sdl12-compat-lib and Xvfb)")

    print()
    print(f"Profiles: {results_dir}/<program>.{{program,floor}}.callgrind "
          "(callgrind_annotate FILE)")
    if problems:
        print("Floors out of step with their programs (see the warnings above):")
        for problem in problems:
            print("  " + problem)
    if missed:
        print(f"{len(missed)} goals missed:")
        for line in missed:
            print("  " + line)
    else:
        print("Every goal met.")
    print(f"Benchmark time: {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
