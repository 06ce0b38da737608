// The suite page: lists the programs of programs.json, each with its title, caption and worked
// reading from its about file (programs/<name>/about.md, which the README shows too), and runs
// the one chosen on the page, each run a fresh instance of the program's module; a fragment
// (#crt_solve) runs that program as the page opens. A console program's output goes into a
// terminal area, a window program's into an output area below its canvas, both live regions
// marked French, each write appended as it comes. The status says which page and which wait the
// program is at, from the program table's cycle, and what ends the wait. Each page has a text
// alternative: its text from the about file and, where a table serves, its data (page_data.js).
// The page tells what the program is doing, and reports each step as an event on the document
// for whoever watches it
// (the browser test): suite:start (with the module object the run's program will be),
// suite:present (a page is on the canvas), suite:wait,
// suite:exit, and suite:stopped when a program replaced by another has ended.
"use strict";

const SCREEN_WIDTH = 800;
const SCREEN_HEIGHT = 600;

const elements = {
  programs: document.getElementById("programs"),
  run: document.getElementById("run"),
  name: document.getElementById("run-name"),
  status: document.getElementById("status"),
  close: document.getElementById("close"),
  enter: document.getElementById("enter"),
  scale: document.getElementById("scale"),
  download: document.getElementById("download"),
  english: document.getElementById("english"),
  again: document.getElementById("again"),
  pageText: document.getElementById("page-text"),
  reading: document.getElementById("reading"),
  readingLines: document.getElementById("reading-lines"),
  terminal: document.getElementById("terminal"),
  window: document.getElementById("window"),
  windowOutput: document.getElementById("window-output"),
  output: document.getElementById("output"),
  errors: document.getElementById("errors"),
};

// Each program's script, loaded once: it defines the factory run_<name>.
const factories = new Map();

function loadFactory(name) {
  if (!factories.has(name)) {
    factories.set(name, new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = name + ".js";
      script.onload = () => resolve(window["run_" + name]);
      script.onerror = () => {
        factories.delete(name);
        reject(new Error("could not load " + script.src));
      };
      document.head.appendChild(script);
    }));
  }
  return factories.get(name);
}

function announce(type, detail) {
  document.dispatchEvent(new CustomEvent("suite:" + type, { detail }));
}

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
  setStatus(run.program.title + " has ended" +
            (status === 0 ? "." : " with status " + status + "."));
  announce("exit", { program: run.program.name, status });
}

// A program's bytes as they come, decoded, kept until the end of the current task and then added
// to element as one text node: a write of many bytes is one node, not one per byte, and nothing
// waits for the end of a line (the programs' texts begin with their line break). onAdded runs
// after each addition.
function outputWriter(element, onAdded) {
  const decoder = new TextDecoder();
  let pending = "";
  let scheduled = false;
  function flush() {
    scheduled = false;
    if (pending !== "") {
      element.append(pending);
      pending = "";
      onAdded();
    }
  }
  return {
    byte(value) {
      pending += decoder.decode(new Uint8Array([value]), { stream: true });
      if (!scheduled) {
        scheduled = true;
        setTimeout(flush, 0);
      }
    },
    flush,
  };
}

// "page N of M, wait K of L": a window program's pages, from its about file, follow one another
// each after a wait, and one that shows the same page again after a wait lists that page once
// (matrix_powers' one page of two waits); its waits are the w of its cycle.
function pageOf(run) {
  return Math.min(run.waitsBegun + 1, run.program.pages.length);
}
// run.pageShown is the page on the canvas now, the one of the last present.

function showPageText(run) {
  const page = pageOf(run);
  if (run.pageShown === page) {
    return;
  }
  run.pageShown = page;
  const count = run.program.pages.length;
  const heading = document.createElement("h3");
  heading.id = "page-text-heading";
  heading.textContent = `Page ${page} of ${count}: what it shows`;
  const text = document.createElement("p");
  text.textContent = run.program.pages[page - 1];
  elements.pageText.replaceChildren(heading, text, ...pageTables(run.program.name, page));
  elements.pageText.hidden = false;
  run.canvas.setAttribute("aria-label", `${run.program.title}, page ${page} of ${count}`);
}

// A tap on the picture asks the program to close, as Close does; a mouse click ends nothing, as
// on a native window. Listened for once, on the canvas's container, as is the opening of a page
// text's details: a run leaves no listener on nodes of its own.
elements.window.addEventListener("pointerup", (event) => {
  if (event.pointerType === "touch" && current && !current.ended &&
      event.target === current.canvas) {
    requestClose(current);
  }
});
elements.pageText.addEventListener("toggle", (event) => fillPowers(event.target), true);

function showReading(run) {
  if (elements.reading.hidden) {
    return;
  }
  const lines = run.outputArea.textContent.split("\n");
  const table = dataTable("Each line of the output, in French and in English", ["French", "English"],
                          lines.map((line) => [line, englishLine(line)]), false);
  for (const row of table.tBodies[0].rows) {
    row.cells[0].lang = "fr";
  }
  elements.readingLines.replaceChildren(table);
}

function startRun(program) {
  if (current && !current.ended) {
    requestClose(current);
  }
  const isConsole = program.kind === "console";
  const outputArea = isConsole ? elements.terminal : elements.output;
  const run = { program, ended: false, waits: null, waitsBegun: 0, pageShown: 0, canvas: null,
                outputArea };
  current = run;
  history.replaceState(null, "", "#" + program.name);

  elements.run.hidden = false;
  elements.name.replaceChildren("Running: " + program.title + " ", codeName(program.name));
  elements.errors.hidden = true;
  elements.errors.textContent = "";
  elements.again.hidden = true;
  elements.close.hidden = isConsole;
  elements.enter.hidden = !isConsole;
  elements.scale.hidden = isConsole;
  elements.download.hidden = true;
  elements.english.hidden = !isConsole;
  elements.terminal.hidden = !isConsole;
  elements.window.hidden = isConsole;
  elements.windowOutput.hidden = true;
  elements.pageText.hidden = true;
  elements.pageText.replaceChildren();
  elements.readingLines.replaceChildren();
  elements.terminal.textContent = "";
  elements.output.textContent = "";
  elements.window.replaceChildren();
  elements.terminal.setAttribute("aria-label", program.title + ": the terminal, in French; " +
                                 "type a character here to end the program");
  setStatus("Loading " + program.title + "...");

  // The output is kept in view as it grows: the area scrolls to its end, and into sight.
  const output = outputWriter(outputArea, () => {
    if (run !== current) {
      return;
    }
    outputArea.scrollTop = outputArea.scrollHeight;
    showReading(run);
  });
  const errors = outputWriter(elements.errors, () => {});
  run.flush = () => {
    output.flush();
    errors.flush();
  };
  const module = {
    print: (text) => console.debug(text),
    printErr: (text) => console.debug(text),
    stdout: (byte) => {
      if (run !== current || byte === null) {
        return;
      }
      if (!isConsole) {
        elements.windowOutput.hidden = false;
      }
      output.byte(byte);
    },
    stderr: (byte) => {
      if (run !== current || byte === null) {
        return;
      }
      elements.errors.hidden = false;
      errors.byte(byte);
    },
    onExit: (status) => endRun(run, status),
    onAbort: (what) => {
      if (run === current) {
        run.flush();
        elements.errors.hidden = false;
        elements.errors.append("The program stopped: " + what + "\n");
      }
      endRun(run, -1);
    },
  };

  // The page's hooks of the wait protocol (web/wait_protocol.js), which takes, keeps and filters
  // the keys. A run replaced by another is asked to close at each of its waits.
  const hooks = {
    onPresent: () => {},
    onWait: () => {
      if (run !== current) {
        requestClose(run);
        return;
      }
      run.flush();
      const page = run.pageShown;
      run.waitsBegun++;
      const wait = run.waitsBegun;
      const waits = program.waits;
      if (isConsole) {
        setStatus(`Wait ${wait} of ${waits}: type a character (Enter, for example) or press ` +
                  "Send Enter, and the program ends.");
      } else {
        const next = Math.min(wait + 1, program.pages.length);
        const what = wait >= waits ? "ends the program"
          : next > page ? `turns to page ${next}` : "goes on, to the next wait";
        setStatus(`Page ${page} of ${program.pages.length}, wait ${wait} of ${waits}: a key on ` +
                  `the picture (not Tab, Shift or a shortcut), a tap on it, or Close ${what}.`);
      }
      announce("wait", { program: program.name });
    },
    onRead: (character) => {
      if (run === current) {
        const echo = document.createElement("span");
        echo.className = "typed";
        echo.textContent = character;
        elements.terminal.append(echo);
      }
    },
  };
  if (isConsole) {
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
      showReading(run);
    };
    elements.reading.hidden = elements.english.getAttribute("aria-pressed") !== "true";
    elements.terminal.focus();
  } else {
    const canvas = document.createElement("canvas");
    canvas.width = SCREEN_WIDTH;
    canvas.height = SCREEN_HEIGHT;
    canvas.tabIndex = 0;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-label", program.title + ", before its first page");
    canvas.setAttribute("aria-describedby", "page-text");
    run.canvas = canvas;
    elements.reading.hidden = true;

    // The program reads the canvas back at every presentation.
    canvas.getContext("2d", { willReadFrequently: true });
    elements.window.append(canvas);
    module.canvas = canvas;
    module.keyboardListeningElement = canvas;
    hooks.onPresent = () => {
      if (run === current) {
        const turned = run.pageShown !== pageOf(run);
        showPageText(run);
        elements.download.hidden = false;
        if (turned) {
          setStatus(`Page ${run.pageShown} of ${program.pages.length} is shown.`);
        }
        announce("present", { program: program.name, canvas });
      }
    };
    elements.scale.onclick = () => {
      const actual = !elements.window.classList.contains("actual-size");
      elements.window.classList.toggle("actual-size", actual);
      elements.scale.setAttribute("aria-pressed", String(actual));
    };
    elements.window.classList.toggle("actual-size",
                                     elements.scale.getAttribute("aria-pressed") === "true");
    // The page as it is on the canvas, pixel for pixel.
    elements.download.onclick = () => {
      const file = `${program.name}-page-${run.pageShown}.png`;
      canvas.toBlob((blob) => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = file;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      }, "image/png");
    };
    elements.close.onclick = () => {
      if (run === current) {
        requestClose(run);
      }
      canvas.focus();
    };
    canvas.focus();
  }

  run.waits = createWaitProtocol({ module, keys: module.keyboardListeningElement,
                                  isWindow: !isConsole, hooks });
  module.waits = run.waits;
  elements.again.onclick = () => startRun(program);
  announce("start", { program: program.name, module });
  loadFactory(program.name).then((factory) => {
    if (run !== current) {
      // Replaced before it could start: it never will.
      run.ended = true;
      run.waits.end();
      return;
    }
    setStatus("Running " + program.title + ".");
    factory(module);
  }, (error) => {
    run.ended = true;
    run.waits.end();
    setStatus("The program could not be loaded: " + error.message);
  });
}

function codeName(name) {
  const code = document.createElement("code");
  code.textContent = name;
  return code;
}

// A paragraph of an about file, its `code` spans as code.
function paragraph(text) {
  const element = document.createElement("p");
  text.split("`").forEach((piece, i) => {
    element.append(i % 2 === 1 ? codeName(piece) : piece);
  });
  return element;
}

// An about file: "# title", then paragraphs (the first the caption, the rest the worked reading),
// then for a window program a "## Page N" section of text for each page.
function parseAbout(text) {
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

function runFromFragment(programs) {
  const name = decodeURIComponent(location.hash.slice(1));
  const program = programs.find((p) => p.name === name);
  if (program && (current === null || current.program !== program || current.ended)) {
    startRun(program);
  }
}

async function listPrograms() {
  document.getElementById("no-script").hidden = true;
  const response = await fetch("programs.json");
  const programs = await response.json();
  await Promise.all(programs.map(async (program) => {
    const about = parseAbout(await (await fetch(program.about)).text());
    program.title = about.title;
    program.caption = about.paragraphs[0] || "";
    program.reading = about.paragraphs.slice(1);
    program.pages = about.pages;
    program.waits = [...program.cycle].filter((c) => c === "w").length;
  }));
  for (const program of programs) {
    const item = document.createElement("li");
    item.id = program.name;
    const heading = document.createElement("h3");
    heading.append(program.title + " ", codeName(program.name));
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = "Run " + program.name;
    button.dataset.program = program.name;
    button.onclick = () => startRun(program);
    const line = document.createElement("p");
    line.className = "line";
    line.textContent = (program.kind === "console" ? "Console program: " : "Window program: ") +
                       program.line + ".";
    item.append(heading, line, paragraph(program.caption));
    if (program.reading.length > 0) {
      const reading = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = "How to read its output";
      reading.append(summary, ...program.reading.map(paragraph));
      item.append(reading);
    }
    if (program.pictures.length > 0) {
      const pictures = document.createElement("div");
      pictures.className = "pictures";
      for (const picture of program.pictures) {
        const image = document.createElement("img");
        image.src = picture.file;
        image.alt = picture.alt;
        image.width = 200;
        image.height = 150;
        pictures.append(image);
      }
      item.append(pictures);
    }
    item.append(button, explorerPanel(program));
    elements.programs.append(item);
  }
  window.addEventListener("hashchange", () => runFromFragment(programs));
  announce("ready", { programs: programs.map((program) => program.name) });
  runFromFragment(programs);
  exploreFromAddress(programs);
}

// Offline, once loaded: the service worker keeps the site (service_worker.js).
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("service_worker.js").catch(() => {});
}

listPrograms().catch((error) => {
  elements.programs.textContent = "The list of programs could not be loaded: " + error.message;
});
