// The page's events, on the document, for whoever watches (the browser test and the benchmark):
// suite:ready (the programs listed), suite:start (with the module object the run's program will
// be), suite:present (a page is on the canvas), suite:wait, suite:exit, suite:stopped (a run
// replaced by another has ended) and suite:explored (a panel has redrawn).
export function announce(type, detail) {
  document.dispatchEvent(new CustomEvent("suite:" + type, { detail }));
}
