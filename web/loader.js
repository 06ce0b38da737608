// What the page loads from the site, each once: the programs' modules and the page's size.
//
// Each module of the site (a program's, or the live explorer's, nt_explore_live) is a classic
// script that emscripten makes (MODULARIZE), beside its WebAssembly code (NAME.wasm). Loading the
// script defines its factory, run_<name>, which makes a fresh instance of the module for each
// call. This is the one place that loads them: the script once (its element removed once it has
// run, the factory kept), and the WebAssembly code once, fetched piece by piece so that the page
// can show how much has come, and compiled once. Every instance of a program is made from that
// one compiled code (the factory's instantiateWasm hook), so that a run costs its own memory
// alone and no second compilation: an ended run leaves nothing but what the next one reuses.
//
// The page's size, in pixels, is the programs' own (lib/raster/include/raster/page_size.h): the
// web build writes it into the site as page_size.json (and as CSS custom properties in
// page_size.css, for the style sheet).

const factories = new Map();

function loadScript(name) {
  if (!factories.has(name)) {
    factories.set(name, new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = name + ".js";
      script.onload = () => {
        script.remove();
        resolve(window["run_" + name]);
      };
      script.onerror = () => {
        script.remove();
        factories.delete(name);
        reject(new Error("could not load " + script.src));
      };
      document.head.appendChild(script);
    }));
  }
  return factories.get(name);
}

// name's WebAssembly code, compiled: { compiled, progress, received, total }, where progress
// holds the callbacks told (bytes received, bytes in all or 0 if the server does not say) at each
// piece while it comes, and received and total are the last told.
const codes = new Map();

async function fetchCode(name, code) {
  const response = await fetch(name + ".wasm", { credentials: "same-origin" });
  if (!response.ok || response.body === null) {
    throw new Error(`could not load ${name}.wasm (${response.status})`);
  }
  // A compressed response's length is that of the compressed bytes, not of those read here.
  const coding = response.headers.get("Content-Encoding");
  const total = coding && coding !== "identity" ? 0
    : Number(response.headers.get("Content-Length")) || 0;
  const reader = response.body.getReader();
  const pieces = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    pieces.push(value);
    received += value.length;
    code.received = received;
    code.total = total;
    code.progress.forEach((told) => told(received, total));
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return WebAssembly.compile(bytes);
}

function loadCode(name, onProgress) {
  let code = codes.get(name);
  if (code === undefined) {
    code = { progress: new Set(), received: 0, total: 0, compiled: null, done: false };
    code.compiled = fetchCode(name, code);
    codes.set(name, code);
    // Nothing told is kept once the code is in: a callback may hold a run and its instance.
    code.compiled.then(() => {
      code.done = true;
      code.progress.clear();
    }, () => {
      code.progress.clear();
      codes.delete(name);
    });
  }
  // One who asks late is told what has come so far, and at the end all that came.
  if (onProgress) {
    if (!code.done) {
      code.progress.add(onProgress);
    }
    if (code.received > 0) {
      onProgress(code.received, code.total);
    }
  }
  const { compiled } = code;
  return onProgress ? compiled.then((done) => {
    onProgress(code.received, code.total);
    return done;
  }) : compiled;
}

// Loads name's module (its script and its code, each once) and returns its factory, a function
// of the module object that starts a fresh instance made from the one compiled code and returns
// emscripten's promise of it. onProgress(received, total), if given, is told the bytes of the
// code fetched so far while it comes.
export async function loadFactory(name, onProgress) {
  const [factory, compiled] = await Promise.all([loadScript(name), loadCode(name, onProgress)]);
  return (module) => {
    module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled),
                                                      (error) => module.onAbort?.(String(error)));
      return {};
    };
    return factory(module);
  };
}

export async function fetchJson(path) {
  const response = await fetch(path);
  if (!response.ok) {
    throw new Error(`could not load ${path} (${response.status})`);
  }
  return response.json();
}

export async function fetchText(path) {
  const response = await fetch(path);
  if (!response.ok) {
    throw new Error(`could not load ${path} (${response.status})`);
  }
  return response.text();
}

let size = null;

// { width, height }: the page's size in pixels.
export function pageSize() {
  size ??= fetchJson("page_size.json");
  return size;
}
