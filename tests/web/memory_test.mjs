// What the page keeps as learners use it: the renderer's resident memory, after forced
// collections, may grow by a bounded amount only, over many runs of residue_diagram (the program
// with the largest module) and over many redraws of totient_plot's panel (its largest page). Each
// figure is measured after a warm-up, in a browser of its own with the one tab, so that what the
// first runs and redraws set up once (the compiled code, the font, the caches of the page) is not
// counted; it is a bound on memory, not a timing.
//
//   node --test tests/web/memory_test.mjs          (bash scripts/test-web.sh)
// needs build/web/site and the native release build, as the other browser tests do.
import { test } from "node:test";
import assert from "node:assert/strict";
import { programs, runToEnd, startSuite, tabKiB } from "./harness.mjs";

const RUNS = 60;
const RUNS_GROWTH_MIB = 30;
const REDRAWS = 1000;
const REDRAWS_GROWTH_MIB = 20;
const WARM_UP = 5;

const has = (name) => programs.some((program) => program.name === name);

// The renderer's resident memory in MiB once everything the page no longer holds is collected.
async function settledMiB(browser, page) {
  const session = await page.createCDPSession();
  for (let i = 0; i < 3; i++) {
    await page.evaluate(() => gc());
    await session.send("HeapProfiler.collectGarbage");
  }
  await session.detach();
  await new Promise((resolve) => setTimeout(resolve, 200));
  return tabKiB(browser) / 1024;
}

async function measured(body) {
  const suite = await startSuite(["--js-flags=--expose-gc"]);
  try {
    const page = await suite.openSuite();
    // The pages are not read back, so that the test's own record holds nothing of them.
    await page.evaluate(() => {
      window.__keepPages = false;
    });
    return await body(suite, page);
  } finally {
    await suite.close();
  }
}

test(`${RUNS} runs of residue_diagram grow the renderer by less than ${RUNS_GROWTH_MIB} MiB`,
     { skip: !has("residue_diagram") }, async (t) => {
  const growth = await measured(async (suite, page) => {
    for (let run = 0; run < WARM_UP; run++) {
      await runToEnd(page, "residue_diagram");
    }
    const before = await settledMiB(suite.browser, page);
    for (let run = 0; run < RUNS; run++) {
      await runToEnd(page, "residue_diagram");
    }
    return (await settledMiB(suite.browser, page)) - before;
  });
  t.diagnostic(`grown by ${growth.toFixed(1)} MiB`);
  assert.ok(growth < RUNS_GROWTH_MIB, `${RUNS} runs grew the renderer by ${growth.toFixed(1)} MiB`);
});

test(`${REDRAWS} redraws of totient_plot's panel grow the renderer by less than ` +
     `${REDRAWS_GROWTH_MIB} MiB`, { skip: !has("totient_plot") }, async (t) => {
  const growth = await measured(async (suite, page) => {
    const field = "explore-totient_plot-field-1";
    // Its largest numbers in turn, each redraw in a frame of its own, as typing would.
    const redraw = (count) => page.evaluate(async (id, times) => {
      const input = document.getElementById(id);
      for (let i = 0; i < times; i++) {
        input.value = i % 2 === 0 ? "999" : "1000";
        input.dispatchEvent(new Event("input"));
        window.__record.explored = [];
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }, field, count);
    await page.click("#explore-totient_plot > summary");
    await page.waitForFunction(() => window.__record.explored.length > 0, { polling: 20 });
    await redraw(50);
    const before = await settledMiB(suite.browser, page);
    await redraw(REDRAWS);
    return (await settledMiB(suite.browser, page)) - before;
  });
  t.diagnostic(`grown by ${growth.toFixed(1)} MiB`);
  assert.ok(growth < REDRAWS_GROWTH_MIB,
            `${REDRAWS} redraws grew the renderer by ${growth.toFixed(1)} MiB`);
});
