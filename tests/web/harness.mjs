// What the browser test and the browser's benchmark share: the native build's programs, run
// as the browser's are compared with; the site, served on 127.0.0.1; headless Chromium on it; and
// the suite page's events, recorded in the page as they come.
//
// WEB_SITE_DIR, WEB_FIXTURE_DIR and NATIVE_BUILD_DIR name the web suite (build/web/site), the
// browser test's fixtures (build/web/build/test-fixtures) and the native release build
// (build/release); CHROMIUM names the browser if it is not "chromium" on the PATH;
// WEB_TEST_PROGRAM, a program's name, keeps to that program (and, where two are needed, to it
// twice).
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { decodePng, encodePng } from "./png.mjs";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const SITE_DIR = process.env.WEB_SITE_DIR || path.join(ROOT, "build/web/site");
// The browser test's own modules (tests/web/fixtures), linked by the web build beside the site
// and served under /test-fixtures/.
export const FIXTURE_DIR = process.env.WEB_FIXTURE_DIR ||
  path.join(ROOT, "build/web/build/test-fixtures");
export const NATIVE_DIR = process.env.NATIVE_BUILD_DIR || path.join(ROOT, "build/release");
const FAILURE_DIR = path.join(ROOT, "build/web/test-failures");

// ---------------------------------------------------------------------------------------------
// The native build: where each program's binary is and the folder it runs in (residue_diagram
// finds times.ttf there), from the program table the build writes (programs.tsv: name, kind,
// binary, run folder or "" for any, cycle), and the command that captures a window program's
// pages. The kinds of the programs come from the site's programs.json, made from the same table.
// ---------------------------------------------------------------------------------------------
const nativeTable = new Map(
  fs.readFileSync(path.join(NATIVE_DIR, "programs.tsv"), "utf8").split("\n").filter(Boolean)
    .map((line) => line.split("\t"))
    .map(([name, , binary, runFolder, cycle]) => [name, { binary, runFolder, cycle }]));
function nativeBinary(name) {
  return nativeTable.get(name).binary;
}
// How many times the program waits in one run: the w's of its cycle.
export function waitsOf(name) {
  return nativeTable.get(name).cycle.replace(/[^w]/g, "").length;
}
function nativeRunFolder(name) {
  return nativeTable.get(name).runFolder || os.tmpdir();
}
export const PAGE_CAPTURE = path.join(NATIVE_DIR, "tools/page_capture/page_capture");
// The explorer, nt-explore, run in its build folder, which holds the font residue_diagram's
// explorer opens.
const EXPLORER_DIR = path.join(NATIVE_DIR, "explore");
const EXPLORER = path.join(EXPLORER_DIR, "nt-explore");

const allPrograms = JSON.parse(fs.readFileSync(path.join(SITE_DIR, "programs.json"), "utf8"));
const only = process.env.WEB_TEST_PROGRAM || "";
if (only && !allPrograms.some((p) => p.name === only)) {
  throw new Error(`WEB_TEST_PROGRAM: ${only} is none of the site's programs`);
}
export const programs = allPrograms.filter((p) => !only || p.name === only);
// The page's size, as the web build writes it from the programs' own (raster/page_size.h).
export const PAGE_SIZE = JSON.parse(fs.readFileSync(path.join(SITE_DIR, "page_size.json"), "utf8"));
export const consolePrograms = programs.filter((p) => p.kind === "console").map((p) => p.name);
export const windowPrograms = programs.filter((p) => p.kind === "window").map((p) => p.name);

// --- native runs ---------------------------------------------------------------------------

export function runChild(command, args, { cwd, input = "" } = {}) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const child = spawn(command, args, { cwd, stdio: ["pipe", "pipe", "pipe"] });
    const out = [];
    const err = [];
    child.stdout.on("data", (data) => out.push(data));
    child.stderr.on("data", (data) => err.push(data));
    child.on("error", reject);
    // A child may end before it reads its input (a refusal, say): the pipe then closes under
    // the write, which is no failure of the run.
    child.stdin.on("error", (error) => {
      if (error.code !== "EPIPE") {
        reject(error);
      }
    });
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
export async function nativeConsole(name) {
  const run = await runChild(nativeBinary(name), [], { cwd: nativeRunFolder(name), input: "\n" });
  return { out: run.out, status: run.status, seconds: run.seconds };
}

// A console program's explorer (nt-explore PROGRAM NUMBERS...) as nativeConsole runs the
// program: its standard output, standard error (the notes on the numbers, or why they are
// refused) and exit status.
export async function nativeExplorerConsole(name, numbers) {
  const run = await runChild(EXPLORER, [name, ...numbers], { cwd: EXPLORER_DIR, input: "\n" });
  return { out: run.out, err: run.err, status: run.status };
}

// A window program run headless by the capture command, each wait answered by the next of
// answers ("key" or "quit"): its events ("present", "wait", "exit N"), its pages, its standard
// output, and the seconds from the start to the first page written.
export async function nativeWindow(name, answers) {
  return captureWindow(nativeBinary(name), [], nativeRunFolder(name), answers);
}

// The data of every page the explorer draws for the numbers (nt-explore PROGRAM NUMBERS...
// --data): the list of the pages' objects.
export async function nativeExplorerData(name, numbers) {
  const run = await runChild(EXPLORER, [name, ...numbers, "--data"], { cwd: EXPLORER_DIR });
  if (run.status !== 0) {
    throw new Error(`nt-explore ${name} ${numbers.join(" ")} --data: status ${run.status}`);
  }
  return JSON.parse(run.out.toString("utf8")).pages;
}

// A window program's explorer (nt-explore PROGRAM NUMBERS...), as nativeWindow runs the program.
export async function nativeExplorerWindow(name, numbers, answers) {
  return captureWindow(EXPLORER, [name, ...numbers], EXPLORER_DIR, answers);
}

async function captureWindow(binary, args, runFolder, answers) {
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
                                              "--cwd", runFolder, "--", binary, ...args]);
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
  ".md": "text/markdown; charset=utf-8",
};

// overrides: path ("/index.html") to the text served in place of the file, for a test that
// serves a rebuilt site without writing one.
export function serveSite(overrides = new Map()) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const overridden = overrides.get(url.pathname === "/" ? "/index.html" : url.pathname);
    if (overridden !== undefined) {
      response.writeHead(200, { "Content-Type": MIME_TYPES[path.extname(url.pathname)] ||
                                                MIME_TYPES[".html"] });
      response.end(overridden);
      return;
    }
    const fixture = url.pathname.startsWith("/test-fixtures/");
    const root = fixture ? FIXTURE_DIR : SITE_DIR;
    const file = path.join(root, decodeURIComponent(
      fixture ? url.pathname.slice("/test-fixtures".length)
              : url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": MIME_TYPES[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(file).size,
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// Starts the server of bash scripts/web.sh serve (scripts/serve_site.py) on the site, on a port
// of its choosing; resolves to its origin, as the line it prints says, a stop(), and log(), what
// it has written to standard error so far (a line for each request).
export function startSiteServer() {
  const server = spawn("python3", [path.join(ROOT, "scripts/serve_site.py"), SITE_DIR, "0"],
                       { stdio: ["ignore", "pipe", "pipe"] });
  const written = [];
  server.stderr.on("data", (data) => written.push(data));
  const log = () => Buffer.concat(written).toString("utf8");
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.on("exit", (status) => reject(new Error(`serve_site.py ended with status ${status}: ` +
                                                   log())));
    readline.createInterface({ input: server.stdout }).once("line", (line) => {
      const origin = line.match(/ on (http:\/\/[^/]+)\/$/)?.[1];
      if (origin === undefined) {
        server.kill();
        reject(new Error(`serve_site.py said: ${line}`));
        return;
      }
      resolve({ origin, stop: () => server.kill(), log });
    });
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


// The resident memory of the largest of the browser's renderer processes, the one that holds the
// tab being measured, in KiB.
export function tabKiB(browser) {
  const root = browser.process().pid;
  let largest = 0;
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const command = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8");
      const status = fs.readFileSync(`/proc/${entry}/status`, "utf8");
      const parent = Number(status.match(/^PPid:\s+(\d+)/m)[1]);
      if (command.includes("--type=renderer") && descendsFrom(parent, root)) {
        largest = Math.max(largest, Number(status.match(/^VmRSS:\s+(\d+)/m)[1]));
      }
    } catch {
      // the process ended meanwhile
    }
  }
  return largest;
}

function descendsFrom(pid, root) {
  for (let p = pid; p > 1; ) {
    if (p === root) {
      return true;
    }
    try {
      const status = fs.readFileSync(`/proc/${p}/status`, "utf8");
      p = Number(status.match(/^PPid:\s+(\d+)/m)[1]);
    } catch {
      return false;
    }
  }
  return false;
}

// Every suite: event is kept, with the page's clock; at a present the canvas's pixels are read
// then and there, before the program goes on drawing, and so are an explorer's at each redraw
// (window.__record.explored keeps each redraw's program, numbers, time and output). Each run's module, its memory once it has
// one, and its canvas are kept too, but weakly (window.__runs), for the test of what earlier runs
// leave behind. window.__keepPages = false leaves the pages unread, for measuring memory and time.
function recordSuiteEvents() {
  window.__record = { events: [], pages: [], stopped: [], explored: [] };
  window.__runs = [];
  document.addEventListener("suite:start", (event) => {
    window.__runs.push({ module: new WeakRef(event.detail.module), memory: null, canvas: null });
  });
  const noteRun = (canvas) => {
    const run = window.__runs[window.__runs.length - 1];
    const module = run?.module.deref();
    // The module's WebAssembly memory, which web/module/run_main.js puts on the module; a run
    // whose memory is never seen fails the test of what runs leave rather than passing unchecked.
    const memory = module?.wasmMemory instanceof WebAssembly.Memory ? module.wasmMemory : null;
    if (run && !run.memory && memory) {
      run.memory = new WeakRef(memory);
    }
    if (run && canvas && !run.canvas) {
      run.canvas = new WeakRef(canvas);
    }
  };
  document.addEventListener("suite:wait", () => noteRun(null));
  document.addEventListener("suite:present", (event) => noteRun(event.detail.canvas));
  document.addEventListener("suite:explored", (event) => {
    const { canvas, ...explored } = event.detail;
    window.__record.explored.push(explored);
    if (canvas && window.__keepPages !== false) {
      window.__record.pages.push(canvas.getContext("2d").getImageData(0, 0, canvas.width,
                                                                       canvas.height).data);
    }
  });
  document.addEventListener("suite:stopped", (event) => {
    window.__record.stopped.push({ ...event.detail });
  });
  for (const type of ["start", "present", "wait", "exit"]) {
    document.addEventListener("suite:" + type, (event) => {
      const entry = { type, t: performance.now() };
      if (type === "exit") {
        entry.status = event.detail.status;
      }
      if (type === "present" && window.__keepPages !== false) {
        const canvas = event.detail.canvas;
        const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        window.__record.pages.push(pixels.data);
      }
      window.__record.events.push(entry);
    });
  }
}

// Serves the site and starts headless Chromium (with extraArgs beside its usual ones). The
// suite's openSuite() opens the page in a new tab and records its events; every request for
// something not on the site is kept in foreignRequests.
export async function startSuite(extraArgs = []) {
  const overrides = new Map();
  const server = await serveSite(overrides);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-profile-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, "--window-size=1200,1000", ...extraArgs,
  ];
  // The page follows the browser's languages (navigator.languages, which headless Chromium takes
  // from --accept-lang): English, whatever the machine's, unless a test asks for others.
  if (!extraArgs.some((arg) => arg.startsWith("--accept-lang="))) {
    args.push("--lang=en-US", "--accept-lang=en-US,en");
  }
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({ executablePath: findChromium(), ignoreDefaultArgs: true,
                                           args, pipe: true });
  const foreignRequests = [];
  // The service worker would answer from its cache what a test means to hold back or change:
  // pages bypass it unless the test is about it (serviceWorker).
  async function openSuite({ viewport = { width: 1200, height: 1000 }, serviceWorker = false,
                             fragment = "" } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (!serviceWorker) {
      await page.setBypassServiceWorker(true);
    }
    page.on("request", (request) => {
      const url = request.url();
      if (!url.startsWith(origin + "/") && !url.startsWith("data:")) {
        foreignRequests.push(url);
      }
    });
    await page.evaluateOnNewDocument(recordSuiteEvents);
    // What the page brings into view comes at once, with no smooth scroll under the test's
    // clicks and taps: a button that moves between the moment its place is taken and the click
    // is missed, which a busy machine makes likely.
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await page.goto(origin + "/" + fragment, { waitUntil: "load" });
    await page.waitForSelector("#programs button");
    return page;
  }
  async function close() {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { browser, origin, overrides, openSuite, foreignRequests, close };
}

export async function events(page) {
  return page.evaluate(() => window.__record.events.map((e) => ({ ...e })));
}

// Lets everything the last input set off run to its end in the page: a task queued after it.
export async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// Waits until the page has recorded more than count events, and returns them all.
export async function eventsAfter(page, count) {
  await page.waitForFunction((n) => window.__record.events.length > n, { polling: 10 }, count);
  return events(page);
}

export async function choose(page, name) {
  await page.evaluate(() => {
    window.__record.events = [];
    window.__record.pages = [];
  });
  await page.click(`#programs button[data-program="${name}"]`);
}

// The pages recorded in the browser as 0xRRGGBB pages; a pixel that is not opaque is marked
// with a value no RGB colour has, so that it can only differ.
export async function browserPages(page) {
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
    return { width: PAGE_SIZE.width, height: PAGE_SIZE.height, rgb };
  });
}

// φ(n) from its definition, the count of the k from 1 to n coprime to n, for the tests of the
// text alternatives' tables.
export function phi(n) {
  let count = 0;
  for (let k = 1; k <= n; k++) {
    let [a, b] = [k, n];
    while (b) {
      [a, b] = [b, a % b];
    }
    count += a === 1 ? 1 : 0;
  }
  return count;
}

// The page pixel of n's dot on totient_plot's first page (at its own scales, n up to 100):
// x = 30 + 6n, y = 590 - 5 φ(n).
export function totientDot(n) {
  return [30 + 6 * n, 590 - 5 * phi(n)];
}

// The client point of the middle of page pixel (x, y) of the canvas in scope.
export async function clientPoint(page, scope, [x, y]) {
  return page.$eval(`${scope} canvas`, (canvas, px, py) => {
    canvas.scrollIntoView({ block: "center" });
    const r = canvas.getBoundingClientRect();
    const s = canvas.clientWidth / canvas.width;
    return [r.left + canvas.clientLeft + (px + 0.5) * s, r.top + canvas.clientTop + (py + 0.5) * s];
  }, x, y);
}

// The readout shown in scope (null if none) after the mouse is moved to page pixel (x, y).
export async function pointAt(page, scope, pixel) {
  const [x, y] = await clientPoint(page, scope, pixel);
  await page.mouse.move(x, y);
  return readout(page, scope);
}

export async function readout(page, scope) {
  return page.$eval(`${scope} .reading-readout`, (e) => (e.hidden ? null : e.textContent));
}

// "" when the pages are equal, else how many pixels differ and the first few, with both pages
// written to FAILURE_DIR.
export function pageDifferences(actual, expected, label) {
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

// Runs name on the page to its end, every wait answered by Enter (a key for window programs, a
// character for console ones), or, with replaced, replaces it at its first wait by the next run.
export async function runToEnd(page, name, replaced = false) {
  await choose(page, name);
  let recorded = [];
  for (;;) {
    recorded = await eventsAfter(page, recorded.length);
    const last = recorded[recorded.length - 1].type;
    if (last === "exit" || (last === "wait" && replaced)) {
      return;
    }
    if (last === "wait") {
      await page.keyboard.press("Enter");
    }
  }
}

// axe-core's findings on the page as it stands, each "STATE: rule: targets", for WCAG 2.2 A and
// AA and axe's best practices; loaded into the page the first time it is asked.
const AXE = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
export async function axeViolations(page, state) {
  if (!(await page.evaluate(() => typeof window.axe !== "undefined"))) {
    await page.addScriptTag({ path: AXE });
  }
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa",
                                       "best-practice"] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
  });
  return violations.map((v) => `${state}: ${v}`);
}

// Keeps each file the page downloads in window.__downloads ({file, data}, the bytes in base64)
// instead of following the link the page clicks.
export async function keepDownloads(page) {
  await page.evaluate(() => {
    window.__downloads = [];
    HTMLAnchorElement.prototype.click = function () {
      const file = this.download;
      fetch(this.href).then((r) => r.arrayBuffer()).then((buffer) => {
        let text = "";
        new Uint8Array(buffer).forEach((b) => { text += String.fromCharCode(b); });
        window.__downloads.push({ file, data: btoa(text) });
      });
    };
  });
}
