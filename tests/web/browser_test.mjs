// The web suite in headless Chromium against the native build. For every program: each page read
// from the canvas at the moment it is presented equals, pixel for pixel, the page the native
// program presents headless; a console program's output equals the native bytes; every wait ends
// on a key and on the Close button, and on nothing else; and the program ends when, and only
// when, the native one does. Keys typed before a console program reads are kept for it, and
// shortcuts are not taken for characters. Running programs again and again leaves nothing of the
// earlier runs: neither a listener nor, once collected, their modules. The page loads nothing
// from another site. The measurements (times, processor use, memory over many runs) are the
// benchmark's: bench/web_bench.mjs.
//
//   node --test tests/web/browser_test.mjs            (bash scripts/test-web.sh [PROGRAM])
// needs build/web/site (bash scripts/web.sh) and the native release build (bash scripts/build.sh
// release); WEB_TEST_PROGRAM=name runs that program's cases alone (see harness.mjs for the
// rest). Pages that differ are written to build/web/test-failures as PNG files; nothing else is
// written.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  browserPages, choose, consolePrograms, eventsAfter, events, nativeConsole, nativeWindow,
  PAGE_CAPTURE, PAGE_SIZE, pageDifferences, runToEnd, settle, SITE_DIR, startSuite, waitsOf,
  windowPrograms,
} from "./harness.mjs";
import fs from "node:fs";
import path from "node:path";

let suite;
const openSuite = () => suite.openSuite();

// Runs a window program on the page, answering its waits in turn: before each answer, a mouse
// click on the canvas, a key release and a key pressed on the Close button must leave it waiting.
// answers holds the script's tokens, "key" or "quit", a last "again" starting it over.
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
    if (answered === answers.length - 1 && answers[answered] === "again") {
      answered = 0;
    }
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
  // gc() in the page, for the test of what earlier runs leave.
  suite = await startSuite(["--js-flags=--expose-gc"]);
});

after(async () => {
  await suite?.close();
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
        // Keys that type nothing, a key's release alone, and shortcuts of keys that would type.
        for (const quiet of ["Shift", "ArrowLeft", "Control"]) {
          await page.keyboard.press(quiet);
        }
        await page.keyboard.up("KeyB");
        for (const [modifier, letter] of [["Control", "KeyY"], ["Alt", "KeyY"], ["Meta", "KeyY"],
                                          ["Control", "Enter"]]) {
          await page.keyboard.down(modifier);
          await page.keyboard.press(letter);
          await page.keyboard.up(modifier);
        }
        await settle(page);
        recorded = await events(page);
        assert.equal(recorded.length, 2,
                     `${name} ended on a key that types no character, a release or a shortcut`);
        assert.equal(await page.$eval("#terminal", (e) => e.textContent), shown,
                     `${name}: a key that types no character was shown as typed`);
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

// The program's script is held back until keys have been typed, so that they come before the
// program reads: the first that types a character is kept and read, the others are not.
test("keys typed before a console program reads are kept for it",
     { skip: consolePrograms.length === 0 }, async () => {
  const name = consolePrograms[0];
  const native = await nativeConsole(name);
  const page = await openSuite();
  try {
    await page.setRequestInterception(true);
    let held = null;
    page.on("request", (request) => {
      if (request.url().endsWith(`/${name}.js`)) {
        held = request;
      } else {
        request.continue();
      }
    });
    await choose(page, name);
    await page.waitForFunction(() => document.querySelector(`script[src$=".js"]:not([defer])`),
                               { polling: 10 });
    for (const [modifier, key] of [[null, "Shift"], ["Control", "KeyC"], [null, "KeyQ"],
                                   [null, "KeyR"]]) {
      if (modifier) {
        await page.keyboard.down(modifier);
      }
      await page.keyboard.press(key);
      if (modifier) {
        await page.keyboard.up(modifier);
      }
    }
    assert.ok(held !== null, `${name}.js was not requested`);
    assert.deepEqual((await events(page)).map((e) => e.type), ["start"],
                     `${name} ran before its script was let through`);
    await held.continue();
    const recorded = await eventsAfter(page, 2);
    assert.deepEqual(recorded.map((e) => e.type), ["start", "wait", "exit"]);
    assert.equal(recorded[2].status, native.status);
    assert.equal(await page.$eval("#terminal", (e) => e.textContent),
                 native.out.toString("utf8") + "q", "the first key typed ahead was not the one read");
  } finally {
    await page.close();
  }
});

describe("window programs", () => {
  // How each wait is answered: every one by a key, every one by Close, or in turn.
  const scripts = {
    keys: ["key", "again"],
    close: ["quit", "again"],
    alternating: ["quit", "key", "again"],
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

  // Held at a wait before the last, the key may start the next wait but not end it; held at the
  // last, it ends the program, as the one press it stands for does.
  test("a key held down ends one wait, as the native programs see one press",
       { skip: windowPrograms.length === 0 }, async () => {
    const name = windowPrograms.includes("matrix_powers") ? "matrix_powers" : windowPrograms[0];
    const page = await openSuite();
    try {
      await choose(page, name);
      let recorded = [];
      do {
        recorded = await eventsAfter(page, recorded.length);
      } while (recorded[recorded.length - 1].type !== "wait");
      const waits = recorded.length;
      const lastWait = recorded.filter((e) => e.type === "wait").length === waitsOf(name);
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
      const waitsAfter = afterHold.filter((t) => t === "wait").length;
      if (lastWait) {
        assert.ok(afterHold.includes("exit") && waitsAfter === 0,
                  `holding one key at the last wait did not end the program: ${
                    afterHold.join(", ")}`);
      } else {
        assert.ok(!afterHold.includes("exit") && waitsAfter <= 1,
                  `holding one key ended more than one wait: ${afterHold.join(", ")}`);
      }
    } finally {
      await page.close();
    }
  });
});

// At a wait of a window program on the page: Ctrl and Alt shortcuts end none, nor does a key's
// release; the page turns as the key goes down, before it is released.
test("a window program's wait: no Ctrl or Alt shortcut and no release ends it; a press does",
     { skip: windowPrograms.length === 0 }, async () => {
  const name = windowPrograms.includes("totient_plot") ? "totient_plot" : windowPrograms[0];
  const page = await openSuite();
  try {
    await choose(page, name);
    let recorded = [];
    do {
      recorded = await eventsAfter(page, recorded.length);
    } while (recorded[recorded.length - 1].type !== "wait");
    const atWait = recorded.length;
    const unchanged = async (what) => {
      await settle(page);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      assert.equal((await events(page)).length, atWait, `${what} ended the wait`);
    };
    for (const modifier of ["Control", "Alt"]) {
      await page.keyboard.down(modifier);
      await page.keyboard.press("KeyA");
      await page.keyboard.up(modifier);
      await unchanged(`${modifier}+A`);
    }
    await page.keyboard.up("KeyB");
    await unchanged("a release of B");
    await page.keyboard.down("KeyA");
    const afterPress = await eventsAfter(page, atWait);
    assert.equal(afterPress[atWait].type, waitsOf(name) > 1 ? "present" : "exit",
                 "the press did not turn the page before the key was released");
    await page.keyboard.up("KeyA");
    // The one press ended one wait: neither B's release nor A's ends the next.
    if (waitsOf(name) > 1) {
      do {
        recorded = await eventsAfter(page, recorded.length);
      } while (!["wait", "exit"].includes(recorded[recorded.length - 1].type));
      await settle(page);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      const after = (await events(page)).slice(atWait).map((e) => e.type);
      assert.equal(after.filter((type) => type === "wait").length, 1, after.join(", "));
      assert.ok(!after.includes("exit"), `the run ended: ${after.join(", ")}`);
    }
  } finally {
    await page.close();
  }
});

describe("running one program after another", () => {
  // The first program is replaced while it waits; the second then ends and is run again.
  // With one program chosen (WEB_TEST_PROGRAM), it replaces itself.
  const both = [...windowPrograms, ...consolePrograms];
  const cases = windowPrograms.length > 0 && consolePrograms.length > 0 ? [
    { first: windowPrograms[0], second: consolePrograms[0] },
    { first: consolePrograms[0], second: windowPrograms[windowPrograms.length - 1] },
  ] : [{ first: both[0], second: both[0] }];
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

// Every listener on the page's window and document, and on the elements of the page, as
// "where type" lines; listeners of an element that is no longer in the page are not seen, but
// the module they would keep alive is (below).
async function pageListeners(page) {
  const session = await page.createCDPSession();
  try {
    const { root } = await session.send("DOM.getDocument", { depth: 0 });
    const found = [];
    for (const expression of ["window", "document"]) {
      const { result } = await session.send("Runtime.evaluate", { expression });
      const { listeners } = await session.send("DOMDebugger.getEventListeners",
                                               { objectId: result.objectId, depth: -1,
                                                 pierce: true });
      for (const listener of listeners) {
        const where = expression === "window" ? "window"
          : listener.backendNodeId === root.backendNodeId ? "document"
          : `node ${listener.backendNodeId}`;
        found.push(`${where} ${listener.type}`);
      }
    }
    return found.sort();
  } finally {
    await session.detach();
  }
}

describe("what a run leaves behind", () => {
  const RUNS = 20;
  const names = [windowPrograms[0], consolePrograms[0]].filter(Boolean);
  for (const name of names) {
    test(`${name}, run ${RUNS} times: no listener and no module of an earlier run is left`,
         async () => {
      const page = await openSuite();
      try {
        const before = await pageListeners(page);
        await runToEnd(page, name);
        const afterFirst = await pageListeners(page);
        // The page's own handlers of the run's buttons are all a run adds, on the page's nodes.
        assert.deepEqual(afterFirst.filter((l) => l.startsWith("window") ||
                                                   l.startsWith("document")),
                         before.filter((l) => l.startsWith("window") || l.startsWith("document")),
                         `${name} left listeners on the page's window or document`);
        // Every third run is replaced while it waits, by the next.
        for (let run = 2; run <= RUNS; run++) {
          await runToEnd(page, name, run % 3 === 0 && run < RUNS);
        }
        await page.waitForFunction((n) => window.__record.stopped.length >= n, { polling: 10 },
                                   Math.floor((RUNS - 1) / 3));
        assert.deepEqual(await pageListeners(page), afterFirst,
                         `after ${RUNS} runs of ${name} the page has other listeners than after one`);
        // A collection may keep an object that a stale word on a stack still points at, so that
        // one collection alone can keep what nothing holds any more: what a run really leaves
        // behind is still there after several, each in a task of its own.
        let kept = [];
        for (let collection = 0; collection < 10; collection++) {
          await page.evaluate(() => gc());
          await settle(page);
          kept = await page.evaluate(() => window.__runs.slice(0, -1).map((run, i) => ({
            run: i + 1,
            module: run.module.deref() !== undefined,
            memory: run.memory === null ? "never seen" : run.memory.deref() !== undefined,
            canvas: run.canvas !== null && run.canvas.deref() !== undefined,
          })).filter((run) => run.module || run.memory !== false || run.canvas));
          if (kept.length === 0) {
            break;
          }
        }
        assert.deepEqual(kept, [], `earlier runs of ${name} are still reachable`);
      } finally {
        await page.close();
      }
    });
  }
});

// The fixture presents a page, then waits through a function pointer, where the build cannot
// sleep; its main would run on and present a second page.
test("a wait reached through a function pointer stops the run, with a message that says so",
     async () => {
  const page = await openSuite();
  try {
    const outcome = await page.evaluate(async (size) => {
      const { createWaitProtocol } = await import("/wait_protocol.js");
      return new Promise((resolve) => {
        const script = document.createElement("script");
        script.src = "test-fixtures/indirect_wait.js";
        script.onerror = () => resolve({ loaded: false });
        script.onload = () => {
          const canvas = document.createElement("canvas");
          canvas.width = size.width;
          canvas.height = size.height;
          document.body.append(canvas);
          let presents = 0;
          const module = { canvas, keyboardListeningElement: canvas, print() {}, printErr() {} };
          module.waits = createWaitProtocol({
            module, keys: canvas, isWindow: true, hooks: {
              onPresent: () => {
                if (++presents === 2) {
                  resolve({ ranOn: true });
                }
              },
              onWait: () => {},
              onRead: () => {},
            },
          });
          module.onAbort = (what) => resolve({ stopped: String(what), presents });
          module.onExit = (status) => resolve({ exit: status, presents });
          window.run_indirect_wait(module).catch(() => {});
        };
        document.head.append(script);
      });
    }, PAGE_SIZE);
    assert.equal(outcome.stopped === undefined ? JSON.stringify(outcome) : "stopped", "stopped",
                 "the run went on past a wait it could not sleep in");
    assert.match(outcome.stopped, /a wait was reached through a function pointer/);
    assert.equal(outcome.presents, 1);
  } finally {
    await page.close();
  }
});

test("the page loads nothing from another site", () => {
  assert.deepEqual(suite.foreignRequests, []);
});

