// The suite page as a learner meets it, in headless Chromium, for every program in every state
// (the list, each wait, the end), on a desktop (1280 by 1000) and on a phone (390 by 844, touch):
// axe-core finds no violation, best practices included; Tab and Shift+Tab move the focus and end
// no wait, and a key ends each, keyboard only; on the phone the whole canvas is in sight, a tap on
// it ends each window wait and the Send Enter control each console wait, and nothing scrolls
// sideways down to 320 pixels; each page has its text alternative, with the data worked out from
// the definitions; the output region is live and French and takes a few text nodes; the
// downloaded PNG equals the native page; the page runs offline once loaded, and a rebuilt site
// replaces the cached one.
//
//   node --test tests/web/page_test.mjs            (bash scripts/test-web.sh [PROGRAM])
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import {
  axeViolations, browserPages, consolePrograms, events, eventsAfter, keepDownloads, nativeWindow,
  pageDifferences, phi, programs, settle, SITE_DIR, startSuite, windowPrograms,
} from "./harness.mjs";
import { decodePng } from "./png.mjs";

const DESKTOP = { width: 1280, height: 1000 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };

let suite;
before(async () => {
  suite = await startSuite();
});
after(async () => {
  await suite?.close();
});


// Waits for the next wait or the end; returns all events.
async function nextStop(page, count) {
  let recorded = await eventsAfter(page, count);
  while (!["wait", "exit"].includes(recorded[recorded.length - 1].type)) {
    recorded = await eventsAfter(page, recorded.length);
  }
  return recorded;
}

// The text alternative the canvas points to, and its tables' rows.
async function pageText(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector("#window canvas");
    const described = document.getElementById(canvas.getAttribute("aria-describedby"));
    return {
      label: canvas.getAttribute("aria-label"),
      role: canvas.getAttribute("role"),
      text: described.querySelector("p")?.textContent || "",
      rows: [...described.querySelectorAll(":scope > table tbody tr")]
        .map((row) => [...row.cells].map((cell) => cell.textContent)),
    };
  });
}

function checkPageText(name, text, page) {
  assert.ok(text.text.length > 40, `${name} page ${page}: no text alternative`);
  assert.equal(text.role, "img");
  assert.match(text.label, new RegExp(`page ${page} of \\d`));
  if (name === "totient_plot") {
    assert.equal(text.rows.length, 100);
    // φ(97) = 96 for the prime 97, φ(100) = 40, and the running sum to 100 is 3044.
    assert.deepEqual(text.rows[96].slice(0, 2), ["97", "96"]);
    assert.deepEqual(text.rows[99], ["100", "40", "3044"]);
    assert.ok(text.rows.every(([n, value]) => Number(value) === phi(Number(n))));
  } else if (name === "residue_diagram") {
    assert.deepEqual(text.rows.map(([n]) => Number(n)), [...Array(12).keys()]);
    assert.ok(text.rows.every(([n, pair]) => pair === `(${n % 4}, ${n % 3})`));
  }
}

// Runs name at viewport to its end, checking every state; touch ends the waits by the page's
// touch controls, otherwise by keys alone.
async function runChecked(name, viewport, touch) {
  const page = await suite.openSuite({ viewport });
  const problems = await axeViolations(page, `${name} list`);
  try {
    const isWindow = windowPrograms.includes(name);
    await page.evaluate(() => {
      window.__record.events = [];
    });
    if (touch) {
      await page.tap(`#programs button[data-program="${name}"]`);
    } else {
      await page.focus(`#programs button[data-program="${name}"]`);
      await page.keyboard.press("Enter");
    }
    let recorded = await nextStop(page, 0);
    let waits = 0;
    let presents = 0;
    while (recorded[recorded.length - 1].type === "wait") {
      waits++;
      presents = recorded.filter((e) => e.type === "present").length;
      const state = `${name} at ${viewport.width}px, wait ${waits}`;
      await settle(page);
      problems.push(...await axeViolations(page, state));
      const status = await page.$eval("#status", (e) => e.textContent);
      assert.match(status, new RegExp(`wait ${waits} of \\d`, "i"), `${state}: ${status}`);

      // The output region.
      const output = await page.$eval(isWindow ? "#output" : "#terminal", (e) => ({
        role: e.getAttribute("role"), live: e.getAttribute("aria-live"), lang: e.lang,
        nodes: e.childNodes.length, text: e.textContent,
      }));
      assert.deepEqual([output.role, output.live, output.lang], ["log", "polite", "fr"], state);
      assert.ok(output.nodes <= 3 * waits, `${state}: the output takes ${output.nodes} nodes`);

      if (isWindow) {
        checkPageText(name, await pageText(page), Number(status.match(/Page (\d+)/)[1]));
      }

      // Tab and Shift+Tab move the focus and end nothing; a modifier alone neither.
      const focused = () => page.evaluate(() => document.activeElement?.id ||
                                                 document.activeElement?.tagName);
      const before = await focused();
      await page.keyboard.press("Shift");
      await page.keyboard.press("Tab");
      const moved = await focused();
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      await settle(page);
      assert.notEqual(moved, before, `${state}: Tab did not move the focus`);
      assert.equal(await focused(), before, `${state}: Shift+Tab did not bring the focus back`);
      assert.equal((await events(page)).length, recorded.length, `${state}: Tab ended the wait`);

      if (touch && isWindow) {
        // Into sight below the status and controls, which stay at the top.
        await page.$eval("#window canvas", (e) => e.scrollIntoView({ block: "end" }));
        const box = await page.$eval("#window canvas", (e) => {
          const r = e.getBoundingClientRect();
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                   width: innerWidth, height: innerHeight, scroll: document.documentElement.scrollWidth };
        });
        assert.ok(box.left >= 0 && box.right <= box.width && box.bottom - box.top <= box.height,
                  `${state}: the canvas is not all in sight: ${JSON.stringify(box)}`);
        assert.ok(box.scroll <= box.width, `${state}: the page scrolls sideways`);
        // A mouse click ends nothing; a tap does.
        await page.click("#window canvas");
        await settle(page);
        assert.equal((await events(page)).length, recorded.length, `${state}: a click ended it`);
        await page.tap("#window canvas");
      } else if (touch) {
        await page.tap("#enter");
      } else {
        await page.keyboard.press(isWindow ? "KeyA" : "Enter");
      }
      recorded = await nextStop(page, recorded.length);
    }
    assert.equal(recorded[recorded.length - 1].type, "exit");
    assert.ok(presents >= 0);
    problems.push(...await axeViolations(page, `${name} at ${viewport.width}px, ended`));
    assert.deepEqual(problems, []);
    return page;
  } catch (error) {
    await page.close();
    throw error;
  }
}

describe("every state of every program", () => {
  for (const { name } of programs) {
    for (const [label, viewport, touch] of [["desktop, keyboard only", DESKTOP, false],
                                            ["phone, touch", PHONE, true]]) {
      test(`${name}, ${label}: no axe violation, Tab ends no wait, each wait ends`, async () => {
        const page = await runChecked(name, viewport, touch);
        await page.close();
      });
    }
  }
});

test("nothing scrolls sideways at 320 pixels, and every control is at least 24 by 24",
     async () => {
  const name = consolePrograms.includes("crt_factorial_real") ? "crt_factorial_real"
                                                                : programs[0].name;
  const page = await suite.openSuite({ viewport: { width: 320, height: 700, isMobile: true,
                                                   hasTouch: true }, fragment: "#" + name });
  try {
    await nextStop(page, 0);
    await page.$eval("#english", (e) => e.hidden || e.click());
    await settle(page);
    const measured = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      width: innerWidth,
      small: [...document.querySelectorAll("button, summary")]
        .filter((e) => e.offsetParent !== null)
        .map((e) => e.getBoundingClientRect())
        .filter((r) => r.width < 24 || r.height < 24).length,
    }));
    assert.ok(measured.scroll <= measured.width, JSON.stringify(measured));
    assert.equal(measured.small, 0, "controls under 24 by 24 pixels");
  } finally {
    await page.close();
  }
});

describe("the downloaded page", () => {
  for (const name of windowPrograms) {
    test(`${name}: the PNG downloaded at each wait is the native page`, async () => {
      const native = await nativeWindow(name, ["key", "again"]);
      const page = await suite.openSuite({ fragment: "#" + name });
      try {
        await keepDownloads(page);
        let recorded = await nextStop(page, 0);
        let waits = 0;
        while (recorded[recorded.length - 1].type === "wait") {
          waits++;
          await page.click("#download");
          await page.waitForFunction((n) => window.__downloads.length >= n, { polling: 10 },
                                     waits);
          const { file, data } = (await page.evaluate(() => window.__downloads))[waits - 1];
          const status = await page.$eval("#status", (e) => e.textContent);
          assert.equal(file, `${name}-page-${status.match(/Page (\d+)/)[1]}.png`);
          const presented = recorded.filter((e) => e.type === "present").length;
          const problem = pageDifferences(decodePng(Buffer.from(data, "base64")),
                                          native.pages[presented - 1], `${name} download ${waits}`);
          assert.equal(problem, "", problem);
          await page.focus("#window canvas");
          await page.keyboard.press("KeyA");
          recorded = await nextStop(page, recorded.length);
        }
        assert.equal((await browserPages(page)).length, native.pages.length);
      } finally {
        await page.close();
      }
    });
  }
});

test("once loaded the page runs offline, and a rebuilt site replaces the cached one",
     async () => {
  const name = programs[0].name;
  const page = await suite.openSuite({ serviceWorker: true });
  try {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
              "no service worker controls the page");
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector(`#programs button[data-program="${name}"]`);
    await page.click(`#programs button[data-program="${name}"]`);
    await page.waitForFunction(() => window.__record.events.some((e) => e.type === "wait"),
                               { polling: 10 });
    await page.setOfflineMode(false);

    // A rebuild: another page and another worker, whose cache name is the new build's hash.
    const siteDir = process.env.WEB_SITE_DIR || new URL("../../build/web/site/", import.meta.url);
    const worker = fs.readFileSync(new URL("service_worker.js", siteDir.href ? siteDir :
                                           `file://${siteDir}/`), "utf8");
    const index = fs.readFileSync(new URL("index.html", siteDir.href ? siteDir :
                                          `file://${siteDir}/`), "utf8");
    const hash = worker.match(/number-theory-demos-([0-9a-f]+)/)[1];
    suite.overrides.set("/service_worker.js", worker.replace(hash, "0".repeat(hash.length)));
    suite.overrides.set("/index.html", index.replace("<h1 ", "<h1 data-build=\"rebuilt\" "));
    try {
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
                                 (await caches.keys())[0].endsWith("0000"), { polling: 50 });
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      assert.equal(await page.$eval("h1", (e) => e.dataset.build), "rebuilt");
    } finally {
      suite.overrides.clear();
      await page.setOfflineMode(false);
    }
  } finally {
    await page.close();
  }
});

// The program an address asks for is fetched before the list of programs is built (whose about
// files are fetched once programs.json is read), and its module's bytes are counted in a
// progress bar as they come: the run's for #NAME, the panel's for ?explore=NAME.
test("the addressed module is fetched at once, and its bytes are shown as they come",
     { skip: !windowPrograms.length }, async () => {
  const name = windowPrograms[0];
  for (const [fragment, module, bar] of [[`#${name}`, name, "#loading"],
                                         [`?explore=${name}`, "nt_explore_live",
                                          `#explore-${name} .loading progress`]]) {
    const page = await suite.openSuite({ fragment });
    try {
      await page.waitForFunction((selector) => {
        const progress = document.querySelector(selector);
        return progress.getClientRects().length === 0 && progress.value > 0;
      }, { polling: 20 }, bar);
      const seen = await page.evaluate((module, selector) => {
        const entries = performance.getEntriesByType("resource");
        const start = (ending) => entries.find((e) => e.name.endsWith(ending))?.startTime;
        const abouts = entries.filter((e) => /\/about\/[a-z_]+\.md$/.test(e.name));
        const progress = document.querySelector(selector);
        return { module: start(`/${module}.wasm`), list: start("/programs.json"),
                 firstAbout: Math.min(...abouts.map((e) => e.startTime)),
                 value: progress.value, max: progress.max,
                 label: progress.getAttribute("aria-label") ?? "",
                 said: progress.getAttribute("aria-valuetext") ?? "" };
      }, module, bar);
      const bytes = fs.statSync(`${SITE_DIR}/${module}.wasm`).size;
      assert.ok(seen.module < seen.firstAbout,
                `${fragment}: ${module}.wasm asked for at ${seen.module} ms, the list's first ` +
                `about file at ${seen.firstAbout} ms`);
      assert.deepEqual([seen.value, seen.max], [bytes, bytes], fragment);
      assert.match(seen.label, /^Loading /, fragment);
      assert.equal(seen.said, `${Math.round(bytes / 1024)} of ${Math.round(bytes / 1024)} KiB`);
    } finally {
      await page.close();
    }
  }
});
