// A program's page texts, from its page.json (programs/<name>/page.json, copied into the site as
// pages/<name>.json) and the data of the page drawn (the JSON its module gives: the program's
// page_data, documented at the top of programs/<name>/data.h). Nothing here knows a program: a
// page.json holds its texts as templates over the data's fields, and this module fills them in.
//
// A page.json is an object of texts and tables; "pages", if there, is a list of objects whose
// fields replace those above for page 1, 2, ... (the last one for every later page):
//   "caption"   the caption of the explorer's drawing (for a console program: what follows the
//               page's own caption of the output)
//   "text"      the text alternative of the explorer's drawing
//   "tables"    the tables of the page's data, for the explorer and for a run (see data_tables.js)
//   "explore"   the "Try other numbers" panel's own words, for every page:
//     "ranges"        what numbers the panel takes, in words
//     "fields"        its fields, one for each part of the numbers (explorer_fields.js)
//     "starts"        [{"name", "numbers"}, ...]: named starting points
//     "said"          what the live region says of the drawing once typing pauses (the caption
//                     when not given)
//     "notes"         texts shown as notes on the numbers, each dropped when it fills to nothing
//     "module_notes"  false to leave out the module's own notes (they are shown after those
//                     above otherwise)
//
// A text is one of
//   "a string with {fields}"              {page}, {items.last.n}, {scale|fixed:2}: below
//   [text, text, ...]                     the texts one after the other
//   {"if": "field", "then": text, "else": text}
//                                         then where the field holds something (true, a number
//                                         other than 0, a text or list that is not empty), else
//                                         else (or nothing)
// A field is a path of names and steps with dots: a name looked up in the innermost scope that
// has it (a table's row, then the table's item, then the page's data), then steps: a name, a
// number (from 0), "length", "first", "last", or a filter "list[name]" ("list[!name]"), the
// items of the list whose field name holds something (holds nothing). "#" is the place of the
// row or column being filled, from 1. After "|" a format: fixed:D (D decimals), precision:P (P
// significant digits), join:SEPARATOR, tuple ("(a, b)" of a list), sentence (a capital first,
// a full stop last), superscript (the digits of a number raised: 12 as ¹²), product (a list of
// [base, raised] as "2³ × 3 × 5": the raised number left out where it is 1), and (a list as
// "a, b and c").
//
// Each string of a text is an English text that the catalogs translate (its fields kept as they
// are): the page shows its translation in the page's language, then fills the fields, and writes
// the numbers that fixed and precision format with the language's decimal sign.
import { decimal, phrase, translated } from "./language.js";

const RAISED = "⁰¹²³⁴⁵⁶⁷⁸⁹";
function superscript(value) {
  return String(value).replace(/[0-9]/g, (digit) => RAISED[Number(digit)]).replace("-", "⁻");
}

function product(value) {
  return value.map((factor) => Array.isArray(factor)
    ? String(factor[0]) + (factor[1] === 1 ? "" : superscript(factor[1])) : String(factor))
    .join(" × ");
}

function andList(value) {
  const texts = value.map(String);
  return texts.length < 2 ? texts.join("")
    : phrase("andLast", texts.slice(0, -1).join(", "), texts[texts.length - 1]);
}

const FIELD = /\{([^{}|]+)(?:\|([^{}]*))?\}/g;
const STEP = /^([^[\]]+)(?:\[(!?)([^[\]]+)\])?$/;

export function holds(value) {
  if (Array.isArray(value) || typeof value === "string") {
    return value.length > 0;
  }
  return Boolean(value);
}

function step(value, name) {
  if (value === null || value === undefined) {
    return undefined;
  }
  if (Array.isArray(value)) {
    if (name === "length") {
      return value.length;
    }
    if (name === "first" || name === "last") {
      return value[name === "first" ? 0 : value.length - 1];
    }
  }
  return typeof value === "object" ? value[name] : undefined;
}

function filtered(value, negated, name) {
  if (!Array.isArray(value)) {
    return undefined;
  }
  return value.filter((item) => holds(step(item, name)) !== (negated === "!"));
}

// A path's steps, read once for each path a page file uses: its first name, then each step's
// name and filter. null for a path none of whose steps can be read.
const compiledPaths = new Map();
function compiledPath(path) {
  let steps = compiledPaths.get(path);
  if (steps === undefined) {
    steps = [];
    for (const text of path.trim().split(".")) {
      const [, name, negated, filter] = text.match(STEP) ?? [];
      steps.push(name === undefined ? null : { name, negated, filter });
    }
    compiledPaths.set(path, steps);
  }
  return steps;
}

// The value at path, looked up in scopes, the innermost first.
export function lookup(path, scopes) {
  const steps = compiledPath(path);
  let value;
  for (let i = 0; i < steps.length; i++) {
    const at = steps[i];
    if (at === null) {
      value = undefined;
      continue;
    }
    if (i === 0) {
      const scope = scopes.find((s) => s !== null && typeof s === "object" && at.name in s);
      value = scope?.[at.name];
    } else {
      value = step(value, at.name);
    }
    if (at.filter !== undefined) {
      value = filtered(value, at.negated, at.filter);
    }
  }
  return value;
}

function formatted(value, format = "") {
  const [kind, argument = ""] = format.split(/:(.*)/s);
  if (value === undefined || value === null) {
    return "";
  }
  switch (kind.trim()) {
    case "fixed": {
      const digits = Number(argument);
      return decimal(value, { minimumFractionDigits: digits, maximumFractionDigits: digits });
    }
    case "precision": {
      const digits = Number(argument);
      return decimal(value, { minimumSignificantDigits: digits, maximumSignificantDigits: digits });
    }
    case "join": return Array.isArray(value) ? value.join(argument) : String(value);
    case "superscript": return superscript(value);
    case "product": return Array.isArray(value) ? product(value) : String(value);
    case "and": return Array.isArray(value) ? andList(value) : String(value);
    case "tuple": return Array.isArray(value) ? `(${value.join(", ")})` : String(value);
    case "sentence": {
      const text = String(value);
      return text.charAt(0).toUpperCase() + text.slice(1) + ".";
    }
    default: return Array.isArray(value) ? value.join(", ") : String(value);
  }
}

// A translated string read once into its pieces: the words between its fields as they are, and
// each field's path and format.
const compiledTexts = new Map();
function compiledText(text) {
  let pieces = compiledTexts.get(text);
  if (pieces === undefined) {
    pieces = [];
    let end = 0;
    for (const match of text.matchAll(FIELD)) {
      pieces.push(text.slice(end, match.index), { path: match[1], format: match[2] });
      end = match.index + match[0].length;
    }
    pieces.push(text.slice(end));
    compiledTexts.set(text, pieces);
  }
  return pieces;
}

// The text, its fields filled from scopes (the innermost first).
export function fill(text, scopes) {
  if (text === undefined || text === null) {
    return "";
  }
  if (Array.isArray(text)) {
    return text.map((part) => fill(part, scopes)).join("");
  }
  if (typeof text === "object") {
    return fill(holds(lookup(text.if ?? "", scopes)) ? text.then : text.else, scopes);
  }
  let filledText = "";
  for (const piece of compiledText(translated(String(text)))) {
    filledText += typeof piece === "string" ? piece
      : formatted(lookup(piece.path, scopes), piece.format);
  }
  return filledText;
}

// The texts and tables of page `page` (from 1) of a page.json.
export function pagePlan(plan, page) {
  const pages = plan?.pages ?? [];
  const own = pages.length === 0 ? {} : pages[Math.min(Math.max(page, 1), pages.length) - 1];
  return { ...plan, ...own, pages: undefined };
}
