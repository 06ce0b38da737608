// The "Try other numbers" panel beside each program: the program's work with the learner's own
// numbers, redrawn as they type, through the live explorer's module (explorer_module.js). The
// numbers are typed into fields labelled in words (explorer_fields.js, from the program's
// page.json), or set by a starting point; the fields joined make the numbers as on the command
// line. Numbers that are refused leave the last good drawing as it is, and the panel says what is
// wrong. A window program's panel turns through the run's pages with Previous page and Next page,
// each drawn as it stands at its wait. The address holds the numbers and the page shown
// (explorer_address.js). The caption, the text alternative, the tables, the notes and what the
// live region says once typing pauses come from the page's data, laid out by the program's
// page.json (page_texts.js, data_tables.js), with the module's own notes unless the page.json
// leaves them out; then the picture or the output is brought into view. A teacher's tools (Copy
// link, Embed, the PNG of the page, the projector view) are case_tools.js's.
//
// Each redraw is reported as suite:explored on the document (program, numbers, the page and
// whether it is the last, the milliseconds from the change to the panel redrawn, the output, the
// page's data, the canvas), for the browser test and the benchmark.
import { caseTools } from "./case_tools.js";
import { tableArea } from "./data_tables.js";
import { element, sentence } from "./dom.js";
import { bringIntoView, isEmbedded } from "./embed.js";
import { announce as announceEvent } from "./events.js";
import {
  ADDRESS_DELAY_MS, caseInAddress, holdInAddress, MAX_NUMBERS_LENGTH, MAX_PAGE,
} from "./explorer_address.js";
import { numberFields, startingPoints } from "./explorer_fields.js";
import { loadExplorer } from "./explorer_module.js";
import { loadedBytes, phrase } from "./language.js";
import { fill, pagePlan } from "./page_texts.js";
import { pictureReading } from "./picture_reading.js";

// The panel's elements, for a program of the page's list; state: the panel's state, whose
// redraws its fields, starting points and tools set off.
function panelParts(program, state) {
  const id = "explore-" + program.name;
  const own = program.page?.explore ?? {};
  const parts = { id, panel: element("details", { className: "explorer", id }) };
  // The ranges the numbers must keep to, in words, from the program's page.json.
  parts.ranges = element("p", { id: id + "-ranges", className: "ranges",
                                textContent: fill(own.ranges, []) });
  parts.problem = element("p", { id: id + "-problem", className: "problem" });
  // The explorer's module as it comes, until it has come: its bytes in a progress bar.
  parts.progress = element("progress", { hidden: true });
  parts.progress.setAttribute("aria-label", phrase("explorerLoadingBar"));
  parts.loading = element("p", { className: "loading" }, phrase("explorerLoading"),
                          parts.progress);
  // What is wrong with the page's address (its page or its numbers), said once the panel opens,
  // until the learner changes the numbers or turns a page.
  parts.alert = element("p", { className: "address-problem", hidden: true });
  parts.alert.setAttribute("role", "alert");
  const changed = (how) => {
    parts.alert.hidden = true;
    redrawSafely(state, performance.now(), how);
  };
  parts.fields = numberFields(id, own.fields, phrase("numbersFor", program.name),
                              `${id}-problem ${id}-ranges`, () => changed());
  parts.starts = startingPoints(id, own.starts, (numbers) => {
    state.parts.fields.set(numbers ?? state.explorer.ownNumbers(program.name));
    state.wanted = 1;
    changed({ now: true });
  });
  // What a screen reader hears once typing pauses: the refusal, or the answer and its notes.
  parts.status = element("p", { className: "visually-hidden" });
  parts.status.setAttribute("role", "status");
  parts.status.setAttribute("aria-live", "polite");
  parts.notes = element("ul", { className: "notes" });
  parts.caption = element("figcaption", { id: id + "-caption" });
  const figure = element("figure", {}, parts.caption);
  // A window program's pages: the one shown, and the others it can turn to; disabled until the
  // first drawing.
  parts.previous = pageButton(phrase("previousPage"), phrase("previousPageOf", program.name));
  parts.next = pageButton(phrase("nextPage"), phrase("nextPageOf", program.name));
  const pages = element("p", { className: "pages", hidden: program.kind !== "window" },
                        parts.previous, parts.next);
  let picture = null;
  if (program.kind === "window") {
    parts.canvas = element("canvas");
    parts.canvas.setAttribute("role", "img");
    parts.canvas.setAttribute("aria-labelledby", parts.caption.id);
    parts.canvas.setAttribute("aria-describedby", id + "-text");
    parts.text = element("p", { id: id + "-text" });
    const pageText = element("div", { className: "page-text" }, parts.text);
    parts.tables = tableArea(pageText);
    // Its objects pointed at and stepped through; a tap always reads, as no wait is ended here.
    parts.reading = pictureReading({ canvas: parts.canvas });
    parts.picture = element("div", { className: "picture" }, parts.reading.element);
    picture = { holder: parts.picture, canvas: parts.canvas };
    figure.append(parts.picture, pageText);
  }
  parts.output = element("pre", { className: "explored-output", lang: "fr", tabIndex: 0,
                                  hidden: true });
  parts.output.setAttribute("aria-labelledby", parts.caption.id);
  figure.append(parts.output);
  parts.tools = caseTools(id, program, picture, () => (state.shown === null ? null
    : { numbers: state.shown, page: state.drawnPage }));
  parts.panel.append(element("summary", { textContent: phrase("tryOther") }), parts.alert,
                     parts.ranges, parts.loading, parts.fields.element, parts.starts.element,
                     parts.problem, parts.status, parts.notes, pages, figure,
                     ...parts.tools.elements);
  return parts;
}

function pageButton(text, label) {
  const button = element("button", { type: "button", textContent: text, disabled: true });
  button.setAttribute("aria-label", label);
  return button;
}

// One panel's state: its program, its elements, the module once loaded, the numbers shown (null
// before the first drawing), the page asked for (numbers with fewer pages show their last), the
// page it shows and how many pages its numbers have (0 while unknown): the module's own record is
// that of whichever panel drew last.
function panelState(program) {
  const state = { program, explorer: null, ready: null, shown: null, refused: "", wanted: 1,
                  drawnPage: 0, pageCount: 0, statusTimer: 0 };
  state.parts = panelParts(program, state);
  return state;
}

// Says text in the panel's live region once typing pauses (at once with now), then calls then.
function say(state, text, { now = false, then = () => {} } = {}) {
  clearTimeout(state.statusTimer);
  const speak = () => {
    state.parts.status.textContent = typeof text === "function" ? text() : text;
    then();
  };
  if (now) {
    speak();
  } else {
    state.statusTimer = setTimeout(speak, ADDRESS_DELAY_MS);
  }
}

function refuse(state, message) {
  const { fields, problem } = state.parts;
  state.refused = message;
  fields.invalid(true);
  problem.textContent = state.shown === null || state.shown === "" ? phrase("stillNone", message)
    : phrase("stillThose", message, state.shown);
  say(state, problem.textContent);
}

// A button that the new page disables hands the focus to the other one.
function setPageButtons({ previous, next }, page, last) {
  const focused = document.activeElement;
  previous.disabled = page === 1;
  next.disabled = last;
  if (focused === previous && previous.disabled && !next.disabled) {
    next.focus();
  } else if (focused === next && next.disabled && !previous.disabled) {
    previous.focus();
  }
}

// The caption, text and tables of the page drawn, from its data and the program's page.json.
function showTexts(state, text, drawn, said) {
  const { parts, program } = state;
  const plan = pagePlan(program.page, drawn.page);
  const scopes = [drawn.data];
  const own = fill(plan.caption, scopes);
  if (parts.canvas) {
    parts.caption.textContent = own;
    parts.text.textContent = fill(plan.text, scopes);
    parts.tables.update(plan.tables, scopes, drawn.dataText);
    parts.reading.update(plan.reading, drawn.data);
    return;
  }
  parts.caption.textContent = phrase("consoleCaption", program.name, text) +
                              (own !== "" && !said.includes(own) ? " " + own : "");
}

function showDrawing(state, drawn) {
  const { parts } = state;
  if (parts.canvas) {
    if (parts.canvas.width !== state.explorer.width) {
      parts.canvas.width = state.explorer.width;
      parts.canvas.height = state.explorer.height;
    }
    parts.canvas.getContext("2d").putImageData(drawn.pixels(), 0, 0);
  }
  if (parts.output.textContent !== drawn.output) {
    parts.output.textContent = drawn.output;
  }
  parts.output.hidden = drawn.output === "";
}

// The notes on the numbers drawn: the page.json's own, filled from the page's data, then the
// module's unless the page.json leaves them out ("module_notes": false).
function notesOn(program, drawn) {
  const own = program.page?.explore ?? {};
  const notes = (own.notes ?? []).map((note) => fill(note, [drawn.data])).filter((t) => t !== "");
  return own.module_notes === false ? notes : [...notes, ...drawn.notes.map(sentence)];
}

// How many pages the panel's numbers have: known once the last is drawn, else found by drawing
// past the last (the page shown keeps its pixels and data, which are copied already).
function pageCount(state, drawn) {
  if (drawn.last) {
    state.pageCount = drawn.page;
  } else if (state.pageCount === 0 && state.explorer.check(`${state.program.name} ` +
                                                           state.shown) === "") {
    state.pageCount = state.explorer.draw(MAX_PAGE)?.page ?? 0;
  }
  return state.pageCount;
}

// What the live region says of the page drawn: for a window program the page and its count,
// then the answer (the page.json's "said", else the caption), then the notes.
function answer(state, drawn, notes) {
  const { parts, program } = state;
  const said = fill(program.page?.explore?.said, [drawn.data]) || parts.caption.textContent;
  const count = program.kind === "window" ? pageCount(state, drawn) : 0;
  const where = program.kind !== "window" ? ""
    : (count > 0 ? phrase("pageOfCount", drawn.page, count) : phrase("pageAlone", drawn.page)) +
      ". ";
  return [where + said, ...notes].join(" ");
}

// Checks the fields' numbers and, if good, redraws; started marks the change. now: a change
// made at one press (a starting point, a page turn), said and brought into view at once rather
// than once typing pauses.
function redraw(state, started, { now = false } = {}) {
  const { parts, program, explorer } = state;
  const text = parts.fields.text().replace(/\s+/g, " ");
  if (text.length > MAX_NUMBERS_LENGTH) {
    refuse(state, phrase("numbersTooLong", MAX_NUMBERS_LENGTH));
    return;
  }
  const message = explorer.check(program.name + " " + text);
  if (message !== "") {
    // The module's refusal without the program's name before it (the colon after it has a
    // no-break space before it in French).
    refuse(state, message.replace(/^[a-z_]+\u00a0?: /, "") + ".");
    return;
  }
  const drawn = explorer.draw(state.wanted);
  if (drawn === null) {
    refuse(state, phrase("notDrawn"));
    return;
  }
  if (text !== state.shown) {
    state.pageCount = 0;
  }
  state.drawnPage = drawn.page;
  setPageButtons(parts, drawn.page, drawn.last);
  showDrawing(state, drawn);
  state.shown = text;
  state.refused = "";
  parts.fields.invalid(false);
  parts.problem.textContent = "";
  const notes = notesOn(program, drawn);
  parts.notes.replaceChildren(...notes.map((note) => element("li", { textContent: note })));
  showTexts(state, text, drawn, notes);
  // Everything the change costs before the browser can show it: the check, the drawing, the
  // copy to the canvas and the texts.
  const milliseconds = performance.now() - started;
  say(state, () => answer(state, drawn, notes),
      { now, then: () => bringIntoView(parts.reading?.picture ?? parts.output) });
  holdInAddress(program.name, text, drawn.page);
  markCase(parts.panel);
  parts.tools.enable(true);
  announceEvent("explored", { program: program.name, numbers: text, page: drawn.page,
                              last: drawn.last, milliseconds, output: drawn.output,
                              data: drawn.data, canvas: parts.canvas ?? null });
}

// The program's item whose panel drew last is the case the page prints (suite.css).
function markCase(panel) {
  for (const marked of document.querySelectorAll(".case")) {
    marked.classList.remove("case");
  }
  panel.closest("li")?.classList.add("case");
  document.documentElement.dataset.case = "panel";
}

// The module stops for good only if its own work fails (it cannot open the font it carries):
// the panel then says so and takes no more numbers.
function redrawSafely(state, started, how) {
  try {
    redraw(state, started, how);
  } catch (error) {
    const { fields, starts, previous, next, problem } = state.parts;
    fields.enable(false);
    starts.enable(false);
    previous.disabled = true;
    next.disabled = true;
    problem.textContent = phrase("explorerStopped", error.message);
    problem.setAttribute("role", "alert");
  }
}

// The module, loaded once for the panel, with the fields set up: the program's own numbers in
// them.
function loaded(state) {
  const { parts, program } = state;
  if (state.ready === null) {
    const { progress } = parts;
    state.ready = loadExplorer((received, total) => {
      progress.hidden = false;
      progress.max = Math.max(total, received);
      progress.value = received;
      progress.setAttribute("aria-valuetext", loadedBytes(received, total));
    }).then((explorer) => {
      parts.loading.hidden = true;
      state.explorer = explorer;
      parts.fields.set(explorer.ownNumbers(program.name));
      parts.fields.enable(true);
      parts.starts.enable(true);
    });
    state.ready.catch((error) => {
      state.ready = null;
      parts.loading.hidden = true;
      parts.problem.textContent = phrase("explorerLoadFailed", error.message);
      parts.problem.setAttribute("role", "alert");
    });
  }
  return state.ready;
}

// Opens the panel and draws the numbers given, or those in the fields (at first the program's
// own), at page `page`.
async function open(state, numbers, page = 1, how = {}) {
  state.parts.panel.open = true;
  await loaded(state);
  if (numbers !== undefined) {
    state.parts.fields.set(numbers);
  }
  state.wanted = page;
  redrawSafely(state, performance.now(), how);
}

// What the panel opened from the address says at its top about the address: its page out of
// range or not a number (and which page is shown instead), or its numbers refused; said until
// the learner changes the numbers or turns a page.
function sayAddressProblem(state, asked) {
  const { alert } = state.parts;
  let said = "";
  if (state.refused !== "") {
    said = phrase("addressNumbersRefused", state.refused);
  } else if (asked.problem === "not a number") {
    said = phrase("addressPageNotNumber", asked.asked);
  } else if (asked.problem === "too small") {
    said = phrase("addressPageTooSmall", asked.asked.trim());
  } else if (asked.problem === "past the last" || state.drawnPage < asked.page) {
    said = phrase("addressPagePastLast", asked.asked.trim(), state.drawnPage);
  }
  alert.textContent = said;
  alert.hidden = said === "";
}

const panels = new Map();

// The panel of a program of the page's list, to be put on the page.
export function explorerPanel(program) {
  const state = panelState(program);
  const { panel, previous, next } = state.parts;
  previous.addEventListener("click", () => {
    state.parts.alert.hidden = true;
    state.wanted = Math.max(1, state.drawnPage - 1);
    redrawSafely(state, performance.now(), { now: true });
  });
  next.addEventListener("click", () => {
    state.parts.alert.hidden = true;
    state.wanted = Math.min(MAX_PAGE, state.drawnPage + 1);
    redrawSafely(state, performance.now(), { now: true });
  });
  panel.addEventListener("toggle", () => {
    if (panel.open && state.ready === null) {
      open(state).catch(() => {});
    }
  });
  panels.set(program.name, state);
  return panel;
}

// Opens the panel that the address names, with its numbers and page (the program's own numbers
// and page 1 when none are given).
// Returns the name the address asks for when no panel has it, else null.
export function exploreFromAddress() {
  const asked = caseInAddress();
  if (asked === null) {
    return null;
  }
  const state = panels.get(asked.name);
  if (!state) {
    return asked.name;
  }
  // A failure to load is said in the panel. The embed mode scrolls nothing: its host would
  // scroll with it.
  open(state, asked.numbers, asked.page).then(() => sayAddressProblem(state, asked), () => {});
  if (!isEmbedded()) {
    state.parts.panel.scrollIntoView();
  }
  return null;
}
