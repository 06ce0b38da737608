// Reading the window programs' pictures, in headless Chromium: the readout at the pixel of an
// object, found from the page's drawing rules, says that object's values, worked out here from
// the definitions; the reading control's keys step through the objects, say them (the control's
// value and the live region once the keys pause) and end no wait; the readout can be hovered and
// Escape dismisses it; taps read on a phone while Read values is pressed, and end no wait then;
// the explorer's other numbers read the same; the notes follow the values; axe-core finds no
// violation in these states.
//
//   node --test tests/web/reading_test.mjs         (bash scripts/test-web.sh [PROGRAM])
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  axeViolations, clientPoint, events, phi, pointAt, programs, readout, settle, startSuite,
  totientDot,
} from "./harness.mjs";

const DESKTOP = { width: 1280, height: 1000 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
// The live region speaks once the keys have paused this long (and a little more).
const SAY_PAUSE_MS = 450;
const has = (name) => programs.some((p) => p.name === name);

let suite;
before(async () => {
  suite = await startSuite();
});
after(async () => {
  await suite?.close();
});

// --- the values, from the definitions ------------------------------------------------------

const SUPERSCRIPT = "⁰¹²³⁴⁵⁶⁷⁸⁹";
const raised = (k) => String(k).replace(/\d/g, (d) => SUPERSCRIPT[d]);

// n's prime factors, by trial division, as "2³ × 3 × 5".
function factorisation(n) {
  const parts = [];
  for (let p = 2; n > 1; p++) {
    let k = 0;
    for (; n % p === 0; n /= p) {
      k++;
    }
    if (k > 0) {
      parts.push(p + (k > 1 ? raised(k) : ""));
    }
  }
  return parts.join(" × ");
}

// A^e modulo m of the size by size band matrix with ones on its three middle diagonals.
function bandPower(size, m, e) {
  const a = Array.from({ length: size }, (_, i) =>
    Array.from({ length: size }, (_, j) => (Math.abs(i - j) <= 1 ? 1 : 0)));
  let power = a;
  for (let k = 1; k < e; k++) {
    power = power.map((row) => a[0].map((_, j) =>
      row.reduce((sum, value, t) => (sum + value * a[t][j]) % m, 0)));
  }
  return power;
}

// --- the page ------------------------------------------------------------------------------


// A run at its first wait, its picture's reading ready.
async function runAtWait(name, viewport = DESKTOP) {
  const page = await suite.openSuite({ viewport, fragment: "#" + name });
  await page.waitForSelector("#window .reading-tools:not([hidden])");
  await settle(page);
  return page;
}

// Keys pressed on the reading control of scope; its value text (or active option or cell) and
// the live region once the keys pause.
async function keysOnControl(page, scope, keys) {
  await page.focus(`${scope} .reading-control > *`);
  for (const key of keys) {
    if (key.startsWith("Control+")) {
      await page.keyboard.down("Control");
      await page.keyboard.press(key.slice("Control+".length));
      await page.keyboard.up("Control");
    } else {
      await page.keyboard.press(key);
    }
  }
  await new Promise((resolve) => setTimeout(resolve, SAY_PAUSE_MS));
  return page.$eval(`${scope} .reading-tools`, (tools) => {
    const control = tools.querySelector(".reading-control > *");
    const active = control.getAttribute("aria-activedescendant");
    return {
      said: control.getAttribute("aria-valuetext") ??
            (active ? document.getElementById(active).getAttribute("aria-label") ??
                      document.getElementById(active).textContent : null),
      live: tools.querySelector("[role=status]").textContent,
    };
  });
}

async function waitsEnded(page) {
  return (await events(page)).filter((e) => e.type === "wait" || e.type === "exit").length;
}

// --- a run's picture -----------------------------------------------------------------------

describe("a run's picture read by pointing and by keys", () => {
  test("totient_plot: the dots of n = 100 by pointing, the slider's keys, Escape and the " +
       "running-sum page", { skip: !has("totient_plot") }, async () => {
    const page = await runAtWait("totient_plot");
    try {
      const problems = [];
      for (const n of [37, 84]) {
        const said = await pointAt(page, "#window", totientDot(n));
        const prime = factorisation(n) === String(n);
        assert.equal(said, `n = ${n}, φ(${n}) = ${phi(n)}` +
                           (prime ? `, ${n} is prime` : `, ${n} = ${factorisation(n)}`));
        // The highlight is drawn round that dot, beside the axes' room the stage makes.
        const [x, y] = await clientPoint(page, "#window", totientDot(n));
        const ring = await page.$eval("#window .reading-box", (e) => {
          const r = e.getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2];
        });
        assert.ok(Math.hypot(ring[0] - x, ring[1] - y) < 3, `n = ${n}: ${ring} for ${[x, y]}`);
      }
      problems.push(...await axeViolations(page, "a dot pointed at"));
      // The readout stays while the pointer moves onto it, and goes once it leaves both.
      const box = await page.$eval("#window .reading-readout", (e) => {
        const r = e.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      });
      await page.mouse.move(...box, { steps: 5 });
      assert.match(await readout(page, "#window"), /^n = 84/);
      await page.mouse.move(5, 400, { steps: 5 });
      assert.equal(await readout(page, "#window"), null, "the readout stayed");

      const waits = await waitsEnded(page);
      let read = await keysOnControl(page, "#window", ["End"]);
      assert.equal(read.said, `n = 100, φ(100) = 40, 100 = 2² × 5²`);
      read = await keysOnControl(page, "#window", ["Home", "ArrowRight", "ArrowRight", "PageUp",
                                                   "ArrowLeft"]);
      assert.equal(read.said, `n = 12, φ(12) = 4, 12 = 2² × 3`);
      assert.equal(read.live, read.said);
      assert.equal(await readout(page, "#window"), read.said);
      problems.push(...await axeViolations(page, "the slider stepped"));
      // Escape on the control, and elsewhere than the picture, dismisses the readout.
      await page.keyboard.press("Escape");
      assert.equal(await readout(page, "#window"), null);
      await pointAt(page, "#window", totientDot(37));
      await page.focus("#scale");
      await page.keyboard.press("Escape");
      assert.equal(await readout(page, "#window"), null, "Escape left the readout");
      assert.equal(await waitsEnded(page), waits, "a key of the reading ended the wait");

      // A key on the canvas still ends the wait: page 2, the running sum.
      await page.focus("#window canvas");
      await page.keyboard.press("KeyA");
      await page.waitForFunction(() => window.__record.events.filter((e) => e.type === "wait")
        .length === 2, { polling: 20 });
      await page.waitForSelector("#window .reading-tools:not([hidden])");
      let sum = 0;
      for (let n = 1; n <= 100; n++) {
        sum += phi(n);
      }
      read = await keysOnControl(page, "#window", ["End"]);
      assert.match(read.said, new RegExp(`^n = 100: Φ\\(100\\) = ${sum}\\b`));
      read = await keysOnControl(page, "#window", ["Home"]);
      assert.match(read.said, /^n = 2: Φ\(2\) = 2\b/, "n = 1 has no dot on the running sum");
      problems.push(...await axeViolations(page, "the running sum's slider"));
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });

  test("residue_diagram: a number's label, its arrow and its pair; the list's keys",
       { skip: !has("residue_diagram") }, async () => {
    const page = await runAtWait("residue_diagram");
    try {
      // The program's moduli, 4 and 3: n's label at x = 20, y = 20n + 40, its arrow from
      // (35, 20n + 50).
      for (const n of [7, 11]) {
        assert.equal(await pointAt(page, "#window", [24, 20 * n + 50]),
                     `${n} → (${n % 4}, ${n % 3})`);
      }
      // Along the arrow of 7, halfway to its pair's row 3 (7 mod 4) + 7 mod 3 = 10.
      assert.equal(await pointAt(page, "#window", [90, (20 * 7 + 50 + 20 * 10 + 50) / 2]),
                   "7 → (3, 1)");
      const highlighted = await page.$$eval("#window .reading-highlight > *", (shapes) =>
        shapes.map((s) => s.tagName));
      assert.ok(highlighted.includes("line"), "the arrow is not highlighted");
      const problems = await axeViolations(page, "a label pointed at");
      const waits = await waitsEnded(page);
      let read = await keysOnControl(page, "#window", ["Home", "ArrowDown", "ArrowDown"]);
      assert.equal(read.said, "2 → (2, 2)");
      assert.equal(read.live, "2 → (2, 2)");
      // The twelve numbers, then the pairs: End is (3, 2), which 11 alone reaches.
      read = await keysOnControl(page, "#window", ["End"]);
      assert.equal(read.said, "(3, 2) is hit by 11");
      read = await keysOnControl(page, "#window", ["PageUp"]);
      assert.equal(read.said, "(0, 1) is hit by 4");
      problems.push(...await axeViolations(page, "the list stepped"));
      assert.equal(await waitsEnded(page), waits, "a key of the reading ended the wait");
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });

  test("matrix_powers: a cell of A³ and of A¹³, the grid's keys, the exponents shown",
       { skip: !has("matrix_powers") }, async () => {
    const page = await runAtWait("matrix_powers");
    try {
      // Grid k (from 1) at x = 9 + 80((k - 1) mod 10), y = 9 + 72 floor((k - 1) / 10); cell
      // (i, j) from 0 at 9j across and 9i down.
      for (const [k, i, j] of [[3, 0, 0], [13, 2, 3]]) {
        const x = 9 + 80 * ((k - 1) % 10) + 9 * j + 4;
        const y = 9 + 72 * Math.floor((k - 1) / 10) + 9 * i + 4;
        assert.equal(await pointAt(page, "#window", [x, y]),
                     `A${raised(k)}, row ${i + 1}, column ${j + 1}: ${bandPower(7, 6, k)[i][j]}`);
      }
      const waits = await waitsEnded(page);
      let read = await keysOnControl(page, "#window", ["Control+Home", "PageDown", "ArrowRight"]);
      assert.equal(read.said, `A², row 1, column 2: ${bandPower(7, 6, 2)[0][1]}`);
      assert.equal(read.live, read.said);
      read = await keysOnControl(page, "#window", ["Control+End", "ArrowUp", "Home"]);
      assert.equal(read.said, `A⁸⁰, row 6, column 1: ${bandPower(7, 6, 80)[5][0]}`);
      assert.equal(await waitsEnded(page), waits, "a key of the reading ended the wait");
      // The exponents, on request, one at each grid; the legend of the six greys.
      const labelsButton = await page.$$("#window .reading-buttons button");
      const toggle = (await Promise.all(labelsButton.map((b) => b.evaluate((e) =>
        e.textContent)))).indexOf("Show the exponents");
      await labelsButton[toggle].click();
      const labels = await page.$$eval("#window .reading-labels:not([hidden]) span",
                                       (spans) => spans.map((s) => s.textContent));
      assert.equal(labels.length, 80);
      assert.deepEqual([labels[0], labels[79]], ["A¹", "A⁸⁰"]);
      assert.deepEqual(await page.$$eval("#window .reading-legend li", (items) =>
        items.map((i) => i.textContent)), ["0", "1", "2", "3", "4", "5"]);
      assert.deepEqual(await axeViolations(page, "the grid stepped, the exponents shown"), []);
    } finally {
      await page.close();
    }
  });
});

test("on a phone, a tap reads while Read values is pressed, and ends no wait",
     { skip: !has("totient_plot") }, async () => {
  const page = await runAtWait("totient_plot", PHONE);
  try {
    const toggle = "#window .reading-buttons button[aria-pressed]";
    await page.tap(toggle);
    assert.equal(await page.$eval(toggle, (e) => e.getAttribute("aria-pressed")), "true");
    const waits = await waitsEnded(page);
    await page.touchscreen.tap(...await clientPoint(page, "#window", totientDot(97)));
    await settle(page);
    assert.equal(await readout(page, "#window"), "n = 97, φ(97) = 96, 97 is prime");
    assert.equal(await waitsEnded(page), waits, "the tap ended the wait");
    assert.deepEqual(await axeViolations(page, "phone, a dot tapped"), []);
    // Released, a tap ends the wait again.
    await page.tap(toggle);
    await page.touchscreen.tap(...await clientPoint(page, "#window", [400, 300]));
    await page.waitForFunction((n) => window.__record.events.filter((e) => e.type === "wait")
      .length > n, { polling: 20 }, waits);
  } finally {
    await page.close();
  }
});

// --- the explorer's other numbers ----------------------------------------------------------

async function explorerAt(name, numbers, pageNumber = 1, viewport = undefined, language = "en") {
  const page = await suite.openSuite({
    viewport,
    fragment: `?explore=${name}&numbers=${encodeURIComponent(numbers)}&page=${pageNumber}` +
              (language === "en" ? "" : `&lang=${language}`),
  });
  const scope = `#explore-${name}`;
  await page.waitForFunction((s, n) => {
    const last = window.__record.explored[window.__record.explored.length - 1];
    return last && last.numbers === n &&
           document.querySelector(`${s} .reading-tools:not([hidden])`);
  }, { polling: 20 }, scope, numbers);
  return { page, scope };
}

test("the explorer's numbers read the same: totient_plot 1000, residue_diagram 3 9, " +
     "matrix_powers 7 9 on its second page", async () => {
  const problems = [];
  if (has("totient_plot")) {
    const { page, scope } = await explorerAt("totient_plot", "1000");
    try {
      assert.equal(await page.$eval(`${scope} [role=slider]`, (e) =>
        e.getAttribute("aria-valuemax")), "1000");
      const read = await keysOnControl(page, scope, ["End", "PageDown", "ArrowLeft"]);
      assert.equal(read.said, `n = 989, φ(989) = ${phi(989)}, 989 = 23 × 43`);
      problems.push(...await axeViolations(page, "totient_plot 1000"));
    } finally {
      await page.close();
    }
  }
  if (has("residue_diagram")) {
    const { page, scope } = await explorerAt("residue_diagram", "3 9");
    try {
      // 3 and 9 share 3: each pair (a, b) with a = b mod 3 is hit by three numbers, the others
      // never; pair (a, b) in row 9a + b, its label at y = 20 row + 40.
      assert.equal(await pointAt(page, scope, [160, 20 * 1 + 50]), "(0, 1) is never hit");
      assert.equal(await pointAt(page, scope, [160, 20 * 0 + 50]), "(0, 0) is hit by 0, 9 and 18");
      assert.equal(await pointAt(page, scope, [24, 20 * 13 + 50]), "13 → (1, 4)");
      const marks = await page.$$eval(`${scope} .reading-mark-text`, (m) => m.map((e) =>
        e.textContent));
      assert.equal(marks.length, 18);
      assert.ok(marks.every((text) => text === "never hit"));
      problems.push(...await axeViolations(page, "residue_diagram 3 9, a pair pointed at"));
    } finally {
      await page.close();
    }
  }
  if (has("matrix_powers")) {
    const { page, scope } = await explorerAt("matrix_powers", "7 9", 2);
    try {
      // Grids of 9 by 9 cells, 81 pixels, 17 apart across and 9 down from x = y = 9: 8 a row
      // up to x = 750, 6 rows up to y = 530, 48 a page; page 2 begins with A^49, its grid 12
      // (from 1) is A^60.
      const [k, i, j] = [12, 4, 8];
      const x = 9 + 98 * ((k - 1) % 8) + 9 * j + 4;
      const y = 9 + 90 * Math.floor((k - 1) / 8) + 9 * i + 4;
      assert.equal(await pointAt(page, scope, [x, y]),
                   `A⁶⁰, row 5, column 9: ${bandPower(9, 7, 60)[4][8]}`);
      const read = await keysOnControl(page, scope, ["Control+Home", "PageUp", "PageDown"]);
      assert.equal(read.said, `A⁵⁰, row 1, column 1: ${bandPower(9, 7, 50)[0][0]}`);
      problems.push(...await axeViolations(page, "matrix_powers 7 9, page 2"));
    } finally {
      await page.close();
    }
  }
  assert.deepEqual(problems, []);
});

// --- the texts beside the picture on a small screen ----------------------------------------

// Once the page has painted a frame since (its sizes seen by then).
async function painted(page) {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// For each element of selector, the box of its text where that text is shown, else null.
async function shownTexts(page, selector) {
  return page.$$eval(selector, (nodes) => nodes.map((node) => {
    const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
      if (text.data.trim() === "" ||
          !text.parentElement.checkVisibility({ checkVisibilityCSS: true,
                                                visibilityProperty: true })) {
        continue;
      }
      const range = document.createRange();
      range.selectNodeContents(text);
      const r = range.getBoundingClientRect();
      if (r.width > 0) {
        return { text: text.data, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      }
    }
    return null;
  }));
}

const touching = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom &&
                           b.top < a.bottom;

function touchingPairs(boxes) {
  const shown = boxes.filter(Boolean);
  const pairs = [];
  shown.forEach((a, i) => shown.slice(i + 1).forEach((b) => {
    if (touching(a, b)) {
      pairs.push(`${a.text} / ${b.text}`);
    }
  }));
  return pairs;
}

test("totient_plot's axes: every tick keeps its stroke, its text is left out where the texts " +
     "would touch, every one shown on a desktop", { skip: !has("totient_plot") }, async () => {
  const cases = [
    { viewport: DESKTOP, numbers: "40", everyText: true },
    { viewport: DESKTOP, numbers: "1000", everyText: true },
    { viewport: PHONE, numbers: "40", everyText: false },
    { viewport: PHONE, numbers: "1000", everyText: false },
  ];
  for (const { viewport, numbers, everyText } of cases) {
    const where = `${viewport.width}px wide, totient_plot ${numbers}`;
    const { page, scope } = await explorerAt("totient_plot", numbers, 1, viewport);
    await painted(page);
    try {
      const ticks = await page.evaluate(() => window.__record.explored.at(-1).data.ticks);
      for (const [axis, list] of [["x", ticks.n], ["y", ticks.value]]) {
        const boxes = await shownTexts(page, `${scope} .reading-axis-${axis} .reading-tick`);
        assert.equal(boxes.length, list.length, `${where}, ${axis}: a tick for each of the data's`);
        assert.deepEqual(touchingPairs(boxes), [], `${where}, ${axis}: texts touching`);
        const kept = boxes.flatMap((box, i) => (box ? [i] : []));
        if (everyText) {
          assert.equal(kept.length, list.length, `${where}, ${axis}: a text left out`);
        }
        // Every k-th from the first, each the data's own text.
        const k = kept[1] - kept[0];
        assert.ok(kept[0] === 0 && kept.length >= 2, `${where}, ${axis}: kept ${kept}`);
        assert.deepEqual(kept, kept.map((_, j) => j * k), `${where}, ${axis}: kept ${kept}`);
        assert.deepEqual(kept.map((i) => boxes[i].text), kept.map((i) => String(list[i].value)));
      }
    } finally {
      await page.close();
    }
  }
});

test("residue_diagram 4 6: the never-hit marks' texts where they do not touch, else one line " +
     "under the picture says what the outlines mark", { skip: !has("residue_diagram") },
     async () => {
  // 4 and 6 share 2: n reaches (n mod 4, n mod 6), whose two parts are alike in parity, so the
  // 12 pairs whose parts differ in parity are never hit.
  let never = 0;
  for (let a = 0; a < 4; a++) {
    for (let b = 0; b < 6; b++) {
      never += (a - b) % 2 !== 0 ? 1 : 0;
    }
  }
  const cases = [
    { viewport: DESKTOP, language: "en", texts: true, key: null },
    { viewport: PHONE, language: "en", texts: false, key: "Dashed outlines: never hit" },
    { viewport: PHONE, language: "fr", texts: false,
      key: "Contours en pointillés\u00a0: jamais atteint" },
  ];
  for (const { viewport, language, texts, key } of cases) {
    const where = `${viewport.width}px wide, ${language}`;
    const { page, scope } = await explorerAt("residue_diagram", "4 6", 1, viewport, language);
    await painted(page);
    try {
      assert.equal((await page.$$(`${scope} .reading-mark`)).length, never,
                   `${where}: the outlines`);
      const boxes = await shownTexts(page, `${scope} .reading-mark-text`);
      assert.deepEqual(touchingPairs(boxes), [], `${where}: mark texts touching`);
      assert.equal(boxes.filter(Boolean).length, texts ? never : 0, `${where}: mark texts shown`);
      const lines = (await shownTexts(page, `${scope} .picture-reading > p`)).filter(Boolean)
        .map((box) => box.text);
      assert.deepEqual(lines, key === null ? [] : [key], `${where}: the line under the picture`);
      assert.deepEqual(await axeViolations(page, `residue_diagram 4 6, ${where}`), []);
    } finally {
      // The page keeps the language it was asked for: the next tests' pages are English.
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  }
});

test("totient_plot's notes: off at first, one for each step, higher for a larger φ(n), and " +
     "the play pauses", { skip: !has("totient_plot") }, async () => {
  const page = await suite.openSuite({ viewport: DESKTOP });
  try {
    await page.evaluate(() => {
      window.__notes = [];
      const made = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () {
        const oscillator = made.call(this);
        const start = oscillator.start.bind(oscillator);
        oscillator.start = (...when) => {
          window.__notes.push(oscillator.frequency.value);
          start(...when);
        };
        return oscillator;
      };
    });
    await page.click('#programs button[data-program="totient_plot"]');
    await page.waitForSelector("#window .reading-tools:not([hidden])");
    await keysOnControl(page, "#window", ["Home", "ArrowRight"]);
    assert.equal(await page.evaluate(() => window.__notes.length), 0, "notes before asked for");
    const sound = await page.$$eval("#window .reading-buttons button", (buttons) =>
      buttons.findIndex((b) => b.textContent === "Sound"));
    await page.click(`#window .reading-buttons button:nth-of-type(${sound + 1})`);
    // n = 1, 2, 3, 4, 5: φ = 1, 1, 2, 2, 4.
    await keysOnControl(page, "#window", ["Home", "ArrowRight", "ArrowRight", "ArrowRight",
                                          "ArrowRight"]);
    const notes = await page.evaluate(() => window.__notes);
    assert.equal(notes.length, 5);
    assert.ok(notes[0] === notes[1] && notes[1] < notes[2] && notes[2] === notes[3] &&
              notes[3] < notes[4], `notes ${notes}`);
    const play = `#window .reading-buttons button:nth-of-type(${sound + 2})`;
    await page.click(play);
    await page.waitForFunction(() => window.__notes.length > 8, { polling: 20 });
    await page.click(play);
    const paused = await page.evaluate(() => window.__notes.length);
    await new Promise((resolve) => setTimeout(resolve, 400));
    assert.equal(await page.evaluate(() => window.__notes.length), paused, "the notes went on");
    assert.deepEqual(await axeViolations(page, "the notes paused"), []);
  } finally {
    await page.close();
  }
});
