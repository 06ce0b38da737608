// What the page loads from the site, each once: the programs' modules and the page's size.
//
// Each module of the site (a program's, or the live explorer's, nt_explore_live) is a classic
// script that emscripten makes (MODULARIZE): loading it defines its factory, run_<name>, which
// makes a fresh instance of the module for each call. This is the one place that loads them and
// reads the factory it defines.
//
// The page's size, in pixels, is the programs' own (lib/raster/include/raster/page_size.h): the
// web build writes it into the site as page_size.json (and as CSS custom properties in
// page_size.css, for the style sheet).

const factories = new Map();

export function loadFactory(name) {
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
