// The suite page's figures, the benchmark's web part (bash scripts/bench.sh runs it; alone,
// bash scripts/bench.sh --web): from choosing each program to its first page (console programs:
// to their wait), beside the native program and with the sizes of its files; the processor time
// of a waiting program; the tab's memory over twenty runs of a program, each freed when the
// next begins; each explorer panel's redraw for its largest numbers against one frame; and the
// bytes a first visit to a window program's address transfers before its first picture, served by
// scripts/serve_site.py (compressed) and by a plain static server, against a goal of 400 KiB.
// Nothing is asserted: the browser test (tests/web) holds the assertions.
//
//   node bench/web_bench.mjs [FIGURE...]
//                              (explorer, first-page, first-visit, idle, memory; all by default)
// needs build/web/site and the native release build, and tests/web's driver installed (npm ci
// there), as the browser test does; WEB_TEST_PROGRAM keeps to one program.
import fs from "node:fs";
import path from "node:path";
import {
  choose, consolePrograms, eventsAfter, nativeConsole, nativeWindow, programs, runToEnd, SITE_DIR,
  startSiteServer, startSuite, tabKiB, windowPrograms,
} from "../tests/web/harness.mjs";

const MEASURED_RUNS = 7;
const IDLE_SECONDS = 10;
const MEMORY_RUNS = 20;
const MEMORY_READINGS = [1, 2, 5, 10, 15, 20];
const REDRAWS = 50;
// The largest page the panel's address takes: past any run's last page, so that it shows the last.
const MAX_PAGE = 999;
// What a first visit to a window program may transfer before its first picture.
const FIRST_VISIT_GOAL_KIB = 400;
const EXPLORER_INPUTS = path.join(path.dirname(new URL(import.meta.url).pathname),
                                  "explorer_inputs.txt");

const suite = await startSuite(["--js-flags=--expose-gc"]);
const openSuite = () => suite.openSuite();

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The processor seconds used so far by the browser and each of its child processes, by process.
function browserProcessSeconds() {
  const ticks = 100;
  const root = suite.browser.process().pid;
  const parents = new Map();
  const seconds = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      seconds.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // the process ended meanwhile
    }
  }
  const inBrowser = new Map();
  for (const [pid, used] of seconds) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === root) {
        inBrowser.set(pid, used);
        break;
      }
    }
  }
  return inBrowser;
}

// The seconds the processes alive at both readings used between them; one that started since
// counts whole.
function secondsSince(before, now) {
  let total = 0;
  for (const [pid, used] of now) {
    total += used - (before.get(pid) ?? 0);
  }
  return total;
}

async function timeToFirstPage() {
  console.log(`From choosing a program to its first page (console programs: to their wait), ` +
              `median of ${MEASURED_RUNS}:`);
  for (const program of programs) {
    const browserTimes = [];
    const nativeTimes = [];
    for (let run = 0; run < MEASURED_RUNS; run++) {
      const page = await openSuite();
      try {
        await choose(page, program.name);
        const first = program.kind === "window" ? "present" : "wait";
        let recorded = [];
        do {
          recorded = await eventsAfter(page, recorded.length);
        } while (!recorded.some((e) => e.type === first));
        const start = recorded.find((e) => e.type === "start");
        browserTimes.push(recorded.find((e) => e.type === first).t - start.t);
      } finally {
        await page.close();
      }
      if (program.kind === "window") {
        nativeTimes.push((await nativeWindow(program.name, ["key", "again"])).firstPage * 1000);
      } else {
        nativeTimes.push((await nativeConsole(program.name)).seconds * 1000);
      }
    }
    const sizes = ["wasm", "js"].map((suffix) => {
      const bytes = fs.statSync(path.join(SITE_DIR, `${program.name}.${suffix}`)).size;
      return `${suffix} ${(bytes / 1024).toFixed(0)} KiB`;
    }).join(", ");
    const nativeWhat = program.kind === "window" ? "start to first page" : "whole run";
    console.log(`  ${program.name.padEnd(20)} browser ${median(browserTimes).toFixed(1).padStart(7)} ms` +
                `   native ${median(nativeTimes).toFixed(1).padStart(6)} ms (${nativeWhat})   ${sizes}`);
  }
}

async function idleProcessorTime() {
  console.log(`Processor time while a program waits, per cent of one core over ${IDLE_SECONDS} s ` +
              "(first the page with no program):");
  for (const name of [null, windowPrograms[0], consolePrograms[0]]) {
    if (name === undefined) {
      continue;
    }
    const page = await openSuite();
    try {
      if (name !== null) {
        await choose(page, name);
        let recorded = [];
        do {
          recorded = await eventsAfter(page, recorded.length);
        } while (recorded[recorded.length - 1].type !== "wait");
      }
      const session = await page.createCDPSession();
      await session.send("Performance.enable");
      const metric = async () => {
        const { metrics } = await session.send("Performance.getMetrics");
        return metrics.find((m) => m.name === "TaskDuration").value;
      };
      const tasksBefore = await metric();
      const processesBefore = browserProcessSeconds();
      await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
      const tasks = (await metric()) - tasksBefore;
      const processes = secondsSince(processesBefore, browserProcessSeconds());
      console.log(`  ${(name ?? "(no program)").padEnd(20)} page's tasks ` +
                  `${((100 * tasks) / IDLE_SECONDS).toFixed(2)} %   all of the browser's ` +
                  `processes ${((100 * processes) / IDLE_SECONDS).toFixed(2)} %`);
      await session.detach();
    } finally {
      await page.close();
    }
  }
}

// The tab's memory after a forced collection, over MEMORY_RUNS runs of each program measured, in
// a browser of its own with the one tab: the JavaScript heap (which holds the modules' objects;
// their WebAssembly memories are outside it) and the renderer's resident memory, which also holds
// what its allocators keep for reuse. Runs that each freed the one before keep the heap flat.
async function memoryOverRuns() {
  const measured = [windowPrograms.includes("residue_diagram") ? "residue_diagram"
                                                              : windowPrograms[0],
                    consolePrograms[0]].filter(Boolean);
  console.log(`The tab's memory over ${MEMORY_RUNS} runs, each after a forced collection ` +
              `(JavaScript heap used / renderer resident), in MiB:`);
  for (const name of measured) {
    const own = await startSuite(["--js-flags=--expose-gc"]);
    const page = await own.openSuite();
    try {
      const session = await page.createCDPSession();
      // The pages are not read back, as the test reads them.
      await page.evaluate(() => {
        window.__keepPages = false;
      });
      const readings = [];
      for (let run = 1; run <= MEMORY_RUNS; run++) {
        await runToEnd(page, name);
        if (MEMORY_READINGS.includes(run)) {
          await page.evaluate(() => gc());
          await page.evaluate(() => gc());
          const { usedSize } = await session.send("Runtime.getHeapUsage");
          readings.push(`run ${run}: ${(usedSize / 1048576).toFixed(1)} / ` +
                        `${(tabKiB(own.browser) / 1024).toFixed(0)}`);
        }
      }
      await session.detach();
      console.log(`  ${name.padEnd(20)} ${readings.join("   ")}`);
    } finally {
      await own.close();
    }
  }
}

// Each explorer panel redrawn REDRAWS times, going round its program's largest numbers
// (bench/explorer_inputs.txt), after a first drawing: whether each redraw is in the first frame
// the browser paints after the change, as the learner feels it. Each change comes just after a
// frame has begun (a task queued from its requestAnimationFrame callback, the moment that leaves
// the redraw the most time); the redraw is in the next frame if that frame's callback comes one
// frame interval after (within half of one more), and if by then the panel shows the new numbers
// (its suite:explored event) and the page's canvas holds the new pixels. The interval is the
// browser's own, the median between frames measured before the redraws. Beside it, the panel's
// own measure of the redraw's work (check, drawing, copy to the canvas and texts), in ms. A panel
// whose tables wait to be opened is measured a second time with them open.
async function explorerRedraws() {
  const inputs = new Map();
  for (const line of fs.readFileSync(EXPLORER_INPUTS, "utf8").split("\n")) {
    if (line.trim() === "" || line.startsWith("#")) {
      continue;
    }
    const [name, ...numbers] = line.trim().split(/\s+/);
    inputs.set(name, [...(inputs.get(name) ?? []), numbers.join(" ")]);
  }
  console.log(`Explorer redraws for the largest numbers: of ${REDRAWS}, how many are in the ` +
              "first frame painted after the change (goal: all), and the redraw's work in ms:");
  for (const { name, cycle } of programs) {
    const cases = inputs.get(name) ?? [];
    if (cases.length === 0) {
      continue;
    }
    // A program of several waits at its first page and at its last (an address's page past the
    // last shows the last), as the panel redraws the page it shows; its last page computes all
    // before it.
    const waits = [...cycle].filter((c) => c === "w").length;
    const pages = waits > 1 ? [[1, "first page"], [MAX_PAGE, "last page"]] : [[1, ""]];
    // Each page with its tables closed, then with every table the learner can open opened.
    for (const [pageNumber, which, opened] of pages.flatMap(([n, w]) => [[n, w, false],
                                                                         [n, w, true]])) {
      const query = new URLSearchParams({ explore: name, numbers: cases[0], page: pageNumber });
      const page = await suite.openSuite({ fragment: "?" + query.toString() });
      try {
        await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
        const result = await page.evaluate(async (field, cases, redraws, opened) => {
          window.__keepPages = false;
          const panel = document.getElementById(field);
          const closed = [...panel.querySelectorAll("figure details")];
          if (opened && closed.length === 0) {
            return null;
          }
          for (const details of opened ? closed : []) {
            details.open = true;
          }
          // The moment a frame's callback runs: its own timestamp is the frame's planned start,
          // which a frame the page made late still carries.
          const frame = () => new Promise((resolve) => requestAnimationFrame(() => {
            resolve(performance.now());
          }));
          const gaps = [];
          let last = await frame();
          for (let i = 0; i < 20; i++) {
            const now = await frame();
            gaps.push(now - last);
            last = now;
          }
          gaps.sort((a, b) => a - b);
          const interval = gaps[gaps.length >> 1];
          const inputs = [...panel.querySelectorAll(".fields input")];
          // The numbers into the panel's fields as its own set() puts them: a word each, the
          // last field the rest.
          const setNumbers = (numbers) => {
            const words = numbers.split(" ");
            inputs.forEach((input, k) => {
              input.value = k < inputs.length - 1 ? words[k] ?? "" : words.slice(k).join(" ");
            });
            inputs[inputs.length - 1].dispatchEvent(new Event("input"));
          };
          const canvas = panel.querySelector("canvas");
          const pixel = () => {
            if (!canvas) {
              return "";
            }
            const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height)
              .data;
            let hash = 0;
            for (let k = 0; k < data.length; k += 4) {
              hash = (hash * 31 + data[k] + data[k + 1] * 7 + data[k + 2] * 13) | 0;
            }
            return hash;
          };
          let inFrame = 0;
          const work = [];
          for (let i = 1; i <= redraws; i++) {
            window.__record.explored = [];
            const numbers = cases[i % cases.length];
            const began = await frame();
            const before = pixel();
            const next = new Promise((resolve) => {
              setTimeout(() => {
                setNumbers(numbers);
                requestAnimationFrame(() => resolve(performance.now()));
              }, 0);
            });
            const shown = await next;
            const explored = window.__record.explored;
            const drawn = explored.length === 1 && explored[0].numbers === numbers;
            const changed = !canvas || cases.length < 2 || pixel() !== before;
            if (drawn && changed && shown - began <= 1.5 * interval) {
              inFrame++;
            }
            if (explored.length > 0) {
              work.push(explored[0].milliseconds);
            }
          }
          return { inFrame, work, interval };
        }, `explore-${name}`, cases, REDRAWS, opened);
        if (result === null) {
          continue;
        }
        const { inFrame, work, interval } = result;
        const label = [name, which, opened ? "tables open" : ""].filter(Boolean).join(", ");
        console.log(`  ${label.padEnd(42)} in the first frame ${String(inFrame).padStart(2)} of ` +
                    `${REDRAWS}   ratio ${(inFrame / REDRAWS).toFixed(2)}   ` +
                    `${inFrame === REDRAWS ? "ok" : "SHORT"}   work median ` +
                    `${median(work).toFixed(2).padStart(6)} slowest ` +
                    `${Math.max(...work).toFixed(2).padStart(6)}   (frames ` +
                    `${interval.toFixed(1)} ms apart; ${cases.join(" | ")})`);
      } finally {
        await page.close();
      }
    }
  }
}

// The bytes a first visit transfers before the program's first picture: the address of the
// program (origin/#name, which runs it as the page opens) opened in a browser context of its own
// with the browser's cache turned off, and the bytes that came over the network (headers and
// body as sent) for every request the page made before the first picture, the page's own and the
// program's, each counted whole once it has ended. The service worker the page registers fills
// its cache apart, from its own requests, which are not counted.
async function firstVisitBytes(origin, name) {
  const context = await suite.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const session = await page.createCDPSession();
    const requests = new Map();
    session.on("Network.requestWillBeSent", (event) => {
      requests.set(event.requestId, { url: event.request.url, sent: event.wallTime * 1000,
                                      bytes: null });
    });
    session.on("Network.loadingFinished", (event) => {
      const request = requests.get(event.requestId);
      if (request) {
        request.bytes = event.encodedDataLength;
      }
    });
    session.on("Network.loadingFailed", (event) => {
      const request = requests.get(event.requestId);
      if (request) {
        request.bytes = 0;
      }
    });
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("suite:present", () => {
        window.__firstPicture ??= performance.timeOrigin + performance.now();
      });
    });
    await page.goto(`${origin}/#${name}`);
    await page.waitForFunction(() => window.__firstPicture !== undefined, { polling: 20,
                                                                             timeout: 60000 });
    const firstPicture = await page.evaluate(() => window.__firstPicture);
    const before = () => [...requests.values()].filter((r) => r.sent <= firstPicture &&
                                                              !r.url.startsWith("data:"));
    while (before().some((r) => r.bytes === null)) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await session.detach();
    return before().map((r) => ({ name: r.url, bytes: r.bytes }));
  } finally {
    await context.close();
  }
}

async function firstVisit() {
  const compressing = await startSiteServer();
  const kib = (bytes) => (bytes / 1024).toFixed(0).padStart(5);
  try {
    console.log("A first visit to a window program's address, bytes transferred before its first " +
                `picture, in KiB (goal: at most ${FIRST_VISIT_GOAL_KIB} KiB), served compressed by ` +
                "scripts/serve_site.py and as they are by a plain static server:");
    for (const name of windowPrograms) {
      const compressed = await firstVisitBytes(compressing.origin, name);
      const plain = await firstVisitBytes(suite.origin, name);
      const total = (entries) => entries.reduce((sum, e) => sum + e.bytes, 0);
      const own = (entries, suffix) => total(entries.filter((e) =>
        new URL(e.name).pathname === `/${name}${suffix}`));
      const ratio = total(compressed) / (FIRST_VISIT_GOAL_KIB * 1024);
      console.log(`  ${name.padEnd(20)} compressed ${kib(total(compressed))} ` +
                  `(wasm ${kib(own(compressed, ".wasm"))}, js ${kib(own(compressed, ".js"))})   ` +
                  `ratio ${ratio.toFixed(2)}   ${ratio <= 1 ? "ok" : "OVER"}   ` +
                  `plain ${kib(total(plain))} (wasm ${kib(own(plain, ".wasm"))}, ` +
                  `js ${kib(own(plain, ".js"))})   ${compressed.length} files`);
    }
  } finally {
    compressing.stop();
  }
}

// The figures named on the command line (explorer, first-page, first-visit, idle, memory), or
// all of them.
const FIGURES = { explorer: explorerRedraws, "first-page": timeToFirstPage,
                  "first-visit": firstVisit, idle: idleProcessorTime, memory: memoryOverRuns };
const asked = process.argv.slice(2);
for (const name of asked) {
  if (!(name in FIGURES)) {
    throw new Error(`${name} is none of the figures: ${Object.keys(FIGURES).join(", ")}`);
  }
}
try {
  console.log("Web suite (headless Chromium):");
  for (const [name, figure] of Object.entries(FIGURES)) {
    if (asked.length === 0 || asked.includes(name)) {
      await figure();
    }
  }
} finally {
  await suite.close();
}
