// The page in the learner's language, in headless Chromium: a browser whose languages are French
// (navigator.languages ["fr-FR", "fr"]) opens the page in French, every text from the catalog
// (the site's locale/fr.json, made from po/fr.po) and none left in English; the programs' own
// output stays French, marked so, with no English reading; the live explorer answers in French,
// and what an address asks for and cannot be shown is said in French; axe-core finds no
// violation in French. The switch turns the page into English, the choice held
// in the address (?lang=) and kept for the next visit; an English browser asked for ?lang=fr
// gets French. A picture is read in French: its reading's tools and what is said of a dot.
//
//   node --test tests/web/language_test.mjs        (bash scripts/test-web.sh)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  axeViolations, pointAt, programs, settle, SITE_DIR, startSuite, totientDot,
} from "./harness.mjs";

const FRENCH = JSON.parse(fs.readFileSync(path.join(SITE_DIR, "locale/fr.json"), "utf8"));
const consoleProgram = programs.find((p) => p.kind === "console");
const windowProgram = programs.find((p) => p.kind === "window");
// The cases that run a console program and a window program, which a run of one program lacks.
const bothKinds = { skip: !consoleProgram || !windowProgram };


async function waitsSeen(page, count) {
  await page.waitForFunction((n) => window.__record.events.filter((e) => e.type === "wait")
    .length >= n, { polling: 20 }, count);
  await settle(page);
}

// The texts shown as French (their nearest lang is fr) that are an English text of the catalog
// word for word, although the catalog translates it otherwise: a text the page failed to
// translate, or English that is not marked lang="en".
async function englishLeft(page) {
  const english = Object.keys(FRENCH).filter((text) => FRENCH[text] !== text);
  return page.evaluate((texts) => {
    const untranslated = new Set(texts);
    const found = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (untranslated.has(text) && node.parentElement.closest("[hidden]") === null &&
          node.parentElement.closest("[lang]").lang === "fr") {
        found.push(text);
      }
    }
    for (const element of document.querySelectorAll("[aria-label], [alt]")) {
      for (const text of [element.getAttribute("aria-label"), element.getAttribute("alt")]) {
        if (untranslated.has(text) && element.closest("[lang]").lang === "fr") {
          found.push(text);
        }
      }
    }
    return found;
  }, english);
}

describe("a French-speaking browser", () => {
  let suite;
  before(async () => {
    suite = await startSuite(["--lang=fr", "--accept-lang=fr-FR,fr"]);
  });
  after(async () => {
    await suite?.close();
  });

  test("opens the page in French, the programs' output marked French, axe clean", bothKinds, async () => {
    const page = await suite.openSuite();
    try {
      const opened = await page.evaluate(() => ({
        languages: navigator.languages, lang: document.documentElement.lang,
        title: document.title, heading: document.querySelector("h1").textContent,
        current: document.querySelector("nav.languages [aria-current]")?.textContent,
        links: [...document.querySelectorAll("nav.languages a")].map((a) => [a.lang,
                                                                            a.textContent]),
      }));
      assert.deepEqual(opened.languages, ["fr-FR", "fr"]);
      assert.equal(opened.lang, "fr");
      assert.equal(opened.title, "Démonstrations d’arithmétique");
      assert.equal(opened.heading, "Démonstrations d’arithmétique");
      assert.equal(opened.current, "Français");
      assert.deepEqual(opened.links, [["en", "English"], ["fr", "Français"]]);
      assert.equal(await page.$eval(`button[data-program="${consoleProgram.name}"]`,
                                    (e) => e.textContent), `Lancer ${consoleProgram.name}`);
      const problems = await axeViolations(page, "the list");

      // A console program: its output French, its status French, no English reading.
      await page.click(`button[data-program="${consoleProgram.name}"]`);
      await waitsSeen(page, 1);
      const run = await page.evaluate(() => ({
        status: document.getElementById("status").textContent,
        terminal: document.getElementById("terminal").lang,
        reading: document.getElementById("english").hidden,
        enter: document.getElementById("enter").textContent,
      }));
      assert.match(run.status, /^Attente 1 sur 1\u00a0: tapez un caractère/);
      assert.equal(run.terminal, "fr");
      assert.equal(run.reading, true, "an English reading is offered on the French page");
      assert.equal(run.enter, "Envoyer Entrée");
      problems.push(...await axeViolations(page, "a console program's wait"));

      // A window program: its page's text and tables in French.
      await page.click(`button[data-program="${windowProgram.name}"]`);
      await waitsSeen(page, 2);
      const window = await page.evaluate(() => ({
        heading: document.getElementById("page-text-heading").textContent,
        label: document.querySelector("#window canvas").getAttribute("aria-label"),
        output: document.getElementById("output").lang,
      }));
      assert.match(window.heading, /^Page 1 sur \d+\u00a0: ce qu’elle montre$/);
      assert.match(window.label, /, page 1 sur \d+$/);
      assert.equal(window.output, "fr");
      problems.push(...await axeViolations(page, "a window program's wait"));

      // The live explorer refuses and notes in French, from the same catalog.
      const panel = `#explore-${consoleProgram.name}`;
      await page.$eval(panel, (e) => { e.open = true; });
      await page.waitForFunction((p) => document.querySelector(`${p} figcaption`).textContent,
                                 { polling: 20 }, panel);
      const own = await page.$eval(`${panel} input`, (e) => e.value);
      assert.match(await page.$eval(`${panel} figcaption`, (e) => e.textContent),
                   new RegExp(`^Ce qu’affiche ${consoleProgram.name} pour ${own}, en français`));
      // The ranges in words, from the program's page file, in French.
      const pageFile = JSON.parse(fs.readFileSync(path.join(SITE_DIR, consoleProgram.page), "utf8"));
      assert.equal(await page.$eval(`${panel} .ranges`, (e) => e.textContent),
                   FRENCH[pageFile.explore.ranges]);
      // The page's own refusal of a text far too long to be numbers.
      await page.$eval(`${panel} input`, (e) => {
        e.value = "1".repeat(2001);
        e.dispatchEvent(new Event("input"));
      });
      assert.equal(await page.$eval(`${panel} .problem`, (e) => e.textContent),
                   FRENCH["{0} The drawing below is still that of {1}."]
                     .replace("{0}", FRENCH["That is too long for numbers of this program: " +
                                            "write at most {0} characters."].replace("{0}", 2000))
                     .replace("{1}", own));
      // A refusal of the module's own, in French.
      await page.$eval(`${panel} input`, (e) => {
        e.value = "1";
        e.dispatchEvent(new Event("input"));
      });
      assert.doesNotMatch(await page.$eval(`${panel} .problem`, (e) => e.textContent),
                          /\b(takes|must|not|the)\b/);
      problems.push(...await axeViolations(page, "an explorer's panel"));
      assert.deepEqual(await englishLeft(page), []);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });

  test("reads totient_plot's picture in French", {
    skip: !programs.some((p) => p.name === "totient_plot") }, async () => {
    const page = await suite.openSuite({ viewport: { width: 1280, height: 1000 },
                                         fragment: "#totient_plot" });
    try {
      await page.waitForSelector("#window .reading-tools:not([hidden])");
      await settle(page);
      const tools = await page.$eval("#window .reading-tools", (e) => ({
        name: e.querySelector(".reading-name").textContent,
        buttons: [...e.querySelectorAll(".reading-buttons button:not([hidden])")]
          .map((b) => b.textContent),
      }));
      assert.equal(tools.name, "Lire les points un à un\u00a0: n de 1 à 100");
      assert.deepEqual(tools.buttons, ["Lire les valeurs", "Son"]);
      assert.equal(await pointAt(page, "#window", totientDot(37)),
                   "n = 37, φ(37) = 36, 37 est premier");
      assert.deepEqual(await englishLeft(page), []);
    } finally {
      await page.close();
    }
  });

  test("what the address asks for and cannot be shown is said in French", async () => {
    const cases = [
      { fragment: "?explore=no_such_program", place: "#address-problem",
        said: FRENCH["The address names a program that is not on this page: \"{0}\". " +
                     "The programs are {1}."].replace("{0}", "no_such_program")
          .replace("{1}", JSON.parse(fs.readFileSync(path.join(SITE_DIR, "programs.json"), "utf8"))
            .map((p) => p.name).join(", ")) },
      { fragment: `?explore=${windowProgram.name}&page=0`,
        place: `#explore-${windowProgram.name} .address-problem`,
        said: FRENCH["The address asks for page {0}; pages start at 1: page 1 is shown."]
          .replace("{0}", "0") },
    ];
    for (const { fragment, place, said } of cases) {
      const page = await suite.openSuite({ fragment });
      try {
        await page.waitForFunction((p) => document.querySelector(p)?.hidden === false,
                                   { polling: 20 }, place);
        assert.equal(await page.$eval(place, (e) => e.textContent), said, fragment);
      } finally {
        await page.close();
      }
    }
  });

  test("the switch turns the page into English, held in the address and kept", bothKinds, async () => {
    const page = await suite.openSuite();
    try {
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }),
                         page.click('nav.languages a[lang="en"]')]);
      await page.waitForSelector("#programs button");
      const english = await page.evaluate(() => ({
        lang: document.documentElement.lang, search: location.search,
        heading: document.querySelector("h1").textContent,
        stored: localStorage.getItem("lang"),
      }));
      assert.deepEqual(english, { lang: "en", search: "?lang=en",
                                  heading: "Number theory demonstrations", stored: "en" });
      // The English page keeps the programs' French marked French, and offers their reading.
      await page.click(`button[data-program="${consoleProgram.name}"]`);
      await waitsSeen(page, 1);
      assert.deepEqual(await page.evaluate(() => [document.getElementById("terminal").lang,
                                                  document.getElementById("english").hidden]),
                       ["fr", false]);
      // The next visit, its address without ?lang=, is English although the browser is French.
      await page.goto(suite.origin + "/", { waitUntil: "load" });
      await page.waitForSelector("#programs button");
      assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }),
                         page.click('nav.languages a[lang="fr"]')]);
      await page.waitForSelector("#programs button");
      assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
                                                  location.search]), ["fr", "?lang=fr"]);
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });
});

test("an English browser given ?lang=fr opens the page in French, an explorer's case kept",
     async () => {
  const suite = await startSuite();
  try {
    const page = await suite.openSuite({
      fragment: `?lang=fr&explore=${windowProgram.name}` });
    const shown = await page.evaluate(() => [navigator.languages[0],
                                             document.documentElement.lang]);
    assert.deepEqual(shown, ["en-US", "fr"]);
    const panel = `#explore-${windowProgram.name}`;
    await page.waitForFunction((p) => document.querySelector(`${p} figcaption`).textContent !== "",
                               { polling: 20 }, panel);
    await page.waitForFunction(() => new URLSearchParams(location.search).has("numbers"),
                               { polling: 50 });
    const query = await page.evaluate(() => Object.fromEntries(new URLSearchParams(location.search)));
    assert.equal(query.lang, "fr");
    assert.equal(query.explore, windowProgram.name);
    assert.equal(await page.$eval(`${panel} summary`, (e) => e.textContent),
                 FRENCH["Try other numbers"]);
    await page.close();
  } finally {
    await suite.close();
  }
});
