// The "Try other numbers" panels in headless Chromium. For one case of each program, chosen where
// its mathematics turns, the panel's first page equals, pixel for pixel, the page the native
// explorer (nt-explore) presents at its first wait, and a console panel's output equals its bytes.
// Then the panel as a learner meets it: refused numbers leave the last good drawing and say what
// is wrong; the address holds the numbers, and a link opens that case; numbers in the address are
// never markup; the text alternative's table holds what the definitions give; no axe violation,
// keyboard only on a desktop and by touch on a phone, where nothing scrolls sideways.
//
//   node --test tests/web/explore_test.mjs         (bash scripts/test-web.sh [PROGRAM])
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  browserPages, nativeExplorerConsole, nativeExplorerData, nativeExplorerWindow, pageDifferences,
  axeViolations, phi, programs, startSuite,
} from "./harness.mjs";

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };

// One case per program, and a later page of two: moduli that share a factor (the check prints
// ERREUR), a factorial past the int range, the last n whose factorial a double rebuilds from
// four primes, the largest n on both pages, moduli that share a factor (some pairs hit twice),
// the largest modulus and size on their first page and on their third, where the run stops.
const CASES = [
  ["crt_solve", "1:4 2:6 3:25", 1],
  ["crt_factorial", "20 2,3,5,7,11,13,17,19,23", 1],
  ["crt_factorial_real", "12 71,73,79,83", 1],
  ["totient_plot", "1000", 1],
  ["totient_plot", "1000", 2],
  ["residue_diagram", "4 6", 1],
  ["matrix_powers", "12 9", 1],
  ["matrix_powers", "12 9", 3],
].filter(([name]) => programs.some((p) => p.name === name));

let suite;
before(async () => {
  suite = await startSuite();
});
after(async () => {
  await suite?.close();
});

// Opens the page at the address of one case and waits for its panel's first drawing.
async function openCase(name, numbers, viewport, pageNumber = 1) {
  const query = new URLSearchParams({ explore: name, numbers, page: pageNumber }).toString();
  const page = await suite.openSuite({ viewport, fragment: "?" + query });
  await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
  return page;
}

async function explored(page) {
  return page.evaluate(() => window.__record.explored.map((e) => ({ ...e })));
}

// Types text into the panel's fields as a learner does, replacing what is there (a word into
// each field, the rest into the last): every field emptied first, so that no mix of the old
// numbers and the new is drawn on the way. Waits until the page has handled it.
async function retype(page, name, text) {
  const fields = await page.$$(`#explore-${name} .fields input`);
  const words = text.split(" ");
  for (const field of fields) {
    // Selected by the page, not by a triple click, whose clicks a busy machine can space out
    // past a double click's time.
    await field.focus();
    await field.evaluate((input) => input.select());
    await page.keyboard.press("Backspace");
  }
  for (const [i, field] of fields.entries()) {
    const part = i < fields.length - 1 ? words[i] ?? "" : words.slice(i).join(" ");
    if (part !== "") {
      await field.type(part);
    }
  }
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

async function panelState(page, name) {
  return page.evaluate((id) => {
    const panel = document.getElementById(id);
    const inputs = [...panel.querySelectorAll(".fields input")];
    const canvas = panel.querySelector("canvas");
    const text = document.getElementById(canvas?.getAttribute("aria-describedby") ?? "");
    return {
      value: inputs.map((input) => input.value).filter((v) => v !== "").join(" "),
      invalid: inputs[0].getAttribute("aria-invalid"),
      problem: panel.querySelector(".problem").textContent,
      notes: [...panel.querySelectorAll(".notes li")].map((li) => li.textContent),
      caption: panel.querySelector("figcaption").textContent,
      // FNV-1a over every byte of the canvas.
      pixels: canvas ? canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data
        .reduce((hash, byte) => Math.imul(hash ^ byte, 16777619) >>> 0, 2166136261) : 0,
      text: text?.textContent ?? "",
      rows: [...panel.querySelectorAll(".page-text table tbody tr")]
        .map((row) => [...row.cells].map((cell) => cell.textContent)),
      search: location.search,
      images: panel.querySelectorAll("img").length,
    };
  }, `explore-${name}`);
}

describe("each panel draws what the native explorer draws", () => {
  for (const [name, numbers, pageNumber] of CASES) {
    test(`${name} ${numbers}, page ${pageNumber}`, async () => {
      const page = await openCase(name, numbers, undefined, pageNumber);
      try {
        const [drawn] = await explored(page);
        assert.equal(drawn.numbers, numbers);
        assert.equal(drawn.page, pageNumber);
        const kind = programs.find((p) => p.name === name).kind;
        if (kind === "console") {
          const native = await nativeExplorerConsole(name, numbers.split(" "));
          assert.equal(native.status, 0);
          assert.equal(drawn.output, native.out.toString("utf8"), `${name}: the output differs`);
        } else {
          // The page at wait N: the last presented before it. The capture passes on the
          // explorer's standard output, and its notes, which the panel shows apart.
          const native = await nativeExplorerWindow(name, numbers.split(" "), ["key", "again"]);
          assert.equal(native.events.at(-1), "exit 0");
          let presents = 0;
          let waits = 0;
          for (const event of native.events) {
            waits += event === "wait" ? 1 : 0;
            if (waits === pageNumber) {
              break;
            }
            presents += event === "present" ? 1 : 0;
          }
          const problem = pageDifferences((await browserPages(page))[0], native.pages[presents - 1],
                                          `explorer ${name} ${numbers} page ${pageNumber}`);
          assert.equal(problem, "", problem);
          const printed = native.out.toString("utf8").split("\n")
            .filter((line) => !line.startsWith("nt-explore: ")).join("\n");
          assert.equal(drawn.output, printed, `${name}: the output differs`);
        }
      } finally {
        await page.close();
      }
    });
  }
});

test("a window program's pages turn with Previous and Next, and the address holds the page",
     { skip: !programs.some((p) => p.name === "matrix_powers") }, async () => {
  const page = await openCase("matrix_powers", "12 9");
  try {
    const controls = () => page.evaluate(() => {
      const [previous, next] = document.querySelectorAll("#explore-matrix_powers .pages button");
      return { previous: previous.disabled, next: next.disabled,
               caption: document.querySelector("#explore-matrix_powers figcaption").textContent };
    });
    // A^1 to A^120 modulo 12, 48 grids to a page: A^1 to A^48, A^49 to A^96, A^97 to A^120.
    assert.deepEqual(await controls(), { previous: true, next: false,
      caption: "The powers of the 9 by 9 band matrix A modulo 12: page 1, A^1 to A^48." });
    const [, nextButton] = await page.$$("#explore-matrix_powers .pages button");
    await nextButton.click();
    await nextButton.click();
    const last = await controls();
    assert.deepEqual([last.previous, last.next], [false, true]);
    assert.match(last.caption, /page 3, A\^97 to A\^120; the run ends here: A\^120 is diagonal/);
    await page.waitForFunction(() => new URLSearchParams(location.search).get("page") === "3",
                               { polling: 20 });
    // Another panel's drawing in between changes nothing of this one's pages.
    if (programs.some((p) => p.name === "residue_diagram")) {
      await page.click("#explore-residue_diagram summary");
      await page.waitForFunction(() => window.__record.explored.at(-1).program ===
                                       "residue_diagram", { polling: 20 });
    }
    await page.click("#explore-matrix_powers .pages button");
    assert.deepEqual((await explored(page)).filter((e) => e.program === "matrix_powers")
      .map((e) => e.page), [1, 2, 3, 2]);
  } finally {
    await page.close();
  }
});

// What the panel says about the numbers, beside what the program prints: worked by hand from
// the rules (3·5·…·23 = 111546435 > 11! = 39916800; 2·3·…·23 = 223092870 < 20!; 20! > 2^31,
// and 13! = 6227020800 the first factorial past it).
const SAID = [
  ["crt_solve", "1:4 2:6 3:25", [/moduli 4 and 6 share the factor 2/]],
  ["crt_factorial", "11 3,5,7,11,13,17,19,23", [/111546435, exceeds 11! = 39916800/]],
  ["crt_factorial", "20 2,3,5,7,11,13,17,19,23", [/from 13! = 6227020800 on the number shown has wrapped/,
                                                  /223092870, does not exceed 20!/]],
].filter(([name]) => programs.some((p) => p.name === name));

test("each panel says what the numbers do beyond the output", { skip: SAID.length === 0 },
     async () => {
  for (const [name, numbers, said] of SAID) {
    const page = await openCase(name, numbers);
    try {
      const state = await panelState(page, name);
      for (const pattern of said) {
        assert.match([state.caption, ...state.notes].join("\n"), pattern, `${name} ${numbers}`);
      }
    } finally {
      await page.close();
    }
  }
});

const hasResidues = programs.some((p) => p.name === "residue_diagram");

test("totient_plot's table, on request, holds φ(n) and its running sum for n = 1 to 1000",
     { skip: !programs.some((p) => p.name === "totient_plot") }, async () => {
  const page = await openCase("totient_plot", "1000");
  try {
    await page.click("#explore-totient_plot .page-text summary");
    // The table is filled when the details' toggle event comes, after the click.
    await page.waitForSelector("#explore-totient_plot .page-text table tbody tr");
    const { rows } = await panelState(page, "totient_plot");
    assert.equal(rows.length, 1000);
    let sum = 0;
    rows.forEach(([n, value, running], i) => {
      sum += phi(i + 1);
      assert.deepEqual([n, value, running].map(Number), [i + 1, phi(i + 1), sum], `n = ${i + 1}`);
    });
    // The known values: Φ(1000) = 304192.
    assert.equal(rows[999][2], "304192");
    // Open, the table is filled anew in place as the numbers change: fewer rows, then more,
    // each as the data says (Φ(200) = 12232, Φ(300) = 27398), past the hundred rows shown
    // without asking.
    for (const [typed, count, last] of [["200", 200, "12232"], ["300", 300, "27398"]]) {
      // Pasted whole, so that the field never holds the few numbers whose rows are shown
      // without asking.
      await page.$eval("#explore-totient_plot-field-1", (input, value) => {
        input.value = value;
        input.dispatchEvent(new Event("input"));
      }, typed);
      const shown = (await panelState(page, "totient_plot")).rows;
      assert.equal(shown.length, count, typed);
      assert.deepEqual(shown.map(([n]) => Number(n)), [...Array(count).keys()].map((k) => k + 1));
      assert.equal(shown[count - 1][2], last, typed);
    }
    // Typed key by key, the field passes through numbers whose few rows are shown without
    // asking: the table asked for opens again as the learner left it.
    await retype(page, "totient_plot", "250");
    assert.equal((await panelState(page, "totient_plot")).rows.length, 250);
  } finally {
    await page.close();
  }
});

const hasSolver = programs.some((p) => p.name === "crt_solve");

test("refused numbers keep the last drawing and say why; the address holds the numbers shown",
     { skip: !hasResidues }, async () => {
  const page = await openCase("residue_diagram", "4 6");
  try {
    const first = await panelState(page, "residue_diagram");
    assert.equal(first.invalid, null);
    // 4 and 6 share 2: the 24 residues reach 12 pairs twice each.
    assert.ok(first.notes.some((note) => note.includes("share the factor 2")), first.notes);
    assert.deepEqual(first.rows, [...Array(24).keys()].map((n) => [`${n}`, `(${n % 4}, ${n % 6})`]));
    // Only 12 of the 24 pairs are reached: the other rows on the right stay empty.
    assert.match(first.text, /the 12 pairs that some n reaches; the rows of the other 12 stay empty/);

    for (const [typed, said] of [["4 7", /at most 27/], ["1 5", /at least 2/], ["4", /two numbers/],
                                 ["4 x", /'x' must be whole numbers/]]) {
      await retype(page, "residue_diagram", typed);
      const refused = await panelState(page, "residue_diagram");
      assert.equal(refused.invalid, "true", typed);
      assert.match(refused.problem, said, typed);
      assert.equal(refused.pixels, first.pixels, `${typed}: the drawing changed`);
    }
    // Longer than the panel waits before it writes the address: still the last good numbers.
    await new Promise((resolve) => setTimeout(resolve, 600));
    assert.equal(new URLSearchParams((await panelState(page, "residue_diagram")).search)
      .get("numbers"), "4 6");

    await retype(page, "residue_diagram", "5 5");
    // The address follows once typing pauses.
    await page.waitForFunction(() => new URLSearchParams(location.search).get("numbers") === "5 5",
                               { polling: 20 });
    const good = await panelState(page, "residue_diagram");
    assert.equal(good.invalid, null);
    assert.equal(good.problem, "");
    assert.notEqual(good.pixels, first.pixels);
    assert.equal(good.rows.length, 25);
    const link = good.search;
    assert.deepEqual([...new URLSearchParams(link)], [["explore", "residue_diagram"],
                                                      ["numbers", "5 5"]]);

    // The link opens the same case.
    const opened = await suite.openSuite({ fragment: link });
    try {
      await opened.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
      const again = await panelState(opened, "residue_diagram");
      assert.equal(again.value, "5 5");
      assert.equal(again.pixels, good.pixels);
    } finally {
      await opened.close();
    }
  } finally {
    await page.close();
  }
});

test("an address without numbers opens the program's own",
     { skip: !hasSolver }, async () => {
  const page = await suite.openSuite({ fragment: "?explore=crt_solve" });
  try {
    await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
    assert.equal((await explored(page))[0].numbers, "1:4 2:9 3:25 4:49");
  } finally {
    await page.close();
  }
});

test("numbers in the address are checked as typed ones and never become markup",
     { skip: !hasSolver }, async () => {
  const hostile = "<img src=x onerror=window.__hostile=1>";
  for (const numbers of [hostile, "1:4 2:9 3:25 4:49 5:7 6:11 7:13"]) {
    const query = new URLSearchParams({ explore: "crt_solve", numbers }).toString();
    const page = await suite.openSuite({ fragment: "?" + query });
    try {
      await page.waitForFunction(() => document.querySelector("#explore-crt_solve .problem")
        ?.textContent !== "", { polling: 20 });
      const state = await panelState(page, "crt_solve");
      assert.equal(state.value, numbers);
      assert.equal(state.invalid, "true");
      assert.equal(state.images, 0);
      assert.equal(await page.evaluate(() => window.__hostile), undefined);
      assert.deepEqual(await explored(page), [], "refused numbers were drawn");
    } finally {
      await page.close();
    }
  }
});


test("keyboard only: the panel opens, takes numbers and redraws, with no axe violation",
     { skip: !hasSolver }, async () => {
  const page = await suite.openSuite();
  try {
    await page.focus("#explore-crt_solve summary");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "explore-crt_solve-field-1");
    await page.keyboard.press("End");
    // Extending the system one congruence at a time: a refusal on the way, then a drawing.
    await page.keyboard.type(" 5:");
    await page.keyboard.type("11");
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const last = (await explored(page)).at(-1);
    assert.equal(last.numbers, "1:4 2:9 3:25 4:49 5:11");
    assert.match(last.output, /Les cinq equations :/);
    assert.deepEqual(await axeViolations(page, "the panel by keyboard"), []);
  } finally {
    await page.close();
  }
});

test("on a phone: a tap opens the panel, the page fits, with no axe violation",
     { skip: !hasResidues }, async () => {
  const page = await suite.openSuite({ viewport: PHONE });
  try {
    await page.$eval("#explore-residue_diagram summary", (e) => e.scrollIntoView());
    await page.tap("#explore-residue_diagram summary");
    await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
    await page.tap("#explore-residue_diagram-field-1");
    await retype(page, "residue_diagram", "3 9");
    const fits = await page.evaluate(() => {
      const canvas = document.querySelector("#explore-residue_diagram canvas").getBoundingClientRect();
      return { scroll: document.documentElement.scrollWidth, width: innerWidth,
               canvasLeft: canvas.left, canvasRight: canvas.right };
    });
    assert.ok(fits.scroll <= fits.width, JSON.stringify(fits));
    assert.ok(fits.canvasLeft >= 0 && fits.canvasRight <= fits.width, JSON.stringify(fits));
    assert.equal((await explored(page)).at(-1).numbers, "3 9");
    assert.deepEqual(await axeViolations(page, "the panel by keyboard"), []);
  } finally {
    await page.close();
  }
});

// The panel's data is the program's own, as nt-explore --data writes it, and its tables hold
// that data's values, row for row: the totient table (on request), the arrows, and the grids of
// matrix_powers' last page (on request).
const TABLES = [
  ["totient_plot", "1000", 1, (data) => data.points.map((p) => [p.n, p.phi, p.sum])],
  ["residue_diagram", "4 6", 1, (data) => data.numbers.map((x) => [x.n, `(${x.pair.join(", ")})`])],
  ["matrix_powers", "12 9", 3, (data) => [
    ...data.greys.map((g) => [g.value, g.grey]),
    ...data.grids.flatMap((grid) => grid.cells.map((row, i) => [i + 1, ...row]))]],
].filter(([name]) => programs.some((p) => p.name === name));

describe("the panel's tables are the module's data", () => {
  for (const [name, numbers, pageNumber, expectedRows] of TABLES) {
    test(`${name} ${numbers}, page ${pageNumber}`, async () => {
      const native = (await nativeExplorerData(name, numbers.split(" ")))[pageNumber - 1];
      const page = await openCase(name, numbers, undefined, pageNumber);
      try {
        const [drawn] = await explored(page);
        assert.deepEqual(drawn.data, native, "the module's data is not nt-explore's");
        for (const summary of await page.$$(`#explore-${name} .page-text summary`)) {
          await summary.click();
        }
        const rows = expectedRows(native).map((row) => row.map(String));
        await page.waitForFunction((id, count) => document.querySelectorAll(
          `#${id} .page-text table tbody tr`).length >= count, { polling: 20 },
                                   `explore-${name}`, rows.length);
        assert.deepEqual((await panelState(page, name)).rows, rows);
      } finally {
        await page.close();
      }
    });
  }
});

const hasTotients = programs.some((p) => p.name === "totient_plot");

// The page's check is the module's, which is nt-explore's own: digits alone, leading zeros as
// written (007 is 7), no sign, not even -0, and a long run of digits refused by the program's
// range, as nt-explore refuses them.
test("the panel takes and refuses numbers as nt-explore does", { skip: !hasTotients },
     async () => {
  const page = await openCase("totient_plot", "1000");
  try {
    await retype(page, "totient_plot", "007");
    assert.equal((await explored(page)).at(-1).data.last_n, 7, "007 is not drawn as 7");
    for (const typed of ["-0", "+7", "-5", "9".repeat(300)]) {
      const native = await nativeExplorerConsole("totient_plot", [typed]);
      assert.equal(native.status, 2, `nt-explore takes ${typed}`);
      // Its message, less the program's name where it leads it as "name: ", as the panel
      // shows the module's.
      const said = native.err.toString("utf8").split("\n")[0]
        .replace(/^nt-explore: /, "").replace(/^[a-z_]+: /, "") + ".";
      await retype(page, "totient_plot", typed);
      const refused = await panelState(page, "totient_plot");
      assert.equal(refused.invalid, "true", `${typed.slice(0, 12)} is taken`);
      assert.ok(refused.problem.startsWith(said),
                `${typed.slice(0, 12)}: "${refused.problem}", nt-explore says "${said}"`);
    }
  } finally {
    await page.close();
  }
});

// Each address that asks for what cannot be shown says so at the top of the page or of the
// panel, as an alert, and shows page 1 or the last page, saying which. totient_plot 1000 has
// two pages.
test("an address with an unknown program, a page out of range or refused numbers says so",
     { skip: !hasTotients }, async () => {
  const cases = [
    { address: "?explore=no_such_program", top: /not on this page: "no_such_program"/ },
    { address: "#no_such_program", top: /not on this page: "no_such_program"/ },
    { address: "?explore=totient_plot&numbers=1000&page=-1", shown: 1, panel: /page -1.*page 1/ },
    { address: "?explore=totient_plot&numbers=1000&page=0", shown: 1, panel: /page 0.*page 1/ },
    { address: "?explore=totient_plot&numbers=1000&page=two", shown: 1,
      panel: /"two", which is not a page number: page 1/ },
    { address: "?explore=totient_plot&numbers=1000&page=5", shown: 2,
      panel: /page 5, past the last .*page 2, is shown/ },
    { address: `?explore=totient_plot&numbers=1000&page=${"9".repeat(40)}`, shown: 2,
      panel: /past the last .*page 2, is shown/ },
    { address: "?explore=totient_plot&numbers=1000&page=2", shown: 2, panel: null },
    { address: "?explore=totient_plot&numbers=-0", shown: 0, panel: /numbers in the address are refused/ },
  ];
  for (const { address, top, shown, panel } of cases) {
    const page = await suite.openSuite({ fragment: address });
    try {
      if (top) {
        await page.waitForFunction(() => !document.getElementById("address-problem").hidden,
                                   { polling: 20, timeout: 5000 });
        const said = await page.$eval("#address-problem", (e) => ({
          text: e.textContent, role: e.getAttribute("role") }));
        assert.equal(said.role, "alert", address);
        assert.match(said.text, top, address);
        continue;
      }
      await page.waitForFunction(() => window.__record.explored.length > 0 ||
        document.querySelector("#explore-totient_plot .problem").textContent !== "",
                                 { polling: 20 });
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
      const state = await page.evaluate(() => {
        const alert = document.querySelector("#explore-totient_plot .address-problem");
        return { hidden: alert.hidden, role: alert.getAttribute("role"), text: alert.textContent,
                 pages: window.__record.explored.map((e) => e.page),
                 top: document.getElementById("address-problem").hidden };
      });
      assert.deepEqual(state.pages, shown === 0 ? [] : [shown], address);
      assert.equal(state.top, true, `${address}: the page's own alert is shown`);
      if (panel === null) {
        assert.equal(state.hidden, true, `${address}: "${state.text}"`);
      } else {
        assert.equal(state.role, "alert");
        assert.equal(state.hidden, false, `${address}: nothing said`);
        assert.match(state.text, panel, address);
      }
    } finally {
      await page.close();
    }
  }
});

// The module keeps the page that any panel drew last; each panel turns from the page it shows.
test("a panel's Next page counts from its own page, not from another panel's",
     { skip: !hasTotients || !programs.some((p) => p.name === "matrix_powers") }, async () => {
  const page = await openCase("matrix_powers", "12 9");
  // Each control pressed from the keyboard: a click aims at where the control stood a moment
  // before, and on a busy machine the panel drawn just before can still move it (a click on
  // matrix_powers' Next page was lost so, once in a few runs on 2 cores).
  const press = async (selector) => {
    await page.focus(selector);
    await page.keyboard.press("Enter");
  };
  try {
    await press("#explore-totient_plot summary");
    await page.waitForFunction(() => window.__record.explored.at(-1).program === "totient_plot",
                               { polling: 20 });
    // totient_plot's panel at its page 2, drawn last.
    await press("#explore-totient_plot .pages button:last-child");
    await page.waitForFunction(() => window.__record.explored.at(-1).page === 2, { polling: 20 });
    await press("#explore-matrix_powers .pages button:last-child");
    await page.waitForFunction(() => window.__record.explored.at(-1).program === "matrix_powers",
                               { polling: 20 });
    assert.deepEqual((await explored(page)).map((e) => [e.program, e.page]),
                     [["matrix_powers", 1], ["totient_plot", 1], ["totient_plot", 2],
                      ["matrix_powers", 2]]);
  } finally {
    await page.close();
  }
});
