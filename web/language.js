// The page's language: English, the language its texts are written in, or one of the catalogs'
// (po/<language>.po, which the build writes into the site as locale/<language>.json, and lists
// with each language's own name in locale/languages.json). Chosen, in this order, by the address
// (?lang=fr), by the learner's last choice (kept in localStorage), and by the browser's languages
// (the first of navigator.languages that the page has); English otherwise. The switch
// (languageSwitch) reloads the page in the other language, the choice in its address and kept.
//
// phrase(name, ...) is a text of the phrase table (phrases.js) in the page's language, its
// placeholders {0}, {1}, ... filled; translated(english) is any English text of the page (an
// about file's, a page file's) in the page's language, or the text itself where the catalog has
// none.
import { fetchJson } from "./loader.js";
import { PHRASES } from "./phrases.js";

export const SOURCE_LANGUAGE = "en";
const STORED = "lang";

let chosen = SOURCE_LANGUAGE;
let catalog = {};
let names = { [SOURCE_LANGUAGE]: PHRASES.language };

// The language of a tag such as "fr-FR": its first subtag, in lower case.
function primary(tag) {
  return String(tag ?? "").split("-")[0].toLowerCase();
}

// The page's language among those it has (available, English first): the one asked for in the
// address, else the one stored, else the first of the browser's that it has, else English.
export function chooseLanguage(available, asked, stored, preferred) {
  for (const tag of [asked, stored]) {
    if (available.includes(primary(tag))) {
      return primary(tag);
    }
  }
  for (const tag of preferred ?? []) {
    if (available.includes(primary(tag))) {
      return primary(tag);
    }
  }
  return SOURCE_LANGUAGE;
}

function storedLanguage() {
  try {
    return localStorage.getItem(STORED);
  } catch {
    return null;
  }
}

function storeLanguage(language) {
  try {
    localStorage.setItem(STORED, language);
  } catch {
    // A browser that keeps nothing still has the address.
  }
}

// Reads which languages the site has, chooses the page's, and loads its catalog; the html
// element is given its lang. A site without catalogs, or one that fails to load, stays English.
export async function loadLanguage() {
  try {
    names = { [SOURCE_LANGUAGE]: PHRASES.language, ...await fetchJson("locale/languages.json") };
  } catch (error) {
    console.debug("no languages: " + error.message);
  }
  const asked = new URL(location.href).searchParams.get(STORED);
  const language = chooseLanguage(Object.keys(names), asked, storedLanguage(),
                                  navigator.languages);
  if (asked !== null && primary(asked) === language) {
    storeLanguage(language);
  }
  if (language !== SOURCE_LANGUAGE) {
    try {
      catalog = await fetchJson(`locale/${language}.json`);
      chosen = language;
    } catch (error) {
      console.debug("no catalog: " + error.message);
    }
  }
  document.documentElement.lang = chosen;
  return chosen;
}

export function pageLanguage() {
  return chosen;
}

// The catalog's translations, for the live explorer's module.
export function translations() {
  return catalog;
}

export function translated(english) {
  return Object.hasOwn(catalog, english) ? catalog[english] : english;
}

// text with each placeholder {i} replaced by the i-th value, as nt-explore's format() does: a
// brace that is no placeholder of a value given stays as it is.
export function filled(text, values) {
  return text.replace(/\{([0-9]+)\}/g, (whole, i) => (Number(i) < values.length
    ? String(values[Number(i)]) : whole));
}

export function phrase(name, ...values) {
  if (!Object.hasOwn(PHRASES, name)) {
    throw new Error("no phrase " + name);
  }
  return filled(translated(PHRASES[name]), values);
}

// What a progress bar says as a module's bytes come: those received, and in all when known
// (total 0 otherwise), in KiB.
export function loadedBytes(received, total) {
  const kib = (bytes) => String(Math.round(bytes / 1024));
  return total > 0 ? phrase("loadedKiBOf", kib(received), kib(total))
    : phrase("loadedKiB", kib(received));
}

// The phrase as parts to append: its text, with each placeholder {i} replaced by the i-th node
// (an element to show inside the text).
export function phraseParts(name, ...nodes) {
  return translated(PHRASES[name]).split(/(\{[0-9]+\})/).map((part) => {
    const placeholder = part.match(/^\{([0-9]+)\}$/);
    return placeholder && Number(placeholder[1]) < nodes.length ? nodes[Number(placeholder[1])]
      : part;
  }).filter((part) => part !== "");
}

// A number as the page's language writes it (a decimal comma in French), digits ungrouped as the
// programs write them; options are Intl.NumberFormat's (fraction or significant digits).
// One formatter for each language and options: making one costs far more than using it.
const formatters = new Map();
export function decimal(value, options = {}) {
  const key = JSON.stringify([chosen, options]);
  let formatter = formatters.get(key);
  if (formatter === undefined) {
    formatter = new Intl.NumberFormat(chosen, { useGrouping: false, ...options });
    formatters.set(key, formatter);
  }
  return formatter.format(Number(value));
}

// The links that turn the page into each language, the page's own marked current: each in its
// own language, to the same address with ?lang= set, the choice kept.
export function languageSwitch() {
  const nav = document.createElement("nav");
  nav.className = "languages chrome";
  nav.setAttribute("aria-label", phrase("languageSwitch"));
  for (const [language, name] of Object.entries(names)) {
    const link = document.createElement("a");
    link.lang = language;
    link.hreflang = language;
    link.textContent = name;
    const address = new URL(location.href);
    address.searchParams.set(STORED, language);
    link.href = address.href;
    if (language === chosen) {
      link.setAttribute("aria-current", "true");
    }
    link.addEventListener("click", (event) => {
      event.preventDefault();
      storeLanguage(language);
      // The address as it stands now (the explorer keeps its case in it), in that language.
      const now = new URL(location.href);
      now.searchParams.set(STORED, language);
      location.assign(now.href);
    });
    nav.append(link);
  }
  return nav;
}
