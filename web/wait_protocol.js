// The wait protocol: every exchange between a running program's module and the suite page, for
// console and window programs alike. The page makes one protocol per run (createWaitProtocol,
// before the program's script is even loaded, so that no key typed meanwhile is lost) and hands
// it to the module as Module.waits; the programs' C++ reaches it through EM_JS functions in
// lib/raster/src/surface_web.cpp (present, wait, wake) and lib/console/src/last_character_web.cpp
// (the console's read), by way of web/module/run_main.js, which also runs main and removes what
// SDL added to the page when the program ends.
//
// The hooks between the module and the page, by who owns them (sets them):
//   the page (web/run.js), on the module object before calling the factory run_<name>:
//     canvas                    window programs only: the canvas SDL draws on
//     keyboardListeningElement  the element keys are taken from: the canvas, or the terminal
//                               area of a console program; SDL listens there too
//     waits                     this protocol, which the page makes with its own hooks:
//       onPresent()             a page has just been shown on the canvas
//       onWait()                a wait begins: a window program's for a key or Close, a console
//                               program's read of its one character; the page then reads the
//                               data of the page shown (program_page_data, below)
//       onRead(character)       a console program has read this character (the page echoes it)
//     stdout(byte), stderr(byte), print, printErr, onExit(status), onAbort(what)
//                               emscripten's own: output and the end of the run
//     keptByPage                the live explorer's module alone (web/explorer_module.js): the
//                               page keeps it and calls its exports (below); its main is not run,
//                               and it takes no waits
//   a program's module (its C++, exported; ccall and UTF8ToString with it):
//     _request_window_close()   lib/raster/src/surface_web.cpp: pushes SDL's quit request and
//                               wakes the wait; called by requestClose below, never by the page
//     program_page_data(page, last)
//                               cmake/page_data_web.cpp.in: the data of the page as it stands at
//                               the wait, a JSON text (programs/<name>/data.h says its fields);
//                               called by the page at each wait, while the program sleeps there
//   the live explorer's module (explore/live_web.cpp, exported), for web/explorer_module.js:
//     explore_check(line)       checks "PROGRAM NUMBERS..." as nt-explore does: "" or the problem
//     explore_draw(page)        draws that page of the numbers last found good, into its memory
//     explore_pixels(), explore_width(), explore_height()
//                               where that page is, and its size: bytes R, G, B, A
//     explore_page(), explore_last_page()
//                               the page drawn: its number, whether the run ends on it
//     explore_data()            the data of the page drawn, as program_page_data gives it
//     explore_notes(), explore_help(program), explore_own_numbers(program)
//                               the notes on the numbers, a program's help and own numbers
//     explore_add_translation(english, translated)
//                               a text of the catalog of the page's language, for the help,
//                               refusals and notes above; given once the module is loaded
//   this protocol, for the page:
//     typeCharacter(character)  a console program's character given by the page's own control
//                               (its Enter button), as if typed
//     requestClose()            asks the program to end as a closed window does: a window
//                               program's wait ends on a quit request, a console program's read
//                               finds the end of its input. A request made before the program
//                               first waits is kept until then; each is delivered from a task of
//                               its own, once the wait has begun.
//     end()                     the run is over (or was never started): every listener the
//                               protocol added is removed and later requests are ignored
//   this protocol, for the module (through Module.waits):
//     presented(), waitBegins(), sleepUntilKeyOrClose(), wake(), readCharacter()
//
// Sleeping: a wait sleeps on a promise (ASYNCIFY). The build lets only direct calls lead to a
// sleep (ASYNCIFY_IGNORE_INDIRECT in cmake/web.cmake, so that FreeType's many calls through
// pointers need none of ASYNCIFY's bookkeeping). A wait reached through a function pointer would
// therefore not stop its callers: they would run on as if the wait had returned, and nothing
// would say so. Every wait must stay a direct call from main (wait_key_or_quit's,
// read_last_character's).
// The character a key types, as the byte a terminal would send, or null for a key that types
// none (Shift, Tab, an arrow, a function key, a Ctrl, Alt or Meta shortcut). Tab moves the focus,
// as everywhere on a web page, and is never a console program's character.
function typedCharacter(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) {
    return null;
  }
  if (event.key === "Enter") {
    return "\n";
  }
  return [...event.key].length === 1 ? event.key : null;
}

// Keys that end no wait of a window program on the page, though a native window takes any key:
// Tab and Shift+Tab move the focus, a modifier alone is half of a shortcut (Shift for Shift+Tab),
// and the browser's shortcuts (Ctrl, Alt or Meta with a key, the function keys) are the
// browser's. A held key's repeats end none either: the native programs see one press.
const MODIFIER_KEYS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super",
                               "Hyper", "Fn", "FnLock", "CapsLock", "NumLock", "ScrollLock",
                               "Symbol", "SymbolLock", "Dead", "Unidentified", "Process"]);
function endsNoWindowWait(event) {
  return event.repeat || event.key === "Tab" || MODIFIER_KEYS.has(event.key) ||
         event.ctrlKey || event.metaKey || event.altKey || /^F[0-9]+$/.test(event.key);
}

// The listeners the protocol adds to the keys' element, so that end() can remove them all.
function listenerSet(keys) {
  const listening = [];     // [type, listener, capture] of every listener still added to keys
  return {
    listen(type, listener, capture) {
      keys.addEventListener(type, listener, capture);
      listening.push([type, listener, capture]);
    },
    unlisten(type, listener, capture) {
      keys.removeEventListener(type, listener, capture);
      const index = listening.findIndex((entry) => entry[0] === type && entry[1] === listener &&
                                                   entry[2] === capture);
      if (index >= 0) {
        listening.splice(index, 1);
      }
    },
    removeAll() {
      for (const [type, listener, capture] of listening.splice(0)) {
        keys.removeEventListener(type, listener, capture);
      }
    },
  };
}

function type(state, character) {
  if (state.ended || state.isWindow) {
    return;
  }
  state.typed.push(character);
  state.sleeper?.();
}

// The key filter, ahead of SDL's listener and of the wait's: the keys that end no wait
// (endsNoWindowWait) reach neither, and keep what the browser does with them (Tab moves the
// focus). A console program's keys are sorted by typedCharacter and kept from the start of the
// run, as a terminal keeps them.
function listenToKeys(state) {
  state.listeners.listen("keydown", (event) => {
    if (event.repeat || (state.isWindow && endsNoWindowWait(event))) {
      event.stopImmediatePropagation();
    }
  }, true);
  if (!state.isWindow) {
    state.listeners.listen("keydown", (event) => {
      const character = typedCharacter(event);
      if (character !== null) {
        event.preventDefault();
        type(state, character);
      }
    }, false);
  }
}

function deliverClose(state) {
  if (state.ended) {
    return;
  }
  if (state.isWindow) {
    state.module._request_window_close();
  } else {
    state.inputEnded = true;
    state.sleeper?.();
  }
}

// The one start of every wait, window and console alike: hands on the close requests kept
// until now, and tells the page.
function waitBegins(state) {
  state.hasWaited = true;
  for (; state.closesKept > 0; state.closesKept--) {
    setTimeout(() => deliverClose(state), 0);
  }
  state.hooks.onWait();
}

// The one sleep of every wait, until an input after which wakes() says to look again. A window
// program is woken by a key going down (its listener is added now, after SDL's, so that SDL has
// queued the key by then) or by a close; a console program by a character typed or the end of
// its input.
function sleep(state, wakes) {
  return new Promise((resolve) => {
    const wakeOnKey = () => wake();
    function wake() {
      if (!wakes()) {
        return;
      }
      state.sleeper = null;
      if (state.isWindow) {
        state.listeners.unlisten("keydown", wakeOnKey, false);
      }
      resolve();
    }
    state.sleeper = wake;
    if (state.isWindow) {
      state.listeners.listen("keydown", wakeOnKey, false);
    }
  });
}

// A console program's read: the first character typed (before the read, too), or -1 at the end
// of its input. The byte is the first of the character's UTF-8.
async function readCharacter(state) {
  if (state.inputEnded) {
    return -1;
  }
  waitBegins(state);
  if (state.typed.length === 0) {
    await sleep(state, () => state.typed.length > 0 || state.inputEnded);
  }
  if (state.inputEnded) {
    return -1;
  }
  const character = state.typed.shift();
  state.hooks.onRead(character);
  return new TextEncoder().encode(character)[0];
}

// module: the module object the page hands the factory; keys: the element keys are taken from;
// isWindow: a window program's run; hooks: the page's onPresent, onWait and onRead.
export function createWaitProtocol({ module, keys, isWindow, hooks }) {
  const state = { module, isWindow, hooks, listeners: listenerSet(keys),
                  typed: [],         // console programs: characters typed and not yet read
                  closesKept: 0,     // close requests made before the first wait
                  hasWaited: false, inputEnded: false, ended: false,
                  sleeper: null };   // ends the sleep in progress
  listenToKeys(state);
  return {
    typeCharacter: (character) => type(state, character),
    requestClose() {
      if (state.ended) {
        return;
      }
      if (state.hasWaited) {
        setTimeout(() => deliverClose(state), 0);
      } else {
        state.closesKept++;
      }
    },
    end() {
      state.ended = true;
      state.sleeper = null;
      state.typed = [];
      state.listeners.removeAll();
    },
    presented: () => hooks.onPresent(),
    waitBegins: () => waitBegins(state),
    // A window program's sleep, until a key goes down or a close request arrives; the event
    // itself is then in SDL's queue.
    sleepUntilKeyOrClose: () => sleep(state, () => true),
    wake: () => state.sleeper?.(),
    readCharacter: () => readCharacter(state),
  };
}
