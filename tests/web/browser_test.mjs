// The web suite in headless Chromium against the native build. For every program: each page read
// from the canvas at the moment it is presented equals, pixel for pixel, the page the native
// program presents headless; a console program's output equals the native bytes; every wait ends
// on a key and on the Close button, and on nothing else; and the program ends when, and only
// when, the native one does. The page loads nothing from another site. Last, it measures and
// prints the time from choosing a program to its first page, beside the native program's, the
// processor time of a waiting program, and the sizes of the files.
//
//   node --test tests/web/browser_test.mjs
// needs build/web/site (bash scripts/web.sh) and the native release build (bash scripts/build.sh
// release); CHROMIUM names the browser if it is not "chromium" on the PATH. Pages that differ are
// written to build/web/test-failures as PNG files; nothing else is written.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { decodePng, encodePng } from "./png.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const SITE_DIR = process.env.WEB_SITE_DIR || path.join(ROOT, "build/web/site");
const NATIVE_DIR = process.env.NATIVE_BUILD_DIR || path.join(ROOT, "build/release");
const FAILURE_DIR = path.join(ROOT, "build/web/test-failures");
const MEASURED_RUNS = 7;
const IDLE_SECONDS = 10;

// ---------------------------------------------------------------------------------------------
// The native build: where each program's binary is and the folder it runs in (residue_diagram
// finds times.ttf there), from the program table the build writes (programs.tsv: name, kind,
// binary, run folder or "" for any, cycle), and the command that captures a window program's
// pages. The kinds of the programs come from the site's programs.json, made from the same table.
// ---------------------------------------------------------------------------------------------
const nativeTable = new Map(
  fs.readFileSync(path.join(NATIVE_DIR, "programs.tsv"), "utf8").split("\n").filter(Boolean)
    .map((line) => line.split("\t"))
    .map(([name, , binary, runFolder]) => [name, { binary, runFolder }]));
function nativeBinary(name) {
  return nativeTable.get(name).binary;
}
function nativeRunFolder(name) {
  return nativeTable.get(name).runFolder || os.tmpdir();
}
const PAGE_CAPTURE = path.join(NATIVE_DIR, "tools/page_capture/page_capture");

const programs = JSON.parse(fs.readFileSync(path.join(SITE_DIR, "programs.json"), "utf8"));
const consolePrograms = programs.filter((p) => p.kind === "console").map((p) => p.name);
const windowPrograms = programs.filter((p) => p.kind === "window").map((p) => p.name);

// --- native runs ---------------------------------------------------------------------------

function runChild(command, args, { cwd, input = "" } = {}) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const child = spawn(command, args, { cwd, stdio: ["pipe", "pipe", "pipe"] });
    const out = [];
    const err = [];
    child.stdout.on("data", (data) => out.push(data));
    child.stderr.on("data", (data) => err.push(data));
    child.on("error", reject);
    child.on("close", (status) => resolve({
      status,
      out: Buffer.concat(out),
      err: Buffer.concat(err),
      seconds: Number(process.hrtime.bigint() - started) / 1e9,
    }));
    child.stdin.end(input);
  });
}

// A console program's output and exit status, its input one line break.
async function nativeConsole(name) {
  const run = await runChild(nativeBinary(name), [], { cwd: nativeRunFolder(name), input: "\n" });
  return { out: run.out, status: run.status, seconds: run.seconds };
}

// A window program run headless by the capture command, each wait answered by the next of
// answers ("key" or "quit"): its events ("present", "wait", "exit N"), its pages, its standard
// output, and the seconds from the start to the first page written.
async function nativeWindow(name, answers) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-native-"));
  try {
    let firstPage = null;
    const started = process.hrtime.bigint();
    const watcher = fs.watch(folder, (kind, file) => {
      if (firstPage === null && file === "page-001.png") {
        firstPage = Number(process.hrtime.bigint() - started) / 1e9;
      }
    });
    const run = await runChild(PAGE_CAPTURE, ["--out", folder, "--script", answers.join(","),
                                              "--cwd", nativeRunFolder(name), "--",
                                              nativeBinary(name)]);
    watcher.close();
    const events = [];
    const pages = [];
    for (const line of run.out.toString("utf8").split("\n")) {
      const present = line.match(/^present (.*)$/);
      if (present) {
        events.push("present");
        pages.push(decodePng(fs.readFileSync(present[1])));
      } else if (line.startsWith("exit status ")) {
        events.push("exit " + line.slice("exit status ".length));
      } else if (line !== "") {
        events.push(line);
      }
    }
    // The capture command passes the program's standard output on to its standard error.
    return { events, pages, out: run.err, firstPage };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// --- the site and the browser --------------------------------------------------------------

const MIME_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
};

function serveSite() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const file = path.join(SITE_DIR, decodeURIComponent(url.pathname === "/" ? "/index.html"
                                                                             : url.pathname));
    if (!file.startsWith(SITE_DIR + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": MIME_TYPES[path.extname(file)] || "application/octet-stream",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, "chromium");
    if (folder && fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error("chromium is not on the PATH; install Debian's chromium or set CHROMIUM");
}

let server;
let origin;
let browser;
let profile;
const foreignRequests = [];
const report = { load: [], idle: [] };

// Every suite: event is kept, with the page's clock; at a present the canvas's pixels are read
// then and there, before the program goes on drawing.
function recordSuiteEvents() {
  window.__record = { events: [], pages: [], stopped: [] };
  document.addEventListener("suite:stopped", (event) => {
    window.__record.stopped.push({ ...event.detail });
  });
  for (const type of ["start", "present", "wait", "exit"]) {
    document.addEventListener("suite:" + type, (event) => {
      const entry = { type, t: performance.now() };
      if (type === "exit") {
        entry.status = event.detail.status;
      }
      if (type === "present") {
        const canvas = event.detail.canvas;
        const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        window.__record.pages.push(pixels.data);
      }
      window.__record.events.push(entry);
    });
  }
}

async function openSuite() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 1000 });
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin + "/") && !url.startsWith("data:")) {
      foreignRequests.push(url);
    }
  });
  await page.evaluateOnNewDocument(recordSuiteEvents);
  await page.goto(origin + "/", { waitUntil: "load" });
  await page.waitForSelector("#programs button");
  return page;
}

async function events(page) {
  return page.evaluate(() => window.__record.events.map((e) => ({ ...e })));
}

// Lets everything the last input set off run to its end in the page: a task queued after it.
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// Waits until the page has recorded more than count events, and returns them all.
async function eventsAfter(page, count) {
  await page.waitForFunction((n) => window.__record.events.length > n, { polling: 10 }, count);
  return events(page);
}

async function choose(page, name) {
  await page.evaluate(() => {
    window.__record.events = [];
    window.__record.pages = [];
  });
  await page.click(`#programs button[data-program="${name}"]`);
}

// The pages recorded in the browser as 0xRRGGBB pages; a pixel that is not opaque is marked
// with a value no RGB colour has, so that it can only differ.
async function browserPages(page) {
  const encoded = await page.evaluate(() => window.__record.pages.map((data) => {
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }));
  return encoded.map((base64) => {
    const rgba = Buffer.from(base64, "base64");
    const rgb = new Uint32Array(rgba.length / 4);
    for (let i = 0; i < rgb.length; i++) {
      const p = i * 4;
      rgb[i] = rgba[p + 3] === 255 ? (rgba[p] << 16) | (rgba[p + 1] << 8) | rgba[p + 2]
                                   : 0x1000000 + rgba[p + 3];
    }
    return { width: 800, height: 600, rgb };
  });
}

// "" when the pages are equal, else how many pixels differ and the first few, with both pages
// written to FAILURE_DIR.
function pageDifferences(actual, expected, label) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `${label}: ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  const listed = [];
  let differing = 0;
  const hex = (v) => "0x" + v.toString(16).padStart(6, "0");
  for (let i = 0; i < expected.rgb.length; i++) {
    if (actual.rgb[i] !== expected.rgb[i]) {
      if (listed.length < 10) {
        listed.push(`(${i % expected.width}, ${Math.floor(i / expected.width)}): ` +
                    `${hex(actual.rgb[i])}, expected ${hex(expected.rgb[i])}`);
      }
      differing++;
    }
  }
  if (differing === 0) {
    return "";
  }
  fs.mkdirSync(FAILURE_DIR, { recursive: true });
  const stem = path.join(FAILURE_DIR, label.replace(/[^A-Za-z0-9_-]+/g, "-"));
  fs.writeFileSync(stem + "-browser.png", encodePng(actual));
  fs.writeFileSync(stem + "-native.png", encodePng(expected));
  return `${label}: ${differing} of ${expected.rgb.length} pixels differ (pages in ` +
         `${FAILURE_DIR}):\n  ${listed.join("\n  ")}${differing > listed.length ? "\n  ..." : ""}`;
}

// Runs a window program on the page, answering its waits in turn: before each answer, a mouse
// click on the canvas, a key release and a key pressed on the Close button must leave it waiting.
async function browserWindow(page, name, answers) {
  await choose(page, name);
  const seen = [];
  let answered = 0;
  let recorded = [];
  for (;;) {
    recorded = await eventsAfter(page, recorded.length);
    const last = recorded[recorded.length - 1];
    if (last.type === "exit") {
      break;
    }
    if (last.type !== "wait") {
      continue;
    }
    const canvas = await page.$("#window canvas");
    await canvas.click();
    await page.keyboard.up("KeyB");
    await page.focus("#close");
    await page.keyboard.press("KeyC");
    await canvas.focus();
    await settle(page);
    const after = await events(page);
    assert.equal(after.length, recorded.length,
                 `${name}: a click, a key release or a key elsewhere ended wait ${answered + 1}`);
    if (answered === answers.length) {
      seen.push("wait unscripted");
      break;
    }
    const answer = answers[answered++];
    if (answer === "key") {
      await page.keyboard.press("KeyA");
    } else {
      await page.click("#close");
    }
  }
  for (const entry of recorded) {
    seen.push(entry.type === "exit" ? "exit " + entry.status : entry.type);
  }
  return { events: seen.filter((e) => e !== "start"), pages: await browserPages(page),
           out: await page.$eval("#output", (e) => e.textContent) };
}

async function assertSameRun(name, label, browserRun, nativeRun) {
  assert.deepEqual(browserRun.events, nativeRun.events,
                   `${label}: the order of presents, waits and the end differs from the native one`);
  const problems = browserRun.pages.map((actual, i) =>
    pageDifferences(actual, nativeRun.pages[i], `${label} page ${i + 1}`)).filter((p) => p);
  assert.deepEqual(problems, [], problems.join("\n"));
}

before(async () => {
  for (const needed of [path.join(SITE_DIR, "index.html"), PAGE_CAPTURE]) {
    assert.ok(fs.existsSync(needed), `${needed} is missing: build the web suite and the native ` +
                                     "release build first");
  }
  server = await serveSite();
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-profile-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, "--window-size=1200,1000",
  ];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  browser = await puppeteer.launch({ executablePath: findChromium(), ignoreDefaultArgs: true,
                                     args, pipe: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) {
    fs.rmSync(profile, { recursive: true, force: true });
  }
  printReport();
});

describe("console programs", () => {
  // The key that ends the wait, after keys that type nothing.
  const cases = consolePrograms.flatMap((name) => [
    { name, key: "Enter", typed: "\n" },
    { name, key: "KeyX", typed: "x" },
  ]);
  for (const { name, key, typed } of cases) {
    test(`${name} prints the native bytes and ends on ${key}, not before`, async () => {
      const native = await nativeConsole(name);
      assert.equal(native.status, 0);
      const page = await openSuite();
      try {
        await choose(page, name);
        let recorded = await eventsAfter(page, 1);
        assert.equal(recorded[recorded.length - 1].type, "wait", `${name} did not wait`);
        const shown = await page.$eval("#terminal", (e) => e.textContent);
        assert.equal(Buffer.from(shown, "utf8").toString("hex"), native.out.toString("hex"),
                     `${name}: the page shows other text than the native bytes:\n${shown}`);
        for (const quiet of ["Shift", "ArrowLeft", "Control"]) {
          await page.keyboard.press(quiet);
        }
        await settle(page);
        recorded = await events(page);
        assert.equal(recorded.length, 2, `${name} ended on a key that types no character`);
        await page.keyboard.press(key);
        recorded = await eventsAfter(page, 2);
        assert.deepEqual(recorded.map((e) => e.type), ["start", "wait", "exit"]);
        assert.equal(recorded[2].status, native.status);
        const echoed = await page.$eval("#terminal", (e) => e.textContent);
        assert.equal(echoed, shown + typed, "the character typed is not shown after the output");
      } finally {
        await page.close();
      }
    });
  }
});

describe("window programs", () => {
  // How each wait is answered: every one by a key, every one by Close, or in turn.
  const scripts = {
    keys: Array(8).fill("key"),
    close: Array(8).fill("quit"),
    alternating: ["quit", "key", "quit", "key", "quit", "key", "quit", "key"],
  };
  for (const name of windowPrograms) {
    for (const [label, answers] of Object.entries(scripts)) {
      test(`${name}, answered by ${label}: the native pages, waits and end`, async () => {
        const native = await nativeWindow(name, answers);
        const page = await openSuite();
        try {
          const run = await browserWindow(page, name, answers);
          await assertSameRun(name, `${name} ${label}`, run, native);
          assert.equal(run.out, native.out.toString("utf8"),
                       `${name}: its standard output differs from the native one`);
        } finally {
          await page.close();
        }
      });
    }
  }

  test("a key held down ends one wait, as the native programs see one press", async () => {
    const name = windowPrograms.includes("matrix_powers") ? "matrix_powers" : windowPrograms[0];
    const page = await openSuite();
    try {
      await choose(page, name);
      let recorded = [];
      do {
        recorded = await eventsAfter(page, recorded.length);
      } while (recorded[recorded.length - 1].type !== "wait");
      const waits = recorded.length;
      await page.keyboard.down("KeyA");
      await page.keyboard.down("KeyA");
      await page.keyboard.down("KeyA");
      await page.keyboard.up("KeyA");
      recorded = await eventsAfter(page, waits);
      while (recorded[recorded.length - 1].type === "present") {
        recorded = await eventsAfter(page, recorded.length);
      }
      await settle(page);
      recorded = await events(page);
      const afterHold = recorded.slice(waits).map((e) => e.type);
      assert.ok(!afterHold.includes("exit") && afterHold.filter((t) => t === "wait").length <= 1,
                `holding one key ended more than one wait: ${afterHold.join(", ")}`);
    } finally {
      await page.close();
    }
  });
});

describe("running one program after another", () => {
  // The first program is replaced while it waits; the second then ends and is run again.
  const cases = [
    { first: windowPrograms[0], second: consolePrograms[0] },
    { first: consolePrograms[0], second: windowPrograms[windowPrograms.length - 1] },
  ];
  for (const { first, second } of cases) {
    test(`${first} replaced by ${second}, then ${second} run again`, async () => {
      const page = await openSuite();
      try {
        await choose(page, first);
        let recorded = [];
        do {
          recorded = await eventsAfter(page, recorded.length);
        } while (recorded[recorded.length - 1].type !== "wait");
        await choose(page, second);
        await page.waitForFunction(() => window.__record.stopped.length > 0, { polling: 10 });
        const stopped = await page.evaluate(() => window.__record.stopped);
        assert.deepEqual(stopped, [{ program: first, status: 0 }],
                         `${first} did not end when it was replaced`);

        const isWindow = windowPrograms.includes(second);
        const native = isWindow ? await nativeWindow(second, ["key"]) : await nativeConsole(second);
        for (const attempt of ["first run", "run again"]) {
          if (attempt === "run again") {
            await page.evaluate(() => {
              window.__record.events = [];
              window.__record.pages = [];
            });
            await page.click("#again");
          }
          recorded = [];
          do {
            recorded = await eventsAfter(page, recorded.length);
          } while (recorded[recorded.length - 1].type !== "wait");
          if (isWindow) {
            const problem = pageDifferences((await browserPages(page))[0], native.pages[0],
                                            `${second} ${attempt} page 1`);
            assert.equal(problem, "", problem);
          } else {
            const shown = await page.$eval("#terminal", (e) => e.textContent);
            assert.equal(shown, native.out.toString("utf8"), `${second} ${attempt}: its output`);
          }
          // Ends it: every wait closed.
          while (recorded[recorded.length - 1].type !== "exit") {
            if (recorded[recorded.length - 1].type === "wait") {
              await page.keyboard.press("Enter");
            }
            recorded = await eventsAfter(page, recorded.length);
          }
          assert.equal(await page.$eval("#again", (e) => e.hidden), false,
                       "the page offers no way to run the program again");
        }
      } finally {
        await page.close();
      }
    });
  }
});

test("the page loads nothing from another site", () => {
  assert.deepEqual(foreignRequests, []);
});

describe("measurements", () => {
  test(`time to the first page, ${MEASURED_RUNS} runs each, beside the native program`,
       async () => {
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
          nativeTimes.push((await nativeWindow(program.name, ["key"])).firstPage * 1000);
        } else {
          nativeTimes.push((await nativeConsole(program.name)).seconds * 1000);
        }
      }
      report.load.push({ name: program.name, kind: program.kind, browser: median(browserTimes),
                         native: median(nativeTimes) });
    }
  });

  test(`processor time of a waiting program, over ${IDLE_SECONDS} s`, async () => {
    // The suite page with no program running first, for what the browser spends on its own.
    for (const name of [null, windowPrograms[0], consolePrograms[0]]) {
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
        report.idle.push({ name: name ?? "(no program)", page: (100 * tasks) / IDLE_SECONDS,
                           browser: (100 * processes) / IDLE_SECONDS });
        await session.detach();
      } finally {
        await page.close();
      }
    }
  });
});

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The processor seconds used so far by the browser and each of its child processes, by process.
function browserProcessSeconds() {
  const ticks = 100;
  const root = browser.process().pid;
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

function printReport() {
  const lines = ["", "Web suite measurements:"];
  if (report.load.length > 0) {
    lines.push(`  From choosing a program to its first page (console programs: to their wait), ` +
               `median of ${MEASURED_RUNS}:`);
    for (const row of report.load) {
      const sizes = ["wasm", "js"].map((suffix) => {
        const bytes = fs.statSync(path.join(SITE_DIR, `${row.name}.${suffix}`)).size;
        return `${suffix} ${(bytes / 1024).toFixed(0)} KiB`;
      }).join(", ");
      const nativeWhat = row.kind === "window" ? "start to first page" : "whole run";
      lines.push(`    ${row.name.padEnd(20)} browser ${row.browser.toFixed(1).padStart(7)} ms   ` +
                 `native ${row.native.toFixed(1).padStart(6)} ms (${nativeWhat})   ${sizes}`);
    }
  }
  if (report.idle.length > 0) {
    lines.push(`  Processor time while a program waits, per cent of one core over ${IDLE_SECONDS} s:`);
    for (const row of report.idle) {
      lines.push(`    ${row.name.padEnd(20)} page's tasks ${row.page.toFixed(2)} %   ` +
                 `all of the browser's processes ${row.browser.toFixed(2)} %`);
    }
  }
  console.log(lines.join("\n"));
}
