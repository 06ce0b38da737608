// The embed mode (?embed=PROGRAM&numbers=...&page=N, which another page shows in an iframe): the
// page shows that program alone, its run and its open panel, without the rest of the page, and
// tells the page it is embedded in its height, {type: "number-theory-demos:height", height}, as
// it loads and at each change of size, so that the host can size the iframe to it. The page never
// scrolls in this mode (no scrollIntoView, and focus without scrolling), as that would scroll the
// host page too.
import { embeddedProgram } from "./explorer_address.js";

export const HEIGHT_MESSAGE = "number-theory-demos:height";

export function isEmbedded() {
  return embeddedProgram() !== null;
}

// Brings element into view (block "nearest"), smoothly unless the reader asks for less motion;
// nothing in the embed mode.
export function bringIntoView(element) {
  if (isEmbedded() || element === null) {
    return;
  }
  const still = window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  element.scrollIntoView({ block: "nearest", behavior: still ? "auto" : "smooth" });
}

// Marks the page as embedded and keeps the host told of its height.
export function startEmbedMode() {
  document.documentElement.classList.add("embedded");
  if (window.parent === window) {
    return;
  }
  let said = -1;
  const tell = () => {
    const height = Math.ceil(document.documentElement.getBoundingClientRect().height);
    if (height !== said) {
      said = height;
      window.parent.postMessage({ type: HEIGHT_MESSAGE, height }, "*");
    }
  };
  new ResizeObserver(tell).observe(document.documentElement);
  window.addEventListener("load", tell);
  tell();
}
