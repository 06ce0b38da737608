// The module's side of the suite page, put before each program's script in the browser build
// (--pre-js, so it runs inside the module when the page calls the factory run_<name>). The
// exchange with the page, its hooks and who owns each, is web/wait_protocol.js's: this file
// gives the programs' EM_JS functions the page's protocol (pageWaits), runs main, and removes
// what SDL added to the page once the program ends.

// The protocol the page handed over as Module.waits; without one (a page that offers no
// keyboard), nothing is shown, a window program's wait lasts, and a console read finds the end
// of its input.
//
// Every call to the page comes from the program running normally. One made while ASYNCIFY is
// still unwinding a sleep means that the sleep did not stop the program: it was reached through
// a function pointer, which the build leaves uninstrumented (ASYNCIFY_IGNORE_INDIRECT), and its
// caller ran on. The run is stopped there, loudly, rather than left to draw what it should not.
function pageWaits() {
  if (Asyncify.state !== Asyncify.State.Normal) {
    abort("a wait was reached through a function pointer, where it cannot sleep " +
          "(ASYNCIFY_IGNORE_INDIRECT): the program ran on past it");
  }
  return Module["waits"] || {
    presented: function () {},
    waitBegins: function () {},
    sleepUntilKeyOrClose: function () { return new Promise(function () {}); },
    wake: function () {},
    readCharacter: function () { return Promise.resolve(-1); },
  };
}

// What SDL adds to the page's window and document and to the keyboard's element while the
// program sets up (its focus, blur, visibility, unload and key listeners, the browser layer's
// pointer-lock ones), noted so that it can be removed when the program ends; the browser keeps
// them otherwise, and they would keep the ended module and its memory alive. SDL's listeners on
// the canvas go with the canvas.
var sdlListeners = [];

function notingListeners(action) {
  var targets = [window, document];
  if (Module["keyboardListeningElement"]) {
    targets.push(Module["keyboardListeningElement"]);
  }
  targets.forEach(function (target) {
    target.addEventListener = function (type, listener, options) {
      EventTarget.prototype.addEventListener.call(target, type, listener, options);
      sdlListeners.push([target, type, listener, options]);
    };
  });
  try {
    return action();
  } finally {
    targets.forEach(function (target) { delete target.addEventListener; });
  }
}

function removeSdlListeners() {
  sdlListeners.splice(0).forEach(function (entry) {
    entry[0].removeEventListener(entry[1], entry[2], entry[3]);
  });
}

(function () {
  var pageOnAbort = Module["onAbort"];
  Module["onAbort"] = function (what) {
    removeSdlListeners();
    if (pageOnAbort) {
      pageOnAbort(what);
    }
  };
})();

// Runs main so that the program ends when main returns, as it does natively, also after main has
// slept in a wait: emscripten (3.1.6, and 3.1.69 still) takes main's first return, which for a
// main that sleeps is its unwinding to the sleep, for its end, and drops main's real result when
// main returns from the sleep, so that the runtime never ends. So main is called here, and the runtime's exit follows it with
// its result, which runs the handlers registered with atexit, flushes standard output and calls
// Module.onExit with the status. main's start, up to its first wait, is where SDL sets up.
// The runtime's exit is exitJS from emscripten 3.1.20 or so on (3.1.69), exit before (3.1.6);
// it is looked up when main ends, since the runtime defines it after this file has run.
function exitRuntimeWith(status) {
  return typeof exitJS === "function" ? exitJS(status) : exit(status);
}
Module["noInitialRun"] = true;
Module["onRuntimeInitialized"] = function () {
  // The module's WebAssembly memory, for the browser test's check that no ended run keeps its
  // memory alive: emscripten keeps it under a shortened export name of its own.
  Module["wasmMemory"] = wasmMemory;
  // A module the page keeps (Module.keptByPage: the live explorer) is driven through its exports
  // for as long as the page lives; its main is not run, and its runtime does not end.
  if (Module["keptByPage"]) {
    return;
  }
  function finish(status) {
    removeSdlListeners();
    try {
      exitRuntimeWith(status);
    } catch (thrown) {
      if (!(thrown instanceof ExitStatus)) {
        throw thrown;
      }
    }
  }
  var status = notingListeners(function () { return Module["_main"](0, 0); });
  if (Asyncify.currData) {
    Asyncify.whenDone().then(finish);
  } else {
    finish(status);
  }
};
