// The projector view of a picture: the picture over the whole screen (fullscreen where the
// browser grants it, else over the whole window), scaled by the largest whole multiple of its
// size that fits, in the screen's own pixels, each of the page's pixels a sharp square
// (image-rendering: pixelated): no scaling by a fraction, which would blur its 1-pixel lines.
import { element } from "./dom.js";
import { PHRASES } from "./english.js";

// The largest whole number of screen pixels per page pixel that fits the page into width by
// height CSS pixels; ratio: screen pixels per CSS pixel. A screen smaller than the page in its
// own pixels gets the fraction that fits it (0 < scale < 1), smoothed rather than sharp.
export function wholeScale(pageWidth, pageHeight, width, height, ratio) {
  const fits = Math.min(width * ratio / pageWidth, height * ratio / pageHeight);
  return fits >= 1 ? Math.floor(fits) : fits;
}

// A button that shows holder (the element around canvas) in the projector view, and the view's
// own controls. onChange(scale or 0) is told when the view opens, rescales or closes.
export function projectorButton(holder, canvas, onChange = () => {}) {
  const button = element("button", { type: "button", className: "project",
                                     textContent: PHRASES.projector, disabled: true });
  const leave = element("button", { type: "button", textContent: PHRASES.leaveProjector });
  const said = element("p", { className: "projector-scale" });
  const bar = element("div", { className: "projector-bar", hidden: true }, leave, said);
  holder.prepend(bar);
  let scale = 0;

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = holder.getBoundingClientRect();
    scale = wholeScale(canvas.width, canvas.height, room.width,
                       room.height - bar.getBoundingClientRect().height, ratio);
    canvas.style.width = `${canvas.width * scale / ratio}px`;
    canvas.style.height = `${canvas.height * scale / ratio}px`;
    const whole = Number.isInteger(scale);
    said.textContent = whole ? PHRASES.projectorScale(scale) : PHRASES.projectorSmall;
    holder.dataset.scale = whole ? String(scale) : "fit";
    holder.classList.toggle("smoothed", !whole);
    onChange(scale);
  }

  function close() {
    if (!holder.classList.contains("projecting")) {
      return;
    }
    holder.classList.remove("projecting");
    bar.hidden = true;
    canvas.style.width = "";
    canvas.style.height = "";
    delete holder.dataset.scale;
    holder.classList.remove("smoothed");
    window.removeEventListener("resize", fit);
    document.removeEventListener("keydown", onKey, true);
    if (document.fullscreenElement === holder) {
      document.exitFullscreen().catch(() => {});
    }
    scale = 0;
    onChange(0);
    button.focus({ preventScroll: true });
  }

  function onKey(event) {
    if (event.key === "Escape") {
      event.preventDefault();
      close();
    }
  }

  button.addEventListener("click", () => {
    holder.classList.add("projecting");
    bar.hidden = false;
    fit();
    window.addEventListener("resize", fit);
    document.addEventListener("keydown", onKey, true);
    leave.focus({ preventScroll: true });
    // Fullscreen where the browser grants it; the view covers the window either way.
    holder.requestFullscreen?.().then(fit, () => {});
  });
  leave.addEventListener("click", close);
  document.addEventListener("fullscreenchange", () => {
    if (document.fullscreenElement !== holder && holder.classList.contains("projecting") &&
        document.fullscreenElement === null && scale > 0 && holder.dataset.fullscreen === "1") {
      close();
    }
    holder.dataset.fullscreen = document.fullscreenElement === holder ? "1" : "0";
  });
  return button;
}
