// What the page knows of each program, read from the site: programs.json (made from the program
// table: name, kind, cycle, one-line description, about file, pictures, page file), the about
// file (programs/<name>/about.md, which the README shows too) and the page file
// (programs/<name>/page.json, the texts and tables of its pages over its data: page_texts.js).
// The texts are English, shown in the page's language: the build puts each title, paragraph and
// page text of an about file (as parseAbout reads them), each description and each picture's text
// in the catalogs' template (cmake/page_texts_pot.py), and the page shows their translations.
import { translated } from "./language.js";
import { fetchJson, fetchText } from "./loader.js";

// An about file: "# title", then paragraphs (the first the caption, the rest the worked reading),
// then for a window program a "## Page N" section of text for each page.
export function parseAbout(text) {
  const about = { title: "", paragraphs: [], pages: [] };
  for (const block of text.split(/\n\s*\n/)) {
    const lines = block.trim().split("\n");
    if (lines[0].startsWith("# ")) {
      about.title = lines.shift().slice(2);
    } else if (lines[0].startsWith("## ")) {
      lines.shift();
      about.pages.push("");
    }
    const joined = lines.join(" ").trim();
    if (joined === "") {
      continue;
    }
    if (about.pages.length > 0) {
      const last = about.pages.length - 1;
      about.pages[last] = (about.pages[last] + " " + joined).trim();
    } else {
      about.paragraphs.push(joined);
    }
  }
  return about;
}

// The programs, each with its title, caption, worked reading, pages' texts, count of waits and
// page file (an empty one for a program that has none).
export async function loadPrograms() {
  const programs = await fetchJson("programs.json");
  await Promise.all(programs.map(async (program) => {
    const [aboutText, page] = await Promise.all([
      fetchText(program.about), program.page ? fetchJson(program.page) : Promise.resolve({})]);
    const about = parseAbout(aboutText);
    program.title = translated(about.title);
    program.caption = translated(about.paragraphs[0] || "");
    program.reading = about.paragraphs.slice(1).map(translated);
    program.pages = about.pages.map(translated);
    program.line = translated(program.line);
    program.pictures = program.pictures.map((picture) => ({ ...picture,
                                                            alt: translated(picture.alt) }));
    program.waits = [...program.cycle].filter((c) => c === "w").length;
    program.page = page;
  }));
  return programs;
}
