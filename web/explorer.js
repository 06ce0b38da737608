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
// of its data. drawn: the page's number, whether the run ends on it, and matrix_powers' first and
// last exponents on it.
function explorerPageTexts(name, numbers, drawn) {
  if (name === "totient_plot") {
    const lastN = numbers[0];
    const rows = totientRows(lastN);
    // Up to a thousand rows: built when asked for, so that typing stays quick.
    const tables = [tableOnRequest("The values, as a table", () =>
      dataTable(`φ(n) for n = 1 to ${lastN}, with the running sum`,
                ["n", "φ(n)", "φ(1) + … + φ(n)"], rows))];
    // The page's scales, as the program works them out: 6 pixels per n, and 5 per unit of φ or
    // 0.15 per unit of the running sum, up to n = 100; beyond, smaller, so that the largest
    // values reach 600 pixels right and 500 up.
    const xScale = Math.min(6, 600 / lastN);
    if (drawn.page === 1) {
      const yScale = Math.min(5, 500 / (lastN - 1));
      return {
        caption: `φ(n) for n = 1 to ${lastN}: page 1 of 2.`,
        text: `A dot for each n from 1 to ${lastN} at height φ(n), joined by lines, above the ` +
              `horizontal axis; ${xScale.toFixed(2)} pixels per n across and ` +
              `${yScale.toFixed(2)} per unit of φ up. The dots of the primes lie on the top ` +
              "line φ(n) = n − 1; the others fall below it.",
        tables,
      };
    }
    const sum = rows[rows.length - 1][2];
    const yScale = Math.min(0.15, 500 / sum);
    return {
      caption: `The running sum φ(1) + … + φ(n) for n = 1 to ${lastN}: page 2 of 2.`,
      text: `A line rising from n = 1 to n = ${lastN}, where the running sum reaches ${sum}, ` +
            `with a dot at each n after the first; ${xScale.toFixed(2)} pixels per n across and ` +
            `${yScale.toFixed(3)} per unit of the sum up. It bends upward: the sum grows about ` +
            "as 3n²/π².",
      tables,
    };
  }
  if (name === "residue_diagram") {
    const [m, k] = numbers;
    return {
      caption: `The residues modulo ${m * k} mapped to their pairs modulo ${m} and ${k}.`,
      text: `Left, the numbers 0 to ${m * k - 1}, one a row; right, the pairs from (0, 0) to ` +
            `(${m - 1}, ${k - 1}) in order; an arrow joins each n to its pair ` +
            `(n mod ${m}, n mod ${k}).`,
      tables: [dataTable(`The ${m * k} arrows`, ["n", `(n mod ${m}, n mod ${k})`],
                         residueRows(m, k))],
    };
  }
  const [modulus, size] = numbers;
  const ends = drawn.lastExponent === 499 ? "the run ends here, at A^499"
    : "the run ends here: A^" + drawn.lastExponent + " is diagonal with no zero on its diagonal";
  return {
    caption: `The powers of the ${size} by ${size} band matrix A modulo ${modulus}: page ` +
             `${drawn.page}, A^${drawn.firstExponent} to A^${drawn.lastExponent}` +
             (drawn.last ? `; ${ends}.` : "."),
    text: `Grids of ${size} by ${size} cells, one for each power from A^${drawn.firstExponent} ` +
          `to A^${drawn.lastExponent}, left to right and row under row: a light grey cell for ` +
          "0, black for 1, and darker greys for the larger values.",
    tables: [powersDetails(modulus, size, drawn.firstExponent, drawn.lastExponent)],
  };
}

// For the rebuilds of n!, whether the product of the primes exceeds n!, which decides whether the
// rebuild can give n! itself; the notes say so when it does not.
function rebuildReach(name, numbers) {
  if (name !== "crt_factorial" && name !== "crt_factorial_real") {
    return "";
  }
  const [n, ...primes] = numbers.map(BigInt);
  const product = primes.reduce((a, b) => a * b, 1n);
  let factorial = 1n;
  for (let i = 2n; i <= n; i++) {
    factorial *= i;
  }
  return product > factorial
    ? ` The product of the primes, ${product}, exceeds ${n}! = ${factorial}: the rebuild can ` +
      `give ${n}! itself.`
    : "";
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

// A details element that builds its table (make()) when it is first opened.
function tableOnRequest(summaryText, make) {
  const details = document.createElement("details");
  const summary = document.createElement("summary");
  summary.textContent = summaryText;
  details.append(summary);
  details.addEventListener("toggle", () => {
    if (details.open && details.querySelector("table") === null) {
      details.append(make());
    }
  });
  return details;
}

// Whether the numbers' text is one the address may hold: digits, blanks, ':' and ',', and short.
// Anything else is never passed on, even to the module's check.
function plainNumbers(text) {
  return text.length <= 200 && /^[0-9 :,]*$/.test(text);
}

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
  problem.setAttribute("aria-live", "polite");
  const help = document.createElement("pre");
  help.id = id + "-help";
  help.className = "help";
  help.textContent = "Loading the explorer...";
  const notes = document.createElement("ul");
  notes.className = "notes";
  notes.setAttribute("aria-live", "polite");
  const figure = document.createElement("figure");
  const caption = document.createElement("figcaption");
  caption.id = id + "-caption";
  caption.setAttribute("aria-live", "polite");
  figure.append(caption);
  // A window program's pages: the one shown, and the others it can turn to.
  const pages = document.createElement("p");
  pages.className = "pages";
  const previous = document.createElement("button");
  previous.type = "button";
  previous.textContent = "Previous page";
  const next = document.createElement("button");
  next.type = "button";
  next.textContent = "Next page";
  pages.append(previous, next);
  pages.hidden = program.kind !== "window";
  let canvas = null;
  const pageText = document.createElement("div");
  pageText.id = id + "-text";
  pageText.className = "page-text";
  if (program.kind === "window") {
    canvas = document.createElement("canvas");
    canvas.width = SCREEN_WIDTH;
    canvas.height = SCREEN_HEIGHT;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-labelledby", caption.id);
    canvas.setAttribute("aria-describedby", pageText.id);
    canvas.getContext("2d");
    figure.append(canvas, pageText);
  }
  const output = document.createElement("pre");
  output.className = "explored-output";
  output.lang = "fr";
  output.tabIndex = 0;
  output.setAttribute("aria-labelledby", caption.id);
  figure.append(output);
  panel.append(summary, field, problem, help, notes, pages, figure);
  pageText.addEventListener("toggle", (event) => fillPowers(event.target), true);

  let module = null;
  let shown = "";
  // The page asked for, from 1; numbers with fewer pages show their last.
  let wanted = 1;

  function refuse(message) {
    input.setAttribute("aria-invalid", "true");
    problem.textContent = message + " The drawing below is still that of " +
                          (shown === "" ? "no numbers yet." : `${shown}.`);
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
                    firstExponent: module._explore_first_exponent(),
                    lastExponent: module._explore_last_exponent() };
    previous.disabled = drawn.page === 1;
    next.disabled = drawn.last;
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
    notes.replaceChildren(...module.UTF8ToString(module._explore_notes()).split("\n")
      .filter(Boolean).map((note) => {
        const item = document.createElement("li");
        item.textContent = note.charAt(0).toUpperCase() + note.slice(1) + ".";
        return item;
      }));
    output.textContent = printed;
    output.hidden = printed === "";
    if (canvas) {
      const texts = explorerPageTexts(program.name, numbers, drawn);
      caption.textContent = texts.caption;
      const paragraph = document.createElement("p");
      paragraph.textContent = texts.text;
      pageText.replaceChildren(paragraph, ...texts.tables);
    } else {
      caption.textContent = `What ${program.name} prints for ${text}, in French, as the ` +
                            "program prints it (it would then wait for one character)." +
                            rebuildReach(program.name, numbers);
    }
    // Everything the change costs before the browser can show it: the check, the drawing, the
    // copy to the canvas and the texts.
    const milliseconds = performance.now() - started;
    holdInAddress(program.name, text, drawn.page);
    document.dispatchEvent(new CustomEvent("suite:explored", {
      detail: { program: program.name, numbers: text, page: drawn.page, last: drawn.last,
                milliseconds, output: printed, canvas },
    }));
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
        input.addEventListener("input", () => redraw(performance.now()));
      });
      ready.catch((error) => {
        ready = null;
        help.textContent = "The explorer could not be loaded: " + error.message;
      });
    }
    return ready;
  }

  previous.addEventListener("click", () => {
    wanted = Math.max(1, Math.min(wanted, module._explore_page()) - 1);
    redraw(performance.now());
  });
  next.addEventListener("click", () => {
    wanted = module._explore_page() + 1;
    redraw(performance.now());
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
    redraw(performance.now());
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
// ?explore=PROGRAM&numbers=...&page=N (page 1 when none is given).
function exploreFromAddress(programs) {
  const query = new URLSearchParams(location.search);
  const program = programs.find((p) => p.name === query.get("explore"));
  if (!program) {
    return;
  }
  const panel = document.getElementById("explore-" + program.name);
  const numbers = query.get("numbers") ?? "";
  // A page number of up to three digits; anything else is the first page.
  const page = /^[1-9][0-9]{0,2}$/.test(query.get("page") ?? "") ? Number(query.get("page")) : 1;
  // A failure to load is said in the panel.
  panel.openWith(numbers, page).catch(() => {});
  panel.scrollIntoView();
}
