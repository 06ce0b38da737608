// The "Try other numbers" panel beside each program: the program's work with the learner's own
// numbers, redrawn as they type, through the live explorer's module (explorer_module.js). The
// numbers are written as on the command line, blank-separated; numbers that are refused leave
// the last good drawing as it is, and the field says what is wrong. A window program's panel
// turns through the run's pages with Previous page and Next page, each drawn as it stands at its
// wait. The address holds the numbers and the page shown (explorer_address.js). The caption, the
// text alternative and the tables come from the page's data, laid out by the program's page.json
// (page_texts.js, data_tables.js); the notes are the module's.
//
// Each redraw is reported as suite:explored on the document (program, numbers, the page and
// whether it is the last, the milliseconds from the change to the panel redrawn, the output, the
// page's data, the canvas), for the browser test and the benchmark.
import { tableArea } from "./data_tables.js";
import { element, sentence } from "./dom.js";
import { announce as announceEvent } from "./events.js";
import {
  ADDRESS_DELAY_MS, caseInAddress, holdInAddress, MAX_NUMBERS_LENGTH, MAX_PAGE,
} from "./explorer_address.js";
import { loadExplorer } from "./explorer_module.js";
import { fill, pageSpec } from "./page_texts.js";
import {
  ADDRESS_NUMBERS_REFUSED, ADDRESS_PAGE_NOT_NUMBER, ADDRESS_PAGE_PAST_LAST,
  ADDRESS_PAGE_TOO_SMALL, LOADED_BYTES, LOADING_EXPLORER, NUMBERS_TOO_LONG,
} from "./phrases.js";

// The panel's elements, for a program of the page's list.
function panelParts(program) {
  const id = "explore-" + program.name;
  const parts = { id, panel: element("details", { className: "explorer", id }) };
  parts.input = element("input", { id: id + "-numbers", type: "text", autocomplete: "off",
                                   spellcheck: false, disabled: true });
  parts.input.setAttribute("autocapitalize", "off");
  parts.input.setAttribute("aria-describedby", `${id}-problem ${id}-help`);
  const label = element("label", { htmlFor: id + "-numbers",
                                   textContent: `Numbers for ${program.name}: ` });
  parts.problem = element("p", { id: id + "-problem", className: "problem" });
  parts.help = element("pre", { id: id + "-help", className: "help",
                                textContent: LOADING_EXPLORER + "..." });
  // The explorer's module as it comes, until it has come.
  parts.loading = element("progress", { className: "loading", hidden: true });
  parts.loading.setAttribute("aria-label", LOADING_EXPLORER);
  // What is wrong with the page's address (its page or its numbers), said once the panel opens.
  parts.alert = element("p", { className: "address-problem", hidden: true });
  parts.alert.setAttribute("role", "alert");
  // What a screen reader hears once typing pauses: the refusal, or what is drawn and its notes.
  parts.status = element("p", { className: "visually-hidden" });
  parts.status.setAttribute("role", "status");
  parts.notes = element("ul", { className: "notes" });
  parts.caption = element("figcaption", { id: id + "-caption" });
  const figure = element("figure", {}, parts.caption);
  // A window program's pages: the one shown, and the others it can turn to; disabled until the
  // first drawing.
  parts.previous = pageButton(program, "Previous page");
  parts.next = pageButton(program, "Next page");
  const pages = element("p", { className: "pages", hidden: program.kind !== "window" },
                        parts.previous, parts.next);
  if (program.kind === "window") {
    parts.canvas = element("canvas");
    parts.canvas.setAttribute("role", "img");
    parts.canvas.setAttribute("aria-labelledby", parts.caption.id);
    parts.canvas.setAttribute("aria-describedby", id + "-text");
    parts.text = element("p", { id: id + "-text" });
    const pageText = element("div", { className: "page-text" }, parts.text);
    parts.tables = tableArea(pageText);
    figure.append(parts.canvas, pageText);
  }
  parts.output = element("pre", { className: "explored-output", lang: "fr", tabIndex: 0,
                                  hidden: true });
  parts.output.setAttribute("aria-labelledby", parts.caption.id);
  figure.append(parts.output);
  parts.panel.append(element("summary", { textContent: "Try other numbers" }), parts.alert,
                     element("p", {}, label, parts.input), parts.problem, parts.loading,
                     parts.help,
                     parts.status, parts.notes, pages, figure);
  return parts;
}

function pageButton(program, text) {
  const button = element("button", { type: "button", textContent: text, disabled: true });
  button.setAttribute("aria-label", `${text} of ${program.name}`);
  return button;
}

// One panel's state: its program, its elements, the module once loaded, the numbers shown, the
// page asked for (numbers with fewer pages show their last) and the page it shows: the module's
// own record is that of whichever panel drew last.
function panelState(program) {
  return { program, parts: panelParts(program), explorer: null, ready: null, shown: "",
           refused: "", wanted: 1, drawnPage: 0, statusTimer: 0 };
}

function say(state, text) {
  clearTimeout(state.statusTimer);
  state.statusTimer = setTimeout(() => {
    state.parts.status.textContent = text;
  }, ADDRESS_DELAY_MS);
}

function refuse(state, message) {
  const { input, problem } = state.parts;
  state.refused = message;
  input.setAttribute("aria-invalid", "true");
  problem.textContent = message + " The drawing below is still that of " +
                        (state.shown === "" ? "no numbers yet." : `${state.shown}.`);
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
  const spec = pageSpec(program.page, drawn.page);
  const scopes = [drawn.data];
  const own = fill(spec.caption, scopes);
  if (parts.canvas) {
    parts.caption.textContent = own;
    parts.text.textContent = fill(spec.text, scopes);
    parts.tables.update(spec.tables, scopes, drawn.dataText);
    return;
  }
  parts.caption.textContent = `What ${program.name} prints for ${text}, in French, as the ` +
                              "program prints it (it would then wait for one character)." +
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

// Checks the field's numbers and, if good, redraws; started marks the change.
function redraw(state, started) {
  const { parts, program, explorer } = state;
  const text = parts.input.value.trim().replace(/\s+/g, " ");
  if (text.length > MAX_NUMBERS_LENGTH) {
    refuse(state, NUMBERS_TOO_LONG(MAX_NUMBERS_LENGTH));
    return;
  }
  const message = explorer.check(program.name + " " + text);
  if (message !== "") {
    refuse(state, message.replace(/^[a-z_]+: /, "") + ".");
    return;
  }
  const drawn = explorer.draw(state.wanted);
  if (drawn === null) {
    refuse(state, "The page could not be drawn.");
    return;
  }
  state.drawnPage = drawn.page;
  setPageButtons(parts, drawn.page, drawn.last);
  showDrawing(state, drawn);
  state.shown = text;
  state.refused = "";
  parts.input.removeAttribute("aria-invalid");
  parts.problem.textContent = "";
  const said = drawn.notes.map(sentence);
  parts.notes.replaceChildren(...said.map((note) => element("li", { textContent: note })));
  showTexts(state, text, drawn, said);
  // Everything the change costs before the browser can show it: the check, the drawing, the
  // copy to the canvas and the texts.
  const milliseconds = performance.now() - started;
  say(state, [parts.caption.textContent, ...said].join(" "));
  holdInAddress(program.name, text, drawn.page);
  announceEvent("explored", { program: program.name, numbers: text, page: drawn.page,
                              last: drawn.last, milliseconds, output: drawn.output,
                              data: drawn.data, canvas: parts.canvas ?? null });
}

// The module stops for good only if its own work fails (it cannot open the font it carries):
// the panel then says so and takes no more numbers.
function redrawSafely(state, started) {
  try {
    redraw(state, started);
  } catch (error) {
    const { input, previous, next, problem } = state.parts;
    input.disabled = true;
    previous.disabled = true;
    next.disabled = true;
    problem.textContent = "The explorer has stopped: " + error.message;
    problem.setAttribute("role", "alert");
  }
}

// The module, loaded once for the panel, with the field set up: the command's help above it and
// the program's own numbers in it.
function loaded(state) {
  const { parts, program } = state;
  if (state.ready === null) {
    const { loading } = parts;
    state.ready = loadExplorer((received, total) => {
      loading.hidden = false;
      loading.max = Math.max(total, received);
      loading.value = received;
      loading.setAttribute("aria-valuetext", LOADED_BYTES(received, total));
    }).then((explorer) => {
      loading.hidden = true;
      state.explorer = explorer;
      parts.help.textContent = explorer.help(program.name);
      parts.input.value = explorer.ownNumbers(program.name);
      parts.input.disabled = false;
      parts.input.addEventListener("input", () => {
        parts.alert.hidden = true;
        redrawSafely(state, performance.now());
      });
    });
    state.ready.catch((error) => {
      state.ready = null;
      loading.hidden = true;
      parts.help.textContent = "";
      parts.problem.textContent = "The explorer could not be loaded: " + error.message;
      parts.problem.setAttribute("role", "alert");
    });
  }
  return state.ready;
}

// Opens the panel and draws the numbers given, or those in the field (at first the program's
// own), at page `page`.
async function open(state, numbers, page = 1) {
  state.parts.panel.open = true;
  await loaded(state);
  if (numbers !== undefined) {
    state.parts.input.value = numbers;
  }
  state.wanted = page;
  redrawSafely(state, performance.now());
}

// What the panel opened from the address says at its top about the address: its page out of
// range or not a number (and which page is shown instead), or its numbers refused; said until
// the learner changes the numbers or turns a page.
function sayAddressProblem(state, asked) {
  const { alert } = state.parts;
  let said = "";
  if (state.refused !== "") {
    said = ADDRESS_NUMBERS_REFUSED(state.refused);
  } else if (asked.problem === "not a number") {
    said = ADDRESS_PAGE_NOT_NUMBER(asked.asked);
  } else if (asked.problem === "too small") {
    said = ADDRESS_PAGE_TOO_SMALL(asked.asked.trim());
  } else if (asked.problem === "past the last" || state.drawnPage < asked.page) {
    said = ADDRESS_PAGE_PAST_LAST(asked.asked.trim(), state.drawnPage);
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
    redrawSafely(state, performance.now());
  });
  next.addEventListener("click", () => {
    state.parts.alert.hidden = true;
    state.wanted = Math.min(MAX_PAGE, state.drawnPage + 1);
    redrawSafely(state, performance.now());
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
  // A failure to load is said in the panel.
  open(state, asked.numbers, asked.page).then(() => sayAddressProblem(state, asked), () => {});
  state.parts.panel.scrollIntoView();
  return null;
}
