// The suite page: lists the programs of programs.json and runs the one chosen on the page, each
// run a fresh instance of the program's module. A console program's output goes into a terminal
// area as its bytes come; a window program draws on a canvas of its own. The page tells what the
// program is doing, and reports each step as an event on the document for whoever watches it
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
    requestClose(current);
  }
  const run = { program, ended: false, waits: null };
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
      setStatus(isConsole ? "The program waits for one character: press a key that types one, " +
                            "Enter for example."
                          : "Waiting: press a key on the picture, or Close.");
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
    hooks.onPresent = () => {
      if (run === current) {
        announce("present", { program: program.name, canvas });
      }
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
    setStatus("Running " + program.name + ".");
    factory(module);
  }, (error) => {
    run.ended = true;
    run.waits.end();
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
