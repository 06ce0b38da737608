// The live explorer's module (nt_explore_live, built from explore/, the code of the command
// nt-explore), for every "Try other numbers" panel: loaded when a panel is first opened and kept
// for as long as the page lives. It checks the numbers with the command's own checks and
// messages, runs the program's work up to a page's wait, and leaves a window program's page in
// its memory; with the page come its data (the program's page_data, as JSON), the notes on the
// numbers and what a console program printed. Its exports are listed in wait_protocol.js. Its
// texts (the help, the refusals, the notes) are in the page's language: the module is given the
// page's catalog once loaded, as the browser's C library has no gettext that reads a catalog.
import { translations } from "./language.js";
import { loadFactory } from "./loader.js";

const NAME = "nt_explore_live";

let explorer = null;

// Those told the bytes of the module's code as they come (loadExplorer's onProgress), and the
// last told, for one who asks late.
const told = new Set();
let lastTold = [0, 0];

// The output the module prints while drawing, collected by its stdout hook.
let printed = [];

function api(module) {
  const text = (name, ...args) => module.ccall(name, "string", args.map(() => "string"), args);
  const width = module._explore_width();
  const height = module._explore_height();
  return {
    width,
    height,
    help: (program) => text("explore_help", program),
    ownNumbers: (program) => text("explore_own_numbers", program),
    // "" when the numbers (the program's name, then its numbers) are good, else what is wrong.
    check: (line) => text("explore_check", line),
    // Page `page` of the numbers last found good (or their last), or null if it cannot be drawn:
    // its number, whether it is the last, its data (and as text), the notes, the output and the
    // pixels, a view of the module's memory that putImageData copies.
    draw(page) {
      printed = [];
      if (module._explore_draw(page) !== 0) {
        return null;
      }
      const dataText = text("explore_data");
      return {
        page: module._explore_page(),
        last: module._explore_last_page() === 1,
        dataText,
        data: JSON.parse(dataText),
        notes: text("explore_notes").split("\n").filter(Boolean),
        output: new TextDecoder().decode(new Uint8Array(printed)),
        pixels: () => new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer,
                                                          module._explore_pixels(),
                                                          width * height * 4), width, height),
      };
    },
  };
}

// Fetches and compiles the module's code, for a panel the address opens, while the page is still
// being built: its instance is made only once the page's language, and so the catalog to give it,
// is known (loadExplorer). A failure is loadExplorer's to say.
export function fetchExplorer() {
  loadFactory(NAME).catch(() => {});
}

// onProgress(received, total): told the bytes of the module's code as they come, and at the end
// all that came, while it loads.
export function loadExplorer(onProgress) {
  let progress = null;
  if (onProgress) {
    progress = onProgress;
    told.add(progress);
    if (lastTold[0] > 0) {
      progress(...lastTold);
    }
  }
  if (explorer === null) {
    // The browser's SDL sizes every surface's clip rectangle by the module's canvas: one of the
    // page's size (set once the module says it, before anything is drawn), never shown, as the
    // module draws into memory.
    const unseen = document.createElement("canvas");
    explorer = loadFactory(NAME, (received, total) => {
      lastTold = [received, total];
      told.forEach((tell) => tell(received, total));
    }).then((factory) => factory({
      keptByPage: true,
      canvas: unseen,
      print: (line) => console.debug(line),
      printErr: (line) => console.debug(line),
      stdout: (byte) => {
        if (byte !== null) {
          printed.push(byte);
        }
      },
      stderr: () => {},
    })).then((module) => {
      unseen.width = module._explore_width();
      unseen.height = module._explore_height();
      for (const [english, translated] of Object.entries(translations())) {
        module.ccall("explore_add_translation", null, ["string", "string"], [english, translated]);
      }
      return api(module);
    });
    explorer.catch(() => {
      explorer = null;
    });
  }
  return progress === null ? explorer : explorer.finally(() => told.delete(progress));
}
