// Running a program on the page: each run a fresh instance of the program's module, in the run's
// section. A console program's output goes into a terminal area, a window program's into an
// output area below its canvas, both live regions marked French, each write appended as it comes.
// The status says which page and which wait the program is at, from the program table's cycle,
// and what ends the wait. Each page has a text alternative: its text from the about file and the
// tables of its data, which the program's module gives at each wait (program_page_data) and the
// program's page.json lays out. The hooks between the module and the page are the wait
// protocol's (wait_protocol.js).
import { downloadCanvas } from "./case_tools.js";
import { tableArea } from "./data_tables.js";
import { codeName, element } from "./dom.js";
import { isEmbedded } from "./embed.js";
import { announce } from "./events.js";
import { loadedBytes, pageLanguage, phrase, SOURCE_LANGUAGE } from "./language.js";
import { loadFactory, pageSize } from "./loader.js";
import { pagePlan } from "./page_texts.js";
import { pictureReading } from "./picture_reading.js";
import { outputWriter, showReading } from "./run_output.js";
import { createWaitProtocol } from "./wait_protocol.js";

const byId = (id) => document.getElementById(id);
const elements = {
  run: byId("run"), name: byId("run-name"), status: byId("status"), close: byId("close"),
  enter: byId("enter"), scale: byId("scale"), download: byId("download"),
  english: byId("english"), again: byId("again"), pageText: byId("page-text"),
  reading: byId("reading"), readingLines: byId("reading-lines"), terminal: byId("terminal"),
  window: byId("window"), windowOutput: byId("window-output"), output: byId("output"),
  errors: byId("errors"), loading: byId("loading"),
};

// The text alternative: a heading and the about file's text of the page, then its tables.
const pageHeading = element("h3", { id: "page-text-heading" });
const pageParagraph = element("p");
elements.pageText.append(pageHeading, pageParagraph);
const pageTables = tableArea(elements.pageText);

// The controls' and headings' texts, in the page's language.
export function nameControls() {
  for (const [control, name] of [[elements.close, "close"], [elements.enter, "sendEnter"],
                                 [elements.scale, "actualSize"], [elements.download, "download"],
                                 [elements.english, "englishReading"], [elements.again, "again"],
                                 [byId("output-heading"), "outputHeading"],
                                 [byId("reading-heading"), "readingHeading"]]) {
    control.textContent = phrase(name);
  }
}

// The English reading of a console program's French output is for the English page; a page in
// another language shows the output alone.
function offersReading() {
  return pageLanguage() === SOURCE_LANGUAGE;
}

// The sticky bar's height, as --run-bar-height for the style sheet: what scrolls into view below
// it keeps clear of it (scroll-margin-top).
new ResizeObserver(([entry]) => {
  document.documentElement.style.setProperty("--run-bar-height",
                                             `${Math.ceil(entry.borderBoxSize[0].blockSize)}px`);
}).observe(byId("run-bar"));

// The picture's reading, one for every run, each run's canvas in its turn: its objects pointed
// at and stepped through, beside and above the canvas; a tap reads only while its Read values is
// pressed, and keys on the canvas stay the program's.
const windowReading = pictureReading({ programsKeys: true, tapSwitch: true });

function setStatus(text) {
  elements.status.textContent = text;
}

// The run in progress, or null. A run replaced by another is ended out of sight: a window
// program is asked to close at each of its waits, a console program reads the end of its input.
// Its callbacks check that they still belong to the current run.
let current = null;

// Asks the program to close, as its window's close button does (a console program finds the end
// of its input); the wait protocol keeps a request made before the program first waits.
function requestClose(run) {
  if (!run.ended) {
    run.waits.requestClose();
  }
}

function endRun(run, status) {
  run.ended = true;
  run.waits.end();
  if (run !== current) {
    announce("stopped", { program: run.program.name, status });
    return;
  }
  run.flush();
  elements.close.hidden = true;
  elements.enter.hidden = true;
  elements.again.hidden = false;
  elements.name.replaceChildren(phrase("finished", run.program.title) + " ",
                                codeName(run.program.name));
  setStatus(status === 0 ? phrase("ended", run.program.title)
    : phrase("endedWithStatus", run.program.title, status));
  announce("exit", { program: run.program.name, status });
}

// "page N of M, wait K of L": a window program's pages, from its about file, follow one another
// each after a wait, and one that shows the same page again after a wait lists that page once;
// its waits are the w of its cycle. run.pageShown is the page on the canvas now, the one of the
// last present.
function pageOf(run) {
  return Math.min(run.waitsBegun + 1, run.program.pages.length);
}

function showPageText(run) {
  const page = pageOf(run);
  if (run.pageShown === page) {
    return;
  }
  run.pageShown = page;
  const count = run.program.pages.length;
  pageHeading.textContent = phrase("pageTextHeading", page, count);
  pageParagraph.textContent = run.program.pages[page - 1];
  pageTables.clear();
  run.reading?.clear();
  elements.pageText.hidden = false;
  run.canvas.setAttribute("aria-label", phrase("canvasLabel", run.program.title, page, count));
}

// The data of the page shown, from the program's module as the program stands at its wait, laid
// out as the program's page.json says; nothing if the module gives none.
function showPageData(run) {
  const page = run.pageShown;
  let text;
  try {
    text = run.module.ccall("program_page_data", "string", ["number", "number"],
                            [page, page >= run.program.pages.length ? 1 : 0]);
  } catch (error) {
    console.debug("no page data: " + error.message);
    return;
  }
  const plan = pagePlan(run.program.page, page);
  const data = JSON.parse(text);
  pageTables.update(plan.tables, [data], text);
  run.reading?.update(plan.reading, data);
}

function waitStatus(run) {
  const { program } = run;
  const wait = run.waitsBegun;
  if (program.kind === "console") {
    return phrase("consoleWait", wait, program.waits);
  }
  const page = run.pageShown;
  const next = Math.min(wait + 1, program.pages.length);
  const what = wait >= program.waits ? phrase("waitEnds")
    : next > page ? phrase("waitTurns", next) : phrase("waitGoesOn");
  return phrase("windowWait", page, program.pages.length, wait, program.waits, what);
}

// The page's hooks of the wait protocol, which takes, keeps and filters the keys. A run replaced
// by another is asked to close at each of its waits.
function waitHooks(run) {
  return {
    onPresent: () => {
      if (run === current) {
        const turned = run.pageShown !== pageOf(run);
        showPageText(run);
        elements.download.hidden = false;
        if (turned) {
          setStatus(phrase("pageShown", run.pageShown, run.program.pages.length));
        }
        announce("present", { program: run.program.name, canvas: run.canvas });
      }
    },
    onWait: () => {
      if (run !== current) {
        requestClose(run);
        return;
      }
      run.flush();
      run.waitsBegun++;
      if (run.canvas) {
        showPageData(run);
      }
      setStatus(waitStatus(run));
      announce("wait", { program: run.program.name });
    },
    onRead: (character) => {
      if (run === current) {
        elements.terminal.append(element("span", { className: "typed", textContent: character }));
      }
    },
  };
}

// The module object the factory is called with: the run's output and its end.
function moduleFor(run) {
  const isConsole = run.program.kind === "console";
  // The output is kept in view as it grows: the area scrolls to its end, and into sight.
  const output = outputWriter(run.outputArea, () => {
    if (run === current) {
      run.outputArea.scrollTop = run.outputArea.scrollHeight;
      if (!elements.reading.hidden) {
        showReading(run.outputArea.textContent, elements.readingLines);
      }
    }
  });
  const errors = outputWriter(elements.errors, () => {});
  run.flush = () => {
    output.flush();
    errors.flush();
  };
  return {
    print: (text) => console.debug(text),
    printErr: (text) => console.debug(text),
    stdout: (byte) => {
      if (run === current && byte !== null) {
        if (!isConsole) {
          elements.windowOutput.hidden = false;
        }
        output.byte(byte);
      }
    },
    stderr: (byte) => {
      if (run === current && byte !== null) {
        elements.errors.hidden = false;
        errors.byte(byte);
      }
    },
    onExit: (status) => endRun(run, status),
    onAbort: (what) => {
      if (run === current) {
        run.flush();
        elements.errors.hidden = false;
        elements.errors.append(phrase("stopped", what) + "\n");
      }
      endRun(run, -1);
    },
  };
}

// The run's section, emptied and set for a program of its kind.
function prepareSection(program) {
  const isConsole = program.kind === "console";
  elements.run.hidden = false;
  elements.name.replaceChildren(phrase("running", program.title) + " ", codeName(program.name));
  // The run is the case the page prints (suite.css).
  document.documentElement.dataset.case = "run";
  elements.errors.textContent = "";
  for (const [control, shown] of [[elements.errors, false], [elements.again, false],
                                  [elements.close, !isConsole], [elements.enter, isConsole],
                                  [elements.scale, !isConsole], [elements.download, false],
                                  [elements.english, isConsole && offersReading()],
                                  [elements.terminal, isConsole],
                                  [elements.window, !isConsole], [elements.windowOutput, false],
                                  [elements.pageText, false]]) {
    control.hidden = !shown;
  }
  pageHeading.textContent = "";
  pageParagraph.textContent = "";
  pageTables.clear();
  elements.readingLines.replaceChildren();
  elements.terminal.textContent = "";
  elements.output.textContent = "";
  elements.window.replaceChildren();
  elements.terminal.setAttribute("aria-label", phrase("terminalLabel", program.title));
  setStatus(phrase("loading", program.title));
}

function setUpConsole(run, module) {
  module.keyboardListeningElement = elements.terminal;
  elements.close.onclick = null;
  elements.enter.onclick = () => {
    if (run === current && !run.ended) {
      run.waits.typeCharacter("\n");
    }
    elements.terminal.focus();
  };
  elements.english.onclick = () => {
    const showing = elements.reading.hidden;
    elements.reading.hidden = !showing;
    elements.english.setAttribute("aria-pressed", String(showing));
    if (showing) {
      showReading(run.outputArea.textContent, elements.readingLines);
    }
  };
  elements.reading.hidden = !offersReading() ||
                            elements.english.getAttribute("aria-pressed") !== "true";
  elements.terminal.focus({ preventScroll: isEmbedded() });
}

function windowCanvas(program, size) {
  const canvas = element("canvas", { width: size.width, height: size.height, tabIndex: 0 });
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", phrase("beforeFirstPage", program.title));
  canvas.setAttribute("aria-describedby", "page-text");
  // The program reads the canvas back at every presentation.
  canvas.getContext("2d", { willReadFrequently: true });
  return canvas;
}

function setUpWindow(run, module, size) {
  const canvas = windowCanvas(run.program, size);
  run.canvas = canvas;
  elements.reading.hidden = true;
  run.reading = windowReading;
  windowReading.setCanvas(canvas);
  elements.window.append(windowReading.element);
  module.canvas = canvas;
  module.keyboardListeningElement = canvas;
  elements.scale.onclick = () => {
    const actual = !elements.window.classList.contains("actual-size");
    elements.window.classList.toggle("actual-size", actual);
    elements.scale.setAttribute("aria-pressed", String(actual));
  };
  elements.window.classList.toggle("actual-size",
                                   elements.scale.getAttribute("aria-pressed") === "true");
  // The page as it is on the canvas, pixel for pixel.
  elements.download.onclick = () => {
    const file = `${run.program.name}-page-${run.pageShown}.png`;
    downloadCanvas(canvas, file);
  };
  elements.close.onclick = () => {
    if (run === current) {
      requestClose(run);
    }
    canvas.focus();
  };
  // In the embed mode a scroll into view would scroll the host page too.
  canvas.focus({ preventScroll: isEmbedded() });
}

// The bar of the module's code as it comes, while the run is the current one.
function showLoading(run, received, total) {
  const { loading } = elements;
  if (run !== current) {
    return;
  }
  loading.hidden = false;
  loading.max = Math.max(total, received);
  loading.value = received;
  loading.setAttribute("aria-label", phrase("loadingBar", run.program.title));
  loading.setAttribute("aria-valuetext", loadedBytes(received, total));
}

// Loads the program's module and starts it, unless the run was replaced meanwhile.
function launch(run) {
  const loaded = loadFactory(run.program.name,
                             (received, total) => showLoading(run, received, total));
  loaded.finally(() => {
    if (run === current) {
      elements.loading.hidden = true;
    }
  }).catch(() => {});
  loaded.then((factory) => {
    if (run !== current) {
      // Replaced before it could start: it never will.
      run.ended = true;
      run.waits.end();
      return;
    }
    setStatus(phrase("started", run.program.title));
    factory(run.module);
  }, (error) => {
    run.ended = true;
    run.waits.end();
    setStatus(phrase("loadFailed", error.message));
  });
}

// Runs program (an entry of the page's list) in the run's section, ending the run before it.
// size: the page's size, { width, height }.
function startRunSized(program, size) {
  if (current && !current.ended) {
    requestClose(current);
  }
  const isConsole = program.kind === "console";
  const run = { program, ended: false, waits: null, waitsBegun: 0, pageShown: 0, canvas: null,
                reading: null,
                outputArea: isConsole ? elements.terminal : elements.output, module: null };
  current = run;
  history.replaceState(null, "", "#" + program.name);
  prepareSection(program);
  const module = moduleFor(run);
  run.module = module;
  if (isConsole) {
    setUpConsole(run, module);
  } else {
    setUpWindow(run, module, size);
  }
  run.waits = createWaitProtocol({ module, keys: module.keyboardListeningElement,
                                  isWindow: !isConsole, hooks: waitHooks(run) });
  module.waits = run.waits;
  elements.again.onclick = () => startRun(program);
  announce("start", { program: program.name, module });
  launch(run);
}

// A tap on the picture (or on the readout over it) asks the program to close, as Close does,
// unless the picture's reading takes it (its Read values pressed); a mouse click ends nothing,
// as on a native window. Listened for once, on the canvas's container: a run leaves no listener on
// nodes of its own.
elements.window.addEventListener("pointerup", (event) => {
  if (event.pointerType === "touch" && current && !current.ended &&
      windowReading.onPicture(event.target)) {
    requestClose(current);
  }
});

export async function startRun(program) {
  startRunSized(program, await pageSize());
}

// Whether program is the one running now, or has run last without being replaced.
export function isRunning(program) {
  return current !== null && current.program === program && !current.ended;
}
