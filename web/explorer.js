// The "Try other numbers" panel beside each program: the program's work with the learner's own
// numbers, redrawn as they type. One module does it for every panel (nt_explore_live, built from
// explore/, the code of the command nt-explore): it checks the numbers with the command's own
// checks and messages, runs the program's work up to a page's wait (at first the first page's),
// and leaves a window program's page in its memory, which the panel copies to its canvas. The
// module is loaded when a panel is first opened and kept for as long as the page lives.
//
// The numbers are written as on the command line, blank-separated (crt_solve: 1:4 2:9 3:25 4:49).
// Numbers that are refused leave the last good drawing as it is, and the field says what is
// wrong. The address holds the numbers shown (?explore=PROGRAM&numbers=...), so that a link
// opens that case; they go through the same check as typed ones and reach the page only as text.
//
// A window program's panel turns through the run's pages with Previous page and Next page, each
// drawn as it stands at its wait; the address holds the page too (&page=2).
//
// Each redraw is reported as suite:explored on the document (program, numbers, the page and
// whether it is the last, the milliseconds from the change to the panel redrawn, the output, the
// canvas), for the browser test and the benchmark.
"use strict";

const ADDRESS_DELAY_MS = 300;

// The module, once loaded: a promise of it.
let explorerModule = null;

// The output the module prints while drawing, collected by its stdout hook.
let explorerOutput = [];

function loadExplorer() {
  if (explorerModule === null) {
    // The browser's SDL sizes every surface's clip rectangle by the module's canvas: one of the
    // page's size, never shown, as the module draws into memory.
    const unseen = document.createElement("canvas");
    unseen.width = SCREEN_WIDTH;
    unseen.height = SCREEN_HEIGHT;
    explorerModule = loadFactory("nt_explore_live").then((factory) => factory({
      keptByPage: true,
      canvas: unseen,
      print: (text) => console.debug(text),
      printErr: (text) => console.debug(text),
      stdout: (byte) => {
        if (byte !== null) {
          explorerOutput.push(byte);
        }
      },
      stderr: () => {},
    }));
    explorerModule.catch(() => {
      explorerModule = null;
    });
  }
  return explorerModule;
}

// The caption and text alternative of a window program's page for the numbers, and the tables
// of its data. drawn: the page's number, whether the run ends on it (and for matrix_powers
// whether on a stop, and its first and last exponents), and totient_plot's scales on it.
function explorerPageTexts(name, numbers, drawn) {
  const which = `page ${drawn.page}${drawn.last ? ", the last" : ""}`;
  if (name === "totient_plot") {
    const lastN = numbers[0];
    const rows = totientRows(lastN);
    // Up to a thousand rows: built when asked for, so that typing stays quick.
    const tables = [tableOnRequest("The values, as a table", () =>
      dataTable(`φ(n) for n = 1 to ${lastN}, with the running sum`,
                ["n", "φ(n)", "φ(1) + … + φ(n)"], rows))];
    const scales = `${drawn.xScale.toFixed(2)} pixels per n across and ` +
                   `${drawn.yScale.toPrecision(3)} per unit up`;
    if (drawn.page === 1) {
      return {
        caption: `φ(n) for n = 1 to ${lastN}: ${which}.`,
        text: `A dot for each n from 1 to ${lastN} at height φ(n), joined by lines, above the ` +
              `horizontal axis; ${scales}. The dots of the primes lie on the top line ` +
              "φ(n) = n − 1; the others fall below it.",
        tables,
      };
    }
    const sum = rows[rows.length - 1][2];
    return {
      caption: `The running sum φ(1) + … + φ(n) for n = 1 to ${lastN}: ${which}.`,
      text: `A line rising from n = 1 to n = ${lastN}, where the running sum reaches ${sum}, ` +
            `with a dot at each n after the first; ${scales}. It bends upward: the sum grows ` +
            "about as 3n²/π².",
      tables,
    };
  }
  if (name === "residue_diagram") {
    const [m, k] = numbers;
    const rows = residueRows(m, k);
    const reached = new Set(rows.map(([, pair]) => pair)).size;
    const right = reached === m * k
      ? `right, the pairs from (0, 0) to (${m - 1}, ${k - 1}) in order`
      : `right, in the rows of the pairs from (0, 0) to (${m - 1}, ${k - 1}) in order, the ` +
        `${reached} pairs that some n reaches; the rows of the other ${m * k - reached} stay ` +
        "empty";
    return {
      caption: `The residues modulo ${m * k} mapped to their pairs modulo ${m} and ${k}.`,
      text: `Left, the numbers 0 to ${m * k - 1}, one a row; ${right}; an arrow joins each n ` +
            `to its pair (n mod ${m}, n mod ${k}).`,
      tables: [dataTable(`The ${m * k} arrows`, ["n", `(n mod ${m}, n mod ${k})`], rows)],
    };
  }
  const [modulus, size] = numbers;
  const ends = !drawn.last ? ""
    : drawn.stopped ? `; the run ends here: A^${drawn.lastExponent} is diagonal with no zero ` +
                      "on its diagonal"
    : `; the run ends here, at its last exponent, ${drawn.lastExponent}`;
  return {
    caption: `The powers of the ${size} by ${size} band matrix A modulo ${modulus}: page ` +
             `${drawn.page}, A^${drawn.firstExponent} to A^${drawn.lastExponent}${ends}.`,
    text: `Grids of ${size} by ${size} cells, one for each power from A^${drawn.firstExponent} ` +
          `to A^${drawn.lastExponent}, left to right and row under row: a light grey cell for ` +
          "0, black for 1, and darker greys for the larger values.",
    tables: [powersDetails(modulus, size, drawn.firstExponent, drawn.lastExponent)],
  };
}

// The address holds the numbers last drawn, set once typing pauses: a browser's history call can
// take longer than a frame.
let addressTimer = 0;
function holdInAddress(name, numbers, page) {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(() => {
    const address = new URL(location.href);
    address.hash = "";
    const query = new URLSearchParams({ explore: name, numbers });
    if (page > 1) {
      query.set("page", String(page));
    }
    address.search = query.toString();
    history.replaceState(null, "", address);
  }, ADDRESS_DELAY_MS);
}

// A details element that builds its table (make()) when it is first opened, through
// fillOnRequest, which the panel's text alternative listens with once for all its details.
const tableMakers = new WeakMap();
function tableOnRequest(summaryText, make) {
  const details = document.createElement("details");
  const summary = document.createElement("summary");
  summary.textContent = summaryText;
  details.append(summary);
  tableMakers.set(details, make);
  return details;
}

function fillOnRequest(details) {
  const make = tableMakers.get(details);
  if (details.open && make && details.querySelector("table") === null) {
    details.append(make());
  }
  fillPowers(details);
}

// Whether the numbers' text is one the address may hold: digits, blanks, ':' and ',', and short.
// Anything else is never passed on, even to the module's check.
function plainNumbers(text) {
  return text.length <= 200 && /^[0-9 :,]*$/.test(text);
}

// The largest page number an address may ask for; a run's page past its last shows its last.
const MAX_PAGE = 999;

function explorerPanel(program) {
  const id = "explore-" + program.name;
  const panel = document.createElement("details");
  panel.className = "explorer";
  panel.id = id;
  const summary = document.createElement("summary");
  summary.textContent = "Try other numbers";
  const field = document.createElement("p");
  const label = document.createElement("label");
  label.htmlFor = id + "-numbers";
  label.textContent = `Numbers for ${program.name}: `;
  const input = document.createElement("input");
  input.id = id + "-numbers";
  input.type = "text";
  input.autocomplete = "off";
  input.spellcheck = false;
  input.setAttribute("autocapitalize", "off");
  input.setAttribute("aria-describedby", `${id}-problem ${id}-help`);
  input.disabled = true;
  field.append(label, input);
  const problem = document.createElement("p");
  problem.id = id + "-problem";
  problem.className = "problem";
  const help = document.createElement("pre");
  help.id = id + "-help";
  help.className = "help";
  help.textContent = "Loading the explorer...";
  // What a screen reader hears once typing pauses: the refusal, or what is drawn and its notes.
  const status = document.createElement("p");
  status.className = "visually-hidden";
  status.setAttribute("role", "status");
  const notes = document.createElement("ul");
  notes.className = "notes";
  const figure = document.createElement("figure");
  const caption = document.createElement("figcaption");
  caption.id = id + "-caption";
  figure.append(caption);
  // A window program's pages: the one shown, and the others it can turn to; disabled until the
  // first drawing.
  const pages = document.createElement("p");
  pages.className = "pages";
  const previous = document.createElement("button");
  const next = document.createElement("button");
  for (const [button, text] of [[previous, "Previous page"], [next, "Next page"]]) {
    button.type = "button";
    button.textContent = text;
    button.setAttribute("aria-label", `${text} of ${program.name}`);
    button.disabled = true;
  }
  pages.append(previous, next);
  pages.hidden = program.kind !== "window";
  let canvas = null;
  const pageText = document.createElement("div");
  pageText.className = "page-text";
  if (program.kind === "window") {
    canvas = document.createElement("canvas");
    canvas.width = SCREEN_WIDTH;
    canvas.height = SCREEN_HEIGHT;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-labelledby", caption.id);
    canvas.setAttribute("aria-describedby", id + "-text");
    canvas.getContext("2d");
    figure.append(canvas, pageText);
  }
  const output = document.createElement("pre");
  output.className = "explored-output";
  output.lang = "fr";
  output.tabIndex = 0;
  output.hidden = true;
  output.setAttribute("aria-labelledby", caption.id);
  figure.append(output);
  panel.append(summary, field, problem, help, status, notes, pages, figure);
  pageText.addEventListener("toggle", (event) => fillOnRequest(event.target), true);

  let module = null;
  let shown = "";
  // The page asked for, from 1 (numbers with fewer pages show their last), and the page this
  // panel shows: the module's own record is that of whichever panel drew last.
  let wanted = 1;
  let drawnPage = 0;
  let statusTimer = 0;

  function announce(text) {
    clearTimeout(statusTimer);
    statusTimer = setTimeout(() => {
      status.textContent = text;
    }, ADDRESS_DELAY_MS);
  }

  function refuse(message) {
    input.setAttribute("aria-invalid", "true");
    problem.textContent = message + " The drawing below is still that of " +
                          (shown === "" ? "no numbers yet." : `${shown}.`);
    announce(problem.textContent);
  }

  // A button that the new page disables hands the focus to the other one.
  function setPageButtons(page, last) {
    const focused = document.activeElement;
    previous.disabled = page === 1;
    next.disabled = last;
    if (focused === previous && previous.disabled && !next.disabled) {
      next.focus();
    } else if (focused === next && next.disabled && !previous.disabled) {
      previous.focus();
    }
  }

  // Checks the field's numbers and, if good, redraws; started marks the change.
  function redraw(started) {
    const text = input.value.trim().replace(/\s+/g, " ");
    if (!plainNumbers(text)) {
      refuse("Write only numbers, blanks, ':' and ','.");
      return;
    }
    const message = module.ccall("explore_check", "string", ["string"],
                                 [program.name + " " + text]);
    if (message !== "") {
      refuse(message.replace(/^[a-z_]+: /, "") + ".");
      return;
    }
    explorerOutput = [];
    if (module._explore_draw(wanted) !== 0) {
      refuse("The page could not be drawn.");
      return;
    }
    const numbers = text.split(/[ :,]/).map(Number);
    const drawn = { page: module._explore_page(), last: module._explore_last_page() === 1,
                    stopped: module._explore_stopped() === 1,
                    firstExponent: module._explore_first_exponent(),
                    lastExponent: module._explore_last_exponent(),
                    xScale: module._explore_x_scale(), yScale: module._explore_y_scale() };
    drawnPage = drawn.page;
    setPageButtons(drawn.page, drawn.last);
    if (canvas) {
      // Straight from the module's memory, which putImageData copies.
      const image = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer,
                                                        module._explore_pixels(),
                                                        SCREEN_WIDTH * SCREEN_HEIGHT * 4),
                                  SCREEN_WIDTH, SCREEN_HEIGHT);
      canvas.getContext("2d").putImageData(image, 0, 0);
    }
    const printed = new TextDecoder().decode(new Uint8Array(explorerOutput));
    shown = text;
    input.removeAttribute("aria-invalid");
    problem.textContent = "";
    const sentence = (line) => line.charAt(0).toUpperCase() + line.slice(1) + ".";
    const said = module.UTF8ToString(module._explore_notes()).split("\n").filter(Boolean)
      .map(sentence);
    notes.replaceChildren(...said.map((note) => {
      const item = document.createElement("li");
      item.textContent = note;
      return item;
    }));
    output.textContent = printed;
    output.hidden = printed === "";
    if (canvas) {
      const texts = explorerPageTexts(program.name, numbers, drawn);
      caption.textContent = texts.caption;
      const paragraph = document.createElement("p");
      paragraph.id = id + "-text";
      paragraph.textContent = texts.text;
      pageText.replaceChildren(paragraph, ...texts.tables);
    } else {
      const reach = module.UTF8ToString(module._explore_reach());
      caption.textContent = `What ${program.name} prints for ${text}, in French, as the ` +
                            "program prints it (it would then wait for one character)." +
                            (reach !== "" && !said.includes(sentence(reach))
                              ? " " + sentence(reach) : "");
    }
    // Everything the change costs before the browser can show it: the check, the drawing, the
    // copy to the canvas and the texts.
    const milliseconds = performance.now() - started;
    announce([caption.textContent, ...said].join(" "));
    holdInAddress(program.name, text, drawn.page);
    document.dispatchEvent(new CustomEvent("suite:explored", {
      detail: { program: program.name, numbers: text, page: drawn.page, last: drawn.last,
                milliseconds, output: printed, canvas },
    }));
  }

  // The module stops for good only if its own work fails (it cannot open the font it carries):
  // the panel then says so and takes no more numbers.
  function redrawSafely(started) {
    try {
      redraw(started);
    } catch (error) {
      input.disabled = true;
      previous.disabled = true;
      next.disabled = true;
      problem.textContent = "The explorer has stopped: " + error.message;
      problem.setAttribute("role", "alert");
    }
  }

  // The module, loaded once for the panel, with the field set up: the command's help above it
  // and the program's own numbers in it.
  let ready = null;
  function loaded() {
    if (ready === null) {
      ready = loadExplorer().then((loadedModule) => {
        module = loadedModule;
        const own = module.ccall("explore_help", "string", ["string"], [program.name]);
        help.textContent = own;
        input.value = own.match(/^\s*Its own numbers: (.*)$/m)?.[1] ?? "";
        input.disabled = false;
        input.addEventListener("input", () => redrawSafely(performance.now()));
      });
      ready.catch((error) => {
        ready = null;
        help.textContent = "";
        problem.textContent = "The explorer could not be loaded: " + error.message;
        problem.setAttribute("role", "alert");
      });
    }
    return ready;
  }

  previous.addEventListener("click", () => {
    wanted = Math.max(1, drawnPage - 1);
    redrawSafely(performance.now());
  });
  next.addEventListener("click", () => {
    wanted = Math.min(MAX_PAGE, drawnPage + 1);
    redrawSafely(performance.now());
  });

  // Opens the panel and draws the numbers given, or those in the field (at first the program's
  // own), at page `page`.
  async function open(numbers, page = 1) {
    panel.open = true;
    await loaded();
    if (numbers !== undefined) {
      input.value = numbers;
    }
    wanted = page;
    redrawSafely(performance.now());
  }

  panel.addEventListener("toggle", () => {
    if (panel.open && ready === null) {
      open().catch(() => {});
    }
  });
  panel.openWith = open;
  return panel;
}

// Opens the panel that the address names, with its numbers and page:
// ?explore=PROGRAM&numbers=...&page=N (the program's own numbers and page 1 when none are given).
// The address names one case to open; a run's #program is left out of it.
function exploreFromAddress(programs) {
  const query = new URLSearchParams(location.search);
  const program = programs.find((p) => p.name === query.get("explore"));
  if (!program) {
    return;
  }
  const panel = document.getElementById("explore-" + program.name);
  const numbers = query.get("numbers") ?? undefined;
  const asked = Number(/^[0-9]{1,3}$/.test(query.get("page") ?? "") ? query.get("page") : 1);
  const page = Math.min(MAX_PAGE, Math.max(1, asked));
  // A failure to load is said in the panel.
  panel.openWith(numbers, page).catch(() => {});
  panel.scrollIntoView();
}
