// The suite page: lists the programs of programs.json and runs the one chosen on the page, each
// run a fresh instance of the program's module. A console program's output goes into a terminal
// area as its bytes come; a window program draws on a canvas of its own. The page tells what the
// program is doing, and reports each step as an event on the document for whoever watches it
// (the browser test): suite:start, suite:present (a page is on the canvas), suite:wait,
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
  again: document.getElementById("again"),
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

// The character a key types, as the byte a terminal would send, or null for a key that types
// none (Shift, an arrow, a function key, a shortcut).
function typedCharacter(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) {
    return null;
  }
  if (event.key === "Enter") {
    return "\n";
  }
  if (event.key === "Tab") {
    return "\t";
  }
  return [...event.key].length === 1 ? event.key : null;
}

// A key held down repeats; the native programs see one press, so the browser's repeats are kept
// from the canvas.
elements.window.addEventListener("keydown", (event) => {
  if (event.repeat) {
    event.stopPropagation();
  }
}, { capture: true });

// The run in progress, or null. A run replaced by another is ended out of sight: a window
// program is asked to close at each of its waits, a console program reads the end of its input.
// Its callbacks check that they still belong to the current run.
let current = null;

// Asks a window program to close, as its window's close button does; a request made before the
// program can take it is kept until it first waits.
function requestClose(run) {
  if (run.ended) {
    return;
  }
  if (run.module && run.module._request_window_close) {
    run.module._request_window_close();
  } else {
    run.pendingCloses++;
  }
}

function endRun(run, status) {
  run.ended = true;
  if (run !== current) {
    announce("stopped", { program: run.program.name, status });
    return;
  }
  run.ended = true;
  elements.close.hidden = true;
  elements.again.hidden = false;
  setStatus("The program has ended" + (status === 0 ? "." : " with status " + status + "."));
  announce("exit", { program: run.program.name, status });
}

function appendText(element, decoder, byte) {
  element.append(decoder.decode(new Uint8Array([byte]), { stream: true }));
}

function startRun(program) {
  if (current && !current.ended) {
    current.abandon();
  }
  const run = { program, ended: false, module: null, pendingCloses: 0, abandon: null };
  current = run;

  const isConsole = program.kind === "console";
  elements.run.hidden = false;
  elements.name.textContent = program.name;
  elements.errors.hidden = true;
  elements.errors.textContent = "";
  elements.again.hidden = true;
  elements.close.hidden = isConsole;
  elements.terminal.hidden = !isConsole;
  elements.window.hidden = isConsole;
  elements.windowOutput.hidden = true;
  elements.terminal.textContent = "";
  elements.output.textContent = "";
  elements.window.replaceChildren();
  setStatus("Loading " + program.name + "...");

  const outputArea = isConsole ? elements.terminal : elements.output;
  const outputDecoder = new TextDecoder();
  const errorDecoder = new TextDecoder();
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
      appendText(outputArea, outputDecoder, byte);
    },
    stderr: (byte) => {
      if (run !== current || byte === null) {
        return;
      }
      elements.errors.hidden = false;
      appendText(elements.errors, errorDecoder, byte);
    },
    onExit: (status) => endRun(run, status),
    onAbort: (what) => {
      if (run === current) {
        elements.errors.hidden = false;
        elements.errors.append("The program stopped: " + what + "\n");
        endRun(run, -1);
      }
    },
  };

  if (isConsole) {
    // Keys typed before the program reads are kept for it, as a terminal keeps them.
    const typed = [];
    let reader = null;
    let endOfInput = false;
    run.abandon = () => {
      endOfInput = true;
      if (reader) {
        reader(-1);
        reader = null;
      }
    };
    elements.terminal.onkeydown = (event) => {
      if (run !== current || run.ended) {
        return;
      }
      const character = typedCharacter(event);
      if (character === null) {
        return;
      }
      event.preventDefault();
      if (reader) {
        const deliver = reader;
        reader = null;
        const echo = document.createElement("span");
        echo.className = "typed";
        echo.textContent = character;
        elements.terminal.append(echo);
        deliver(new TextEncoder().encode(character)[0]);
      } else {
        typed.push(character);
      }
    };
    module.readCharacter = () => {
      if (endOfInput) {
        return Promise.resolve(-1);
      }
      announce("wait", { program: program.name });
      if (typed.length > 0) {
        return Promise.resolve(new TextEncoder().encode(typed.shift())[0]);
      }
      if (run === current) {
        setStatus("The program waits for one character: press a key that types one, " +
                  "Enter for example.");
      }
      return new Promise((resolve) => { reader = resolve; });
    };
    elements.terminal.focus();
  } else {
    const canvas = document.createElement("canvas");
    canvas.width = SCREEN_WIDTH;
    canvas.height = SCREEN_HEIGHT;
    canvas.tabIndex = 0;
    canvas.setAttribute("aria-label", program.name + "'s window");
    // The program reads the canvas back at every presentation.
    canvas.getContext("2d", { willReadFrequently: true });
    elements.window.append(canvas);
    module.canvas = canvas;
    module.keyboardListeningElement = canvas;
    module.onPresent = () => {
      if (run === current) {
        announce("present", { program: program.name, canvas });
      }
    };
    // Requests are made from a task of their own, once the program sleeps in its wait.
    module.onWait = () => {
      if (run !== current) {
        setTimeout(() => requestClose(run), 0);
        return;
      }
      for (; run.pendingCloses > 0; run.pendingCloses--) {
        setTimeout(() => requestClose(run), 0);
      }
      setStatus("Waiting: press a key on the picture, or Close.");
      announce("wait", { program: program.name });
    };
    run.abandon = () => requestClose(run);
    elements.close.onclick = () => {
      if (run === current) {
        requestClose(run);
      }
      canvas.focus();
    };
    canvas.focus();
  }

  elements.again.onclick = () => startRun(program);
  announce("start", { program: program.name });
  loadFactory(program.name).then((factory) => {
    if (run !== current) {
      return;
    }
    setStatus("Running " + program.name + ".");
    run.module = module;
    factory(module);
  }, (error) => {
    setStatus("The program could not be loaded: " + error.message);
  });
}

async function listPrograms() {
  document.getElementById("no-script").hidden = true;
  const response = await fetch("programs.json");
  const programs = await response.json();
  for (const program of programs) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = program.name;
    button.dataset.program = program.name;
    button.onclick = () => startRun(program);
    item.append(button, " " + program.line);
    if (program.pictures.length > 0) {
      const pictures = document.createElement("div");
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
    elements.programs.append(item);
  }
  announce("ready", { programs: programs.map((program) => program.name) });
}

listPrograms().catch((error) => {
  elements.programs.textContent = "The list of programs could not be loaded: " + error.message;
});
