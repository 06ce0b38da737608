// The suite page's shell: lists the programs of programs.json, each with its title, caption,
// worked reading and pictures (program_texts.js), a button that runs it (run.js) and its "Try
// other numbers" panel (explorer.js); a fragment (#NAME) runs that program as the page opens, and
// an explorer's address (?explore=NAME&...) opens that panel. Once loaded, the site is kept for
// use offline by the service worker (service_worker.js). In the embed mode (?embed=NAME, embed.js)
// the page lists that program alone, without the rest of the page. Every text is in the page's
// language (language.js), chosen before anything is shown, with the switch to the others at the
// top.
import { codeName, element, paragraph } from "./dom.js";
import { isEmbedded, startEmbedMode } from "./embed.js";
import { announce } from "./events.js";
import { exploreFromAddress, explorerPanel } from "./explorer.js";
import { caseInAddress, embeddedProgram } from "./explorer_address.js";
import { fetchExplorer } from "./explorer_module.js";
import { languageSwitch, loadLanguage, phrase, phraseParts } from "./language.js";
import { loadFactory, pageSize } from "./loader.js";
import { loadPrograms } from "./program_texts.js";
import { isRunning, nameControls, startRun } from "./run.js";

const list = document.getElementById("programs");

function pictures(program) {
  const shown = element("div", { className: "pictures" });
  for (const picture of program.pictures) {
    // A quarter of the page's size each way, scaled to the width there is by the style sheet.
    shown.append(element("img", { src: picture.file, alt: picture.alt }));
  }
  return shown;
}

function programItem(program) {
  const item = element("li", { id: program.name });
  const heading = element("h3", {}, program.title + " ", codeName(program.name));
  const line = element("p", {
    className: "line",
    textContent: phrase(program.kind === "console" ? "consoleLine" : "windowLine", program.line),
  });
  item.append(heading, line, paragraph(program.caption));
  if (program.reading.length > 0) {
    item.append(element("details", {}, element("summary", { textContent: phrase("howToRead") }),
                        ...program.reading.map(paragraph)));
  }
  if (program.pictures.length > 0) {
    item.append(pictures(program));
  }
  const button = element("button", { type: "button", textContent: phrase("runButton", program.name) });
  button.dataset.program = program.name;
  button.onclick = () => startRun(program);
  item.append(button, explorerPanel(program));
  return item;
}

// The program a fragment names, as written.
function fragmentName() {
  try {
    return decodeURIComponent(location.hash.slice(1));
  } catch {
    return location.hash.slice(1);
  }
}

// What is wrong with the page's address, at the top of the page ("" for nothing).
function sayAddressProblem(text) {
  const place = document.getElementById("address-problem");
  place.textContent = text;
  place.hidden = text === "";
}

// What the page says of a name in its address that is no program's.
function unknownProgram(name, programs) {
  return phrase("addressUnknownProgram", name, programs.map((p) => p.name).join(", "));
}

function runFromFragment(programs) {
  const name = fragmentName();
  if (name === "") {
    return;
  }
  const program = programs.find((p) => p.name === name);
  // A fragment may also name a place on the page.
  if (!program && document.getElementById(name) === null) {
    sayAddressProblem(unknownProgram(name, programs));
    return;
  }
  if (!program) {
    return;
  }
  sayAddressProblem("");
  if (!isRunning(program)) {
    startRun(program);
  }
}

// What the address asks for is fetched at once, while the list of programs is built: the
// program a fragment runs, or the explorer's module for a panel. A name that is not a program's
// fetches nothing that exists, and the failure is the list's to say.
function fetchAddressed() {
  const name = fragmentName();
  if (/^[a-z0-9_]+$/.test(name)) {
    loadFactory(name).catch(() => {});
  }
  if (caseInAddress() !== null) {
    fetchExplorer();
  }
}

// The page's own texts above the list, the page's size where they name it, and the switch of
// languages first.
async function showPageTexts() {
  const { width, height } = await pageSize();
  const byId = (id) => document.getElementById(id);
  document.title = phrase("title");
  byId("title").textContent = phrase("title");
  byId("title").before(languageSwitch());
  byId("intro").replaceChildren(...phraseParts("intro", phrase("pageSize", width, height),
                                               element("em", { textContent: phrase("tryOther") })));
  byId("keys-help").replaceChildren(...phraseParts(
    "keysHelp", element("em", { textContent: phrase("sendEnter") }),
    element("em", { textContent: phrase("close") })));
  byId("programs-heading").textContent = phrase("programsHeading");
  nameControls();
}

async function listPrograms() {
  document.getElementById("no-script").hidden = true;
  await loadLanguage();
  const [all] = await Promise.all([loadPrograms(), showPageTexts()]);
  const embedded = all.filter((program) => program.name === embeddedProgram());
  const programs = isEmbedded() && embedded.length > 0 ? embedded : all;
  if (isEmbedded() && embedded.length > 0) {
    document.title = embedded[0].title;
    document.querySelector("h1").textContent = embedded[0].title;
  }
  list.append(...programs.map(programItem));
  window.addEventListener("hashchange", () => runFromFragment(programs));
  announce("ready", { programs: programs.map((program) => program.name) });
  runFromFragment(programs);
  const unknown = exploreFromAddress();
  if (unknown !== null) {
    sayAddressProblem(unknownProgram(unknown, all));
  }
}

fetchAddressed();

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("service_worker.js").catch(() => {});
}

if (isEmbedded()) {
  startEmbedMode();
}

listPrograms().catch((error) => {
  list.textContent = phrase("listFailed", error.message);
});
