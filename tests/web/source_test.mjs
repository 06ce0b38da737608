// The web page's own files (web/) know no program: every program's values come from its module's
// data and its texts from its own folder (about.md, page.json), so that the files of web/ name no
// program and do none of the programs' arithmetic, and the page's size is only the programs'
// (page_size.json, page_size.css). A plain search of the files, without a browser or a build.
//
//   node --test tests/web/source_test.mjs          (bash scripts/test-web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const WEB = path.join(ROOT, "web");
const files = fs.readdirSync(WEB, { recursive: true })
  .filter((file) => fs.statSync(path.join(WEB, file)).isFile())
  .map((file) => ({ file, text: fs.readFileSync(path.join(WEB, file), "utf8") }));
const scripts = files.filter(({ file }) => file.endsWith(".js"));

// The programs of the program table, whose names stand in its first column.
const names = fs.readFileSync(path.join(ROOT, "CMakeLists.txt"), "utf8")
  .match(/DEMOS_PROGRAM_TABLE[\s\S]*?\n\)/)[0]
  .split("\n").map((line) => line.match(/^\s*"?([a-z_]+)[\s|;"]/)?.[1])
  .filter((name) => name && fs.existsSync(path.join(ROOT, "programs", name)));

// Where the page once did a program's arithmetic or laid out its page: φ, residues and pairs,
// powers of a matrix, positions on the page, and the page's size as a number.
const ARITHMETIC = [
  [/φ|\bphi\b|totient|sieve/i, "φ"],
  [/\S\s*%\s*\S/, "a remainder (%)"],
  [/\bmod\b|\bgcd\b|\bpairs?\b/i, "residues or pairs"],
  [/\bpowers?\b|\bexponent|\bmatri(x|ces)\b/i, "powers of a matrix"],
  [/per row|to a row|\bx_scale\b|\by_scale\b/i, "a layout of the page"],
  [/\b(800|600)\b/, "the page's size"],
];

test("the program table is read", () => {
  assert.ok(names.length >= 6, `only ${names.join(", ")}`);
});

test("no file of web/ names a program", () => {
  const named = files.flatMap(({ file, text }) => names
    .filter((name) => new RegExp(`\\b${name}\\b`).test(text)).map((name) => `${file}: ${name}`));
  assert.deepEqual(named, []);
});

test("no script of web/ does a program's arithmetic or lays out its page", () => {
  const found = scripts.flatMap(({ file, text }) => text.split("\n").flatMap((line, i) =>
    ARITHMETIC.filter(([pattern]) => pattern.test(line))
      .map(([, what]) => `${file}:${i + 1}: ${what}: ${line.trim()}`)));
  assert.deepEqual(found, []);
});

test("the style sheet takes the page's size from page_size.css", () => {
  const css = files.find(({ file }) => file === "suite.css").text;
  assert.doesNotMatch(css, /\b(800|600)px\b|4 \/ 3/);
  assert.match(css, /var\(--page-width\)/);
  assert.match(files.find(({ file }) => file === "index.html").text, /href="page_size\.css"/);
});
