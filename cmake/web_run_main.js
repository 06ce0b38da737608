// Put before each program's script in the browser build (--pre-js). Runs main so that the
// program ends when main returns, as it does natively, also after main has slept in a wait:
// this emscripten (3.1.6) drops main's result when main returns from a sleep, and its runtime
// then never ends. So main is called here, and the runtime's exit follows it with its result,
// which runs the handlers registered with atexit, flushes standard output and calls
// Module.onExit with the status.
Module["noInitialRun"] = true;
Module["onRuntimeInitialized"] = function () {
  function finish(status) {
    try {
      exit(status);
    } catch (thrown) {
      if (!(thrown instanceof ExitStatus)) {
        throw thrown;
      }
    }
  }
  var status = Module["_main"](0, 0);
  if (Asyncify.currData) {
    Asyncify.whenDone().then(finish);
  } else {
    finish(status);
  }
};
