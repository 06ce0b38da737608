// A case of the "Try other numbers" panels as a learner and a teacher meet it, in headless
// Chromium: fields labelled in words, with the keyboard a phone needs, and starting points that
// nt-explore takes; what the live region says once typing pauses; Copy link's address, which
// reopens the case; the embed mode in a host page of another origin, which it tells its height
// and never scrolls; the printed case on at most two A4 pages; the panel's PNG, the page's own
// pixels; the projector view's whole scale; the heading of a finished run and the run's sticky bar
// clear of its picture on a phone; no axe violation in each of these states.
//
//   node --test tests/web/case_test.mjs            (bash scripts/test-web.sh [PROGRAM])
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  axeViolations, browserPages, keepDownloads, nativeExplorerData, programs, runToEnd, serveSite,
  SITE_DIR, startSuite,
} from "./harness.mjs";
import { decodePng } from "./png.mjs";

const DESKTOP = { width: 1280, height: 900 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const has = (name) => programs.some((p) => p.name === name);
const pageFile = (name) => JSON.parse(fs.readFileSync(path.join(SITE_DIR, "pages", name + ".json"),
                                                      "utf8"));

let suite;
before(async () => {
  suite = await startSuite();
});
after(async () => {
  await suite?.close();
});


// Opens the page at a case's address and waits for the panel's first drawing.
async function openCase(name, numbers, { viewport = DESKTOP, pageNumber = 1, extra = {} } = {}) {
  const query = new URLSearchParams({ explore: name, ...(numbers ? { numbers } : {}),
                                      ...(pageNumber > 1 ? { page: pageNumber } : {}), ...extra });
  const page = await suite.openSuite({ viewport, fragment: "?" + query });
  await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
  return page;
}

const lastExplored = (page) => page.evaluate(() => ({ ...window.__record.explored.at(-1) }));
const explorations = (page) => page.evaluate(() => window.__record.explored.length);

describe("each panel's fields and starting points", () => {
  for (const { name } of programs) {
    test(`${name}: fields labelled in words, the right keyboard, starting points taken`,
         async () => {
      const own = pageFile(name).explore;
      assert.ok(own?.fields?.length > 0 && own.starts?.length > 0, `${name}: no fields or starts`);
      // Each starting point is one nt-explore takes (it writes the data of its pages).
      for (const { numbers } of own.starts) {
        assert.ok((await nativeExplorerData(name, numbers.split(" "))).length >= 1, numbers);
      }
      const page = await openCase(name, undefined, { viewport: PHONE });
      try {
        const panel = await page.$eval(`#explore-${name}`, (e) => ({
          text: e.textContent,
          fields: [...e.querySelectorAll(".fields input")].map((input) => ({
            label: input.labels[0]?.textContent ?? "", mode: input.inputMode,
            steppers: input.parentElement.querySelectorAll("button.step").length,
          })),
        }));
        assert.doesNotMatch(panel.text, /nt-explore|Reads times\.ttf|Its own numbers:/);
        assert.equal(panel.fields.length, own.fields.length);
        panel.fields.forEach((field, i) => {
          const plan = own.fields[i];
          assert.match(field.label, /for example \S/, `${name} field ${i + 1}: ${field.label}`);
          // Digits alone: the numeric keypad and − / + buttons; ':' or ',': a keyboard with them.
          assert.deepEqual([field.mode, field.steppers],
                           plan.kind === "number" ? ["numeric", 2] : ["text", 0], field.label);
        });
        const problems = await axeViolations(page, `${name} on a phone`);
        for (const { name: start, numbers } of own.starts) {
          const count = await explorations(page);
          const [button] = await page.$$(`xpath/.//*[@id="explore-${name}"]//button` +
                                         `[normalize-space()="${start}"]`);
          await button.tap();
          await page.waitForFunction((n) => window.__record.explored.length > n, { polling: 20 },
                                     count);
          assert.equal((await lastExplored(page)).numbers, numbers, start);
          assert.equal(await page.$eval(`#explore-${name} .problem`, (e) => e.textContent), "");
        }
        // A number's − changes it by one and redraws: the program's own numbers, the first one
        // less.
        if (own.fields[0].kind === "number") {
          const ownNumbers = await page.evaluate(() => window.__record.explored[0].numbers);
          await page.tap(`#explore-${name} .starts button`);
          const count = await explorations(page);
          await page.tap(`#explore-${name} .fields button.step`);
          await page.waitForFunction((n) => window.__record.explored.length > n, { polling: 20 },
                                     count);
          const words = ownNumbers.split(" ");
          assert.equal((await lastExplored(page)).numbers,
                       [String(Number(words[0]) - 1), ...words.slice(1)].join(" "));
        }
        // The picture (or the answer) is in sight after the change, below the panel's fields.
        const box = await page.$eval(`#explore-${name} :is(.picture, .explored-output)`, (e) => {
          const r = e.getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, height: innerHeight };
        });
        await page.waitForFunction((id) => {
          const r = document.querySelector(`#${id} :is(.picture, .explored-output)`)
            .getBoundingClientRect();
          return r.top >= 0 && Math.min(r.bottom, innerHeight) - r.top > 100;
        }, { polling: 50, timeout: 3000 }, `explore-${name}`).catch(() => {
          assert.fail(`${name}: the picture is not in sight: ${JSON.stringify(box)}`);
        });
        problems.push(...await axeViolations(page, `${name} after the starting points`));
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

describe("what the live region says once typing pauses", () => {
  // By the rules: 23 = 2 (mod 3) = 3 (mod 5) = 2 (mod 7), and 3 · 5 · 7 = 105; x = 22 is the
  // program's for 1:4 2:6, 4 · 6 = 24, and 22 = 2 (mod 4), so it misses 1:4 (and 22 = 4 (mod 6)
  // misses 2:6 too); A^1 to A^120 modulo 12 take 3 pages of 48 grids.
  const CASES = [
    ["crt_solve", "2:3 3:5 2:7", null, /^x = 23 modulo 105, which satisfies all 3 congruences\.$/],
    ["crt_solve", "1:4 2:6", null, /^x = 22 modulo 24, which misses 2 of the 2 congruences/],
    ["matrix_powers", "12 9", "next", /^Page 2 of 3\. .*A\^49 to A\^96/],
  ].filter(([name]) => has(name));
  for (const [name, numbers, then, said] of CASES) {
    test(`${name} ${numbers}${then ? ", then the next page" : ""}`, async () => {
      const page = await openCase(name, undefined);
      try {
        const fields = await page.$$(`#explore-${name} .fields input`);
        const words = numbers.split(" ");
        for (const [i, field] of fields.entries()) {
          // Selected by the page, not by a triple click, whose clicks a busy machine can space out
          // past a double click's time.
          await field.focus();
          await field.evaluate((input) => input.select());
          await page.keyboard.press("Backspace");
          await field.type(i < fields.length - 1 ? words[i] : words.slice(i).join(" "));
        }
        const status = `#explore-${name} [role="status"][aria-live="polite"]`;
        if (then === "next") {
          await page.click(`#explore-${name} .pages button:last-child`);
        }
        await page.waitForFunction((selector, source) => new RegExp(source)
          .test(document.querySelector(selector).textContent), { polling: 20, timeout: 3000 },
                                   status, said.source).catch(() => {});
        assert.match(await page.$eval(status, (e) => e.textContent), said);
      } finally {
        await page.close();
      }
    });
  }
});

test("Copy link's address, set at once, reopens the case with its language",
     { skip: !has("matrix_powers") }, async () => {
  const page = await openCase("matrix_powers", "7 7", { extra: { lang: "en" } });
  try {
    await suite.browser.defaultBrowserContext().overridePermissions(suite.origin,
      ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const [modulus, size] = await page.$$("#explore-matrix_powers .fields input");
    for (const [field, value] of [[modulus, "12"], [size, "9"]]) {
      // Selected by the page, not by a triple click, whose clicks a busy machine can space out
      // past a double click's time.
      await field.focus();
      await field.evaluate((input) => input.select());
      await field.type(value);
    }
    await page.waitForFunction(() => window.__record.explored.at(-1)?.numbers === "12 9",
                               { polling: 20 });
    await page.click("#explore-matrix_powers .pages button:last-child");
    // At once, well within the pause the address waits for as the learner types.
    await page.click("xpath/.//*[@id='explore-matrix_powers']//button[.='Copy link']");
    const copied = await page.evaluate(() => ({ search: location.search,
                                                field: document.getElementById(
                                                  "explore-matrix_powers-link").value }));
    assert.deepEqual(Object.fromEntries(new URLSearchParams(copied.search)),
                     { explore: "matrix_powers", numbers: "12 9", page: "2", lang: "en" });
    assert.equal(new URL(copied.field).search, copied.search);
    await page.waitForFunction(() => /copied|Copy the link/.test(
      document.querySelector("#explore-matrix_powers .tool-status").textContent), { polling: 20 });
    const clipboard = await page.evaluate(() => navigator.clipboard.readText().catch(() => null));
    if (clipboard !== null) {
      assert.equal(clipboard, copied.field);
    }
    const [shown] = await browserPages(page).then((pages) => pages.slice(-1));
    assert.deepEqual(await axeViolations(page, "the link shown"), []);

    const opened = await suite.openSuite({ fragment: copied.search });
    try {
      await opened.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
      const again = await lastExplored(opened);
      assert.deepEqual([again.numbers, again.page], ["12 9", 2]);
      const [reopened] = await browserPages(opened);
      assert.ok(Buffer.from(reopened.rgb.buffer).equals(Buffer.from(shown.rgb.buffer)),
                "the reopened page's pixels differ");
    } finally {
      await opened.close();
    }
  } finally {
    await page.close();
  }
});

test("embedded in a host page of another origin: the program alone, its height told, the host " +
     "never scrolled", { skip: !has("residue_diagram") }, async () => {
  const page = await openCase("residue_diagram", "3 9");
  let host;
  let hostServer;
  try {
    await page.click("xpath/.//*[@id='explore-residue_diagram']//button[.='Embed']");
    const code = await page.$eval("#explore-residue_diagram-embed", (e) => e.value);
    assert.match(code, /^<iframe src="[^"]*\?embed=residue_diagram&amp;numbers=3\+9"/);
    assert.deepEqual(await axeViolations(page, "the embed code shown"), []);
    // The host: a title, the code as a teacher pastes it, and a long page below.
    const hostPage = `<!doctype html><html lang="en"><head><title>A course</title></head><body>
      <main><h1>A course page</h1><script>window.heights = [];
      addEventListener("message", (e) => window.heights.push(e.data));</script>${code}
      <div style="height: 4000px">The course goes on.</div></main></body></html>`;
    hostServer = await serveSite(new Map([["/course.html", hostPage]]));
    const hostOrigin = `http://127.0.0.1:${hostServer.address().port}`;
    assert.notEqual(hostOrigin, suite.origin);
    host = await suite.browser.newPage();
    await host.setViewport(DESKTOP);
    await host.setBypassServiceWorker(true);
    await host.goto(hostOrigin + "/course.html", { waitUntil: "load" });
    const frameHandle = await host.waitForSelector("iframe");
    const frame = await frameHandle.contentFrame();
    // The panel's canvas takes the page's size at its first drawing.
    await frame.waitForFunction(() => document.querySelector("#explore-residue_diagram canvas")
      ?.width > 300, { polling: 20 });
    await host.waitForFunction(() => window.heights.length > 0 &&
      document.querySelector("iframe").style.height !== "", { polling: 20 });
    const seen = await host.evaluate(() => ({
      heights: window.heights, scrollY, frame: document.querySelector("iframe").style.height }));
    const last = seen.heights.at(-1);
    assert.equal(last.type, "number-theory-demos:height");
    assert.equal(seen.frame, `${last.height}px`);
    const inside = await frame.evaluate(() => ({
      height: Math.ceil(document.documentElement.getBoundingClientRect().height),
      programs: [...document.querySelectorAll("#programs > li")].map((li) => li.id),
      shown: [...document.querySelectorAll(".chrome")].filter((e) => e.offsetParent).length,
      open: document.getElementById("explore-residue_diagram").open,
    }));
    assert.deepEqual(inside.programs, ["residue_diagram"]);
    assert.equal(inside.shown, 0, "the page's other sections are shown");
    assert.ok(inside.open);
    assert.ok(Math.abs(inside.height - last.height) <= 1, JSON.stringify([inside, last]));
    // Past the pause after which a panel brings its picture into view.
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal(await host.evaluate(() => scrollY), 0, "the embedded page scrolled its host");
    assert.equal(seen.scrollY, 0);
    assert.deepEqual(await axeViolations(frame, "the embedded page"), []);
  } finally {
    await host?.close();
    hostServer?.close();
    await page.close();
  }
});

// The pages of a PDF: its objects of type /Page (not /Pages).
function pdfPages(pdf) {
  return (pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-z])/g) ?? []).length;
}

describe("a printed case", () => {
  // A console program's output, a picture with a table of 24 rows, and one of 100 rows (shown
  // as it is, without a request) beside the factor pairs of every n to 100.
  const CASES = [["crt_solve", "2:3 3:5 2:7"], ["residue_diagram", "4 6"],
                 ["totient_plot", "100"]].filter(([name]) => has(name));
  for (const [name, numbers] of CASES) {
    test(`${name} ${numbers}: at most 2 A4 pages, the case alone, the picture whole`, async () => {
      const page = await openCase(name, numbers);
      try {
        const pdf = Buffer.from(await page.pdf({ format: "A4" }));
        const count = pdfPages(pdf);
        assert.ok(count >= 1 && count <= 2, `${count} pages`);
        await page.emulateMediaType("print");
        const printed = await page.evaluate((id) => ({
          items: [...document.querySelectorAll("#programs > li")]
            .filter((li) => getComputedStyle(li).display !== "none").map((li) => li.id),
          buttons: [...document.querySelectorAll("button")].filter((b) => b.offsetParent).length,
          picture: (() => {
            const picture = document.querySelector(`#${id} .picture`);
            return picture ? getComputedStyle(picture).breakInside : "avoid";
          })(),
          caption: document.querySelector(`#${id} figcaption`).offsetParent !== null,
        }), `explore-${name}`);
        assert.deepEqual(printed, { items: [name], buttons: 0, picture: "avoid", caption: true });
      } finally {
        await page.close();
      }
    });
  }
});

test("the panel's PNG is the page's pixels, named by the program, the numbers and the page",
     { skip: !has("residue_diagram") }, async () => {
  const page = await openCase("residue_diagram", "4 6");
  try {
    await keepDownloads(page);
    await page.click("xpath/.//*[@id='explore-residue_diagram']//button" +
                     "[.='Download this page (PNG)']");
    await page.waitForFunction(() => window.__downloads.length > 0, { polling: 20 });
    const [{ file, data }] = await page.evaluate(() => window.__downloads);
    assert.equal(file, "residue_diagram-4_6-page-1.png");
    const downloaded = decodePng(Buffer.from(data, "base64"));
    const [drawn] = await browserPages(page);
    assert.deepEqual([downloaded.width, downloaded.height], [drawn.width, drawn.height]);
    assert.ok(Buffer.from(downloaded.rgb.buffer).equals(Buffer.from(drawn.rgb.buffer)),
              "the PNG is not the page drawn");
  } finally {
    await page.close();
  }
});

// Whether the panel's reading layer lies over its canvas's content box (within its 1-pixel
// border), once the page has laid itself out and its observers have run.
function layerOnCanvas(page) {
  return page.$eval("#explore-totient_plot .picture", (holder) =>
    new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
      const canvas = holder.querySelector("canvas").getBoundingClientRect();
      const layer = holder.querySelector(".reading-layer").getBoundingClientRect();
      resolve([layer.left - canvas.left, layer.top - canvas.top, layer.right - canvas.right,
               layer.bottom - canvas.bottom].every((d) => Math.abs(d) <= 1.5));
    }))));
}

describe("the projector view", () => {
  // [viewport, the scale expected]: 1700 by 1300 holds the page twice each way with room for the
  // view's bar; 1280 by 900 at 1.5 screen pixels per CSS pixel, 1920 by 1350 screen pixels,
  // twice too; 1280 by 900 at 1 once, the canvas as large as on the page, where the view moves
  // it without resizing it; a phone of 3 screen pixels per CSS pixel, 1170 by 2532, once.
  const CASES = [[{ width: 1700, height: 1300 }, 2],
                 [{ width: 1280, height: 900, deviceScaleFactor: 1.5 }, 2],
                 [{ width: 1280, height: 900 }, 1],
                 [{ ...PHONE, deviceScaleFactor: 3 }, 1]];
  for (const [viewport, expected] of CASES) {
    test(`${viewport.width} by ${viewport.height} at ${viewport.deviceScaleFactor ?? 1}: ` +
         `${expected} times`, { skip: !has("totient_plot") }, async () => {
      const page = await openCase("totient_plot", "1000", { viewport });
      try {
        assert.ok(await layerOnCanvas(page), "the reading's layer is off the picture");
        await page.click("#explore-totient_plot button.project");
        // The view is set once the browser has gone full screen, or fallen back to the window.
        await page.waitForFunction(() => document.querySelector(
          "#explore-totient_plot .picture").dataset.scale !== undefined, { polling: 20 });
        const view = await page.$eval("#explore-totient_plot .picture", (holder) => {
          const canvas = holder.querySelector("canvas");
          const r = canvas.getBoundingClientRect();
          return { scale: Number(holder.dataset.scale), css: r.width, width: canvas.width,
                   ratio: devicePixelRatio, rendering: getComputedStyle(canvas).imageRendering,
                   inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
                           r.bottom <= innerHeight };
        });
        assert.equal(view.scale, expected);
        assert.ok(Number.isInteger(view.scale));
        // Whole screen pixels per page pixel.
        assert.ok(Math.abs(view.css * view.ratio - view.width * view.scale) < 0.5,
                  JSON.stringify(view));
        assert.equal(view.rendering, "pixelated");
        assert.ok(view.inside, "the picture passes the screen");
        assert.ok(await layerOnCanvas(page), "the reading's layer is off the projected picture");
        const problems = await axeViolations(page, "the projector view");
        await page.keyboard.press("Escape");
        assert.equal(await page.$eval("#explore-totient_plot .picture",
                                      (e) => e.classList.contains("projecting")), false);
        assert.ok(await layerOnCanvas(page), "the reading's layer is off the picture on the page");
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

test("a finished run's heading says so; on a phone the sticky bar leaves its picture clear",
     { skip: !has("crt_solve") || !has("residue_diagram") }, async () => {
  const page = await suite.openSuite({ viewport: PHONE });
  try {
    await runToEnd(page, "crt_solve");
    assert.match(await page.$eval("#run-name", (e) => e.textContent), /^Finished: /);
    await page.click('#programs button[data-program="residue_diagram"]');
    await page.waitForFunction(() => window.__record.events.some((e) => e.type === "wait"),
                               { polling: 20 });
    assert.match(await page.$eval("#run-name", (e) => e.textContent), /^Running: /);
    for (const block of ["start", "nearest"]) {
      await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
      const clear = await page.evaluate((how) => {
        const canvas = document.querySelector("#window canvas");
        canvas.scrollIntoView({ block: how });
        return { canvas: canvas.getBoundingClientRect().top,
                 bar: document.getElementById("run-bar").getBoundingClientRect().bottom };
      }, block);
      assert.ok(clear.canvas >= clear.bar, `${block}: ${JSON.stringify(clear)}`);
    }
  } finally {
    await page.close();
  }
});
