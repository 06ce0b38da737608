// Reading a window program's picture: every object the page's data gives a box for can be
// pointed at (mouse, pen, or a tap when taps read), stepped through with a reading control beside
// the picture (keyboard and screen reader), highlighted in a layer above the picture and said in a
// readout next to it; axes, legends, labels and marks stand beside the picture or in that layer.
// Nothing is drawn into the program's page: the layer is an SVG over the canvas, in the page's own
// pixels (its viewBox), so that the data's boxes are used as they are, only scaled to the canvas's
// displayed size. What the objects are and what is said of them is the program's page.json
// ("reading", below); every position is the data's.
//
// A page.json's "reading" (per page, like its other fields; see page_texts.js for texts and
// fields):
//   "control"  "slider" (one value, the objects in order), "list" (a listbox of the objects) or
//              "grid" (each item a table of cells: arrows within it, Home and End to the ends of
//              the row, Page Up and Page Down to the item before or after, Ctrl+Home and Ctrl+End
//              to the first cell of the first item and the last of the last)
//   "label"    the control's name, a text over the page's data
//   "layers"   [{"items": a list of the data, "box": the field of an item's box (or a list of
//               fields, the first that holds one; an item with none is left out),
//               "say": the readout's text over the item (a cell's: {row}, {column} from 1 and
//               {value}, then its item),
//               "value": the slider's value of an item (a number, as a text),
//               "cells": for a grid, the item's table, a list of rows, which fills its box in
//               equal cells,
//               "name": for a grid, the caption of an item's table,
//               "links": [{"list": a list of the data, "at": the field of the item that holds
//                          the index (or a list of indexes) into it, "box": a field of the item
//                          found, "line": [field of its start point, field of its end point],
//                          "points": whether pointing near it points at the item}, ...]
//                         what is highlighted with the item}, ...]
//   "axes"     {"x": {"ticks": a list of {value, x}-like items, "at": the field of the position,
//                     "text": a tick's text, "title": the axis's name}, "y": likewise}, beside the
//              picture, left and below
//   "marks"    [{"items": a list, "box": the field of each item's box, "text": its label,
//               "key": what the outlines mark, said under the picture where the labels would
//               touch one another and are left out}, ...]: dashed outlines in the layer, each
//              with its label
//   "labels"   {"toggle": the button's text, "items": a list, "box": a field, "text": a text}:
//              a label at each item's box in the layer, on request
//   "legend"   {"caption": a text, "items": a list, "grey": the field of a grey level 0 to 255,
//              "text": an item's text}: swatches below the picture
//   "sound"    {"pitch": the field of an item's value that sets its note's pitch, "play": the
//              play button's text}: the slider's objects as notes in order, on request
import { element, reuseChildren, setAttributes, setText } from "./dom.js";
import { phrase } from "./language.js";
import { fill, lookup } from "./page_texts.js";

const SVG = "http://www.w3.org/2000/svg";
// How far past a box, in CSS pixels, the pointer still points at it: a mouse's, a finger's.
const GROW_MOUSE = 3;
const GROW_TOUCH = 12;
// The keys' pause before the live region says the object reached.
const SAY_DELAY_MS = 300;
// The slider's and the list's step for Page Up and Page Down.
const PAGE_STEP = 10;
// The notes: the lowest value's pitch, and how many octaves reach the highest's.
const LOW_HZ = 220;
const OCTAVES = 2;

let readingCount = 0;
// The reading whose readout is shown, if any: Escape dismisses it.
let shownReading = null;

document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && shownReading && !shownReading.escapeIsTheProgramsKey()) {
    shownReading.dismiss();
  }
});

function list(value) {
  return Array.isArray(value) ? value : [];
}

function svg(tag, attributes = {}) {
  const made = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) {
    made.setAttribute(name, String(value));
  }
  return made;
}

function isBox(value) {
  return Array.isArray(value) && value.length === 4 && value.every(Number.isFinite);
}

function isPoint(value) {
  return Array.isArray(value) && value.length === 2 && value.every(Number.isFinite);
}

// The first of the fields (one name or a list) that holds a box in item.
function boxOf(item, fields) {
  for (const field of [fields].flat()) {
    const box = lookup(String(field), [item]);
    if (isBox(box)) {
      return box;
    }
  }
  return null;
}

// The distance from (x, y) to a box, 0 inside; to a line segment.
function boxDistance([x, y], [bx, by, bw, bh]) {
  const dx = Math.max(bx - x, 0, x - (bx + bw));
  const dy = Math.max(by - y, 0, y - (by + bh));
  return Math.hypot(dx, dy);
}

function lineDistance([x, y], [[x1, y1], [x2, y2]]) {
  const length2 = (x2 - x1) ** 2 + (y2 - y1) ** 2;
  const t = length2 === 0 ? 0
    : Math.min(1, Math.max(0, ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / length2));
  return Math.hypot(x - (x1 + t * (x2 - x1)), y - (y1 + t * (y2 - y1)));
}

function centreDistance([x, y], [bx, by, bw, bh]) {
  return Math.hypot(x - (bx + bw / 2), y - (by + bh / 2));
}

// The shapes linked to an item: boxes and lines of other lists of the data.
function linkedShapes(layer, item, data) {
  const shapes = [];
  for (const link of layer.links ?? []) {
    const target = list(lookup(link.list, [data]));
    const at = lookup(link.at, [item]);
    for (const index of [at].flat()) {
      const found = Number.isInteger(index) ? target[index] : undefined;
      if (found === undefined) {
        continue;
      }
      const box = link.box === undefined ? null : boxOf(found, link.box);
      const line = link.line === undefined ? null
        : [lookup(link.line[0], [found]), lookup(link.line[1], [found])];
      shapes.push({ box, line: line && line.every(isPoint) ? line : null,
                    points: Boolean(link.points) });
    }
  }
  return shapes;
}

// An object of the picture: its box at once, for pointing; what is said of it, its slider's value
// and the shapes linked to it only when first asked for, so that a redraw of a thousand dots
// fills no text of a dot nobody reads.
class PictureObject {
  constructor(box, item, layer, data) {
    this.box = box;
    this.item = item;
    this.layer = layer;
    this.data = data;
  }

  get shapes() {
    const shapes = linkedShapes(this.layer, this.item, this.data);
    Object.defineProperty(this, "shapes", { value: shapes });
    return shapes;
  }

  get say() {
    const said = fill(this.layer.say, [this.item, this.data]);
    Object.defineProperty(this, "say", { value: said });
    return said;
  }

  get value() {
    const value = Number(fill(this.layer.value ?? "", [this.item, this.data]));
    Object.defineProperty(this, "value", { value });
    return value;
  }
}

// A cell of a grid's item: its row and column from 0 (place), its value; its scope for the words
// said of it is made when they are read.
class CellObject {
  constructor(box, item, layer, data, group, place, value) {
    this.box = box;
    this.item = item;
    this.layer = layer;
    this.data = data;
    this.group = group;
    this.place = place;
    this.cellValue = value;
    this.shapes = [];
  }

  get say() {
    const [i, j] = this.place;
    const cell = { row: i + 1, column: j + 1, value: this.cellValue };
    const said = fill(this.layer.say, [cell, this.item, this.data]);
    Object.defineProperty(this, "say", { value: said });
    return said;
  }
}

// The objects of the page: what can be pointed at and stepped through, in order.
function objectsOf(plan, data) {
  const objects = [];
  const groups = [];
  for (const layer of plan.layers ?? []) {
    for (const item of list(lookup(layer.items ?? "", [data]))) {
      const box = boxOf(item, layer.box ?? "box");
      if (box === null) {
        continue;
      }
      if (layer.cells === undefined) {
        objects.push(new PictureObject(box, item, layer, data));
        continue;
      }
      // A table of cells that fills the item's box, row under row.
      const rows = list(lookup(layer.cells, [item]));
      const columns = list(rows[0]).length;
      const group = { layer, item, data, first: objects.length, rows: rows.length, columns,
                      values: rows };
      groups.push(group);
      const w = box[2] / columns;
      const h = box[3] / rows.length;
      rows.forEach((row, i) => list(row).forEach((value, j) => {
        objects.push(new CellObject([box[0] + j * w, box[1] + i * h, w, h], item, layer, data,
                                    groups.length - 1, [i, j], value));
      }));
    }
  }
  return { objects, groups };
}

// A grid's caption, filled when the grid is shown.
function groupName(group) {
  group.name ??= fill(group.layer.name, [group.item, group.data]);
  return group.name;
}

// The object nearest to the page point whose box, grown by grow page pixels, holds it (or whose
// pointing link passes that near); -1 for none.
function objectAt(objects, point, grow) {
  let best = -1;
  let bestDistance = Infinity;
  let bestCentre = Infinity;
  objects.forEach((object, index) => {
    let distance = boxDistance(point, object.box);
    for (const shape of object.shapes) {
      if (shape.points && shape.line) {
        distance = Math.min(distance, lineDistance(point, shape.line));
      }
    }
    if (distance > grow) {
      return;
    }
    const centre = centreDistance(point, object.box);
    if (distance < bestDistance || (distance === bestDistance && centre < bestCentre)) {
      best = index;
      bestDistance = distance;
      bestCentre = centre;
    }
  });
  return best;
}

function button(text, pressed) {
  const made = element("button", { type: "button", textContent: text });
  if (pressed !== undefined) {
    made.setAttribute("aria-pressed", String(pressed));
  }
  return made;
}

function isPressed(control) {
  return control.getAttribute("aria-pressed") === "true";
}

// Notes: one audio context for the page, made at the first note (after a press).
let audio = null;
function playNote(hz, seconds) {
  audio ??= new AudioContext();
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  const start = audio.currentTime;
  oscillator.frequency.value = hz;
  gain.gain.setValueAtTime(0, start);
  gain.gain.linearRampToValueAtTime(0.2, start + 0.01);
  gain.gain.linearRampToValueAtTime(0, start + seconds);
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start(start);
  oscillator.stop(start + seconds + 0.02);
}

// The reading of one picture. canvas: the program's, or null until setCanvas gives one (a run's
// reading is made once and takes each run's canvas in turn); programsKeys: whether keys on the
// canvas are the program's (a run's, where Escape ends a wait); tapSwitch: whether a tap ends a
// wait unless "Read values" is pressed (a run's), else a tap always reads. Returns { element,
// picture, setCanvas, update, clear }: element holds the picture and its tools, in place of the
// canvas; picture is the canvas with what stands beside it, without the tools.
// Every listener is on the reading's own elements, made once, and none on the canvas or on the
// controls made for each page's data: what a run leaves behind holds none.
export function pictureReading({ canvas: initialCanvas = null, programsKeys = false,
                                 tapSwitch = false }) {
  let canvas = initialCanvas;
  const id = "reading-" + ++readingCount;
  const overlay = element("div", { className: "reading-layer" });
  const layer = svg("svg", { "aria-hidden": "true", preserveAspectRatio: "none" });
  const marks = svg("g", { class: "reading-marks" });
  const highlight = svg("g", { class: "reading-highlight" });
  layer.append(marks, highlight);
  const labels = element("div", { className: "reading-labels", hidden: true });
  const markTexts = element("div", { className: "reading-mark-texts" });
  const axisX = element("div", { className: "reading-axis reading-axis-x" });
  const axisY = element("div", { className: "reading-axis reading-axis-y" });
  overlay.append(layer, labels, markTexts, axisX, axisY);
  // What the marks' outlines mean, under the picture, where their texts would touch.
  const marksKey = element("p", { className: "reading-marks-key", hidden: true });
  const readout = element("div", { className: "reading-readout", hidden: true, id: id + "-readout" });
  const stage = element("div", { className: "reading-stage" }, overlay, readout);
  if (canvas) {
    stage.prepend(canvas);
  }

  const heading = element("p", { className: "reading-name", id: id + "-name" });
  const controlArea = element("div", { className: "reading-control" });
  const live = element("p", { className: "visually-hidden" });
  live.setAttribute("role", "status");
  // The buttons' texts are set with each page's data (update), in the page's language: a run's
  // reading is made before the page's language is loaded.
  const tapButton = button("", false);
  tapButton.setAttribute("aria-describedby", id + "-tap-help");
  const tapHelp = element("span", { id: id + "-tap-help", className: "visually-hidden" });
  const labelsButton = button("", false);
  const soundButton = button("", false);
  const playButton = button("");
  const buttons = element("p", { className: "reading-buttons" }, tapButton, tapHelp,
                          labelsButton, soundButton, playButton);
  const legend = element("div", { className: "reading-legend" });
  const tools = element("div", { className: "reading-tools", hidden: true },
                        heading, controlArea, buttons, legend, live);
  const root = element("div", { className: "picture-reading" }, stage, marksKey, tools);

  const state = { plan: null, data: null, objects: [], groups: [], current: -1, control: null,
                  sayTimer: 0, playTimer: 0, playing: false, shownBy: null, pitchTop: null,
                  labelsMade: false };

  // The layer over the canvas's content box, whatever its displayed size and wherever the
  // stage puts it: the stage's room for the axes (and the projector view, which takes that room
  // away) moves the canvas without resizing it, so the stage's own size is watched too.
  // It reads the page's layout, and so is called where that layout is known already (the
  // sizes' observer) or has to change (the room for the axes): not at each redraw.
  function placeLayer() {
    if (!canvas) {
      return;
    }
    Object.assign(overlay.style, {
      left: canvas.offsetLeft + canvas.clientLeft + "px",
      top: canvas.offsetTop + canvas.clientTop + "px",
      width: canvas.clientWidth + "px",
      height: canvas.clientHeight + "px",
    });
    fitViewBox();
  }

  // The layer's own pixels, the page's: its attributes alone, no layout read.
  function fitViewBox() {
    if (canvas) {
      setAttributes(layer, { viewBox: `0 0 ${canvas.width} ${canvas.height}` });
    }
  }
  const resizes = new ResizeObserver(() => {
    measureTexts();
    placeLayer();
    fitTexts();
    if (state.current >= 0 && !readout.hidden) {
      placeReadout(state.objects[state.current]);
    }
  });
  resizes.observe(stage, { box: "border-box" });
  if (canvas) {
    resizes.observe(canvas);
  }

  function setCanvas(next) {
    if (canvas) {
      resizes.unobserve(canvas);
      canvas.remove();
    }
    canvas = next;
    stage.prepend(canvas);
    resizes.observe(canvas);
    update(null, null);
  }

  // CSS pixels of the display for one page pixel.
  function scale() {
    return canvas.clientWidth / (canvas.width || 1);
  }

  function positioned(node, [x, y]) {
    const at = { "--x": String(x / (canvas.width || 1)), "--y": String(y / (canvas.height || 1)) };
    for (const [name, value] of Object.entries(at)) {
      if (node.style.getPropertyValue(name) !== value) {
        node.style.setProperty(name, value);
      }
    }
    return node;
  }

  function placeReadout(object) {
    const s = scale();
    const [x, y, w, h] = object.box;
    const left0 = overlay.offsetLeft;
    const top0 = overlay.offsetTop;
    const width = readout.offsetWidth;
    const height = readout.offsetHeight;
    let left = left0 + (x + w) * s + 8;
    if (left + width > stage.clientWidth) {
      left = Math.max(0, left0 + x * s - width - 8);
    }
    let top = top0 + y * s + h * s / 2 - height / 2;
    top = Math.max(0, Math.min(top, stage.clientHeight - height));
    readout.style.left = left + "px";
    readout.style.top = top + "px";
  }

  function drawHighlight(object) {
    highlight.replaceChildren();
    if (!object) {
      return;
    }
    for (const shape of object.shapes) {
      if (shape.line) {
        const [[x1, y1], [x2, y2]] = shape.line;
        highlight.append(svg("line", { x1, y1, x2, y2, class: "reading-link-line",
                                       "vector-effect": "non-scaling-stroke" }));
      }
      if (shape.box) {
        const [x, y, w, h] = shape.box;
        highlight.append(svg("rect", { x: x - 1, y: y - 1, width: w + 2, height: h + 2,
                                       class: "reading-link-box",
                                       "vector-effect": "non-scaling-stroke" }));
      }
    }
    const [x, y, w, h] = object.box;
    for (const kind of ["reading-halo", "reading-box"]) {
      highlight.append(svg("rect", { x: x - 1.5, y: y - 1.5, width: w + 3, height: h + 3,
                                     class: kind, "vector-effect": "non-scaling-stroke" }));
    }
  }

  // Shows object `index` highlighted and said in the readout; by: "pointer", "keys" or "play".
  function show(index, by) {
    const object = state.objects[index];
    if (!object) {
      return;
    }
    state.current = index;
    state.shownBy = by;
    drawHighlight(object);
    readout.textContent = object.say;
    readout.hidden = false;
    placeReadout(object);
    if (shownReading && shownReading !== api) {
      shownReading.dismiss();
    }
    shownReading = api;
    state.control?.select(index);
  }

  function dismiss() {
    readout.hidden = true;
    highlight.replaceChildren();
    state.shownBy = null;
    if (shownReading === api) {
      shownReading = null;
    }
  }

  function sayLater(text) {
    clearTimeout(state.sayTimer);
    state.sayTimer = setTimeout(() => {
      live.textContent = text;
    }, SAY_DELAY_MS);
  }

  function pitchOf(object) {
    const value = Number(lookup(state.plan?.sound?.pitch ?? "", [object.item]));
    // The highest value, found at the first note of the page.
    state.pitchTop ??= state.objects.reduce((top, other) =>
      Math.max(top, Number(lookup(state.plan?.sound?.pitch ?? "", [other.item])) || 0), 0);
    const top = state.pitchTop || 1;
    return LOW_HZ * 2 ** (OCTAVES * Math.max(0, value) / top);
  }

  function noteSeconds() {
    return Math.min(0.15, Math.max(0.03, 8 / Math.max(1, state.objects.length)));
  }

  // A step of the reading control to object index.
  function stepTo(index) {
    const clamped = Math.max(0, Math.min(index, state.objects.length - 1));
    show(clamped, "keys");
    sayLater(state.objects[clamped].say);
    if (state.plan?.sound && isPressed(soundButton)) {
      playNote(pitchOf(state.objects[clamped]), noteSeconds());
    }
  }

  // --- pointing ----------------------------------------------------------------------------

  function pagePoint(event) {
    const rect = canvas.getBoundingClientRect();
    const s = scale();
    return [(event.clientX - rect.left - canvas.clientLeft) / s,
            (event.clientY - rect.top - canvas.clientTop) / s];
  }

  function pointAt(event, grow) {
    if (state.objects.length === 0) {
      return false;
    }
    const index = objectAt(state.objects, pagePoint(event), grow / scale());
    if (index < 0) {
      if (state.shownBy === "pointer") {
        dismiss();
      }
      return false;
    }
    show(index, "pointer");
    return true;
  }

  stage.addEventListener("pointermove", (event) => {
    if (event.target === canvas && event.pointerType !== "touch" && !state.playing) {
      pointAt(event, GROW_MOUSE);
    }
  });
  // A finger lifted leaves the canvas too: what it read stays until the next tap or Escape.
  stage.addEventListener("pointerout", (event) => {
    if (event.target === canvas && event.pointerType !== "touch" &&
        state.shownBy === "pointer" && !readout.contains(event.relatedTarget)) {
      dismiss();
    }
  });
  readout.addEventListener("pointerleave", (event) => {
    if (state.shownBy === "pointer" && event.relatedTarget !== canvas) {
      dismiss();
    }
  });
  // A tap reads where taps read (the explorer's, or a run's with Read values pressed), and then
  // goes no further: the run's own listener, which ends the wait, is on an element around.
  // The readout stands over the picture: a tap on it is a tap on the picture, and a press on it
  // gives the focus to a canvas that takes it, as a press on the canvas would.
  const onPicture = (target) => target === canvas || readout.contains(target);
  readout.addEventListener("pointerdown", (event) => {
    if (canvas && canvas.tabIndex >= 0) {
      event.preventDefault();
      canvas.focus();
    }
  });
  stage.addEventListener("pointerup", (event) => {
    if (!onPicture(event.target) || event.pointerType !== "touch" ||
        (tapSwitch && !isPressed(tapButton))) {
      return;
    }
    event.stopPropagation();
    if (pointAt(event, GROW_TOUCH)) {
      sayLater(state.objects[state.current].say);
    }
  });
  tapButton.addEventListener("click", () => {
    tapButton.setAttribute("aria-pressed", String(!isPressed(tapButton)));
  });
  labelsButton.addEventListener("click", () => {
    const on = !isPressed(labelsButton);
    labelsButton.setAttribute("aria-pressed", String(on));
    showLabels();
    labels.hidden = !on;
  });

  // --- sound -------------------------------------------------------------------------------

  function stopPlaying() {
    clearTimeout(state.playTimer);
    if (state.playing) {
      state.playing = false;
      playButton.textContent = fill(state.plan?.sound?.play, [state.data]);
      if (state.current >= 0) {
        sayLater(phrase("pausedAt", state.objects[state.current].say));
      }
    }
  }

  function playFrom(index) {
    if (!state.playing || index >= state.objects.length) {
      stopPlaying();
      return;
    }
    show(index, "play");
    playNote(pitchOf(state.objects[index]), noteSeconds());
    state.playTimer = setTimeout(() => playFrom(index + 1), noteSeconds() * 1000);
  }

  soundButton.addEventListener("click", () => {
    const on = !isPressed(soundButton);
    soundButton.setAttribute("aria-pressed", String(on));
    playButton.hidden = !on;
    if (!on) {
      stopPlaying();
    }
  });
  playButton.addEventListener("click", () => {
    if (state.playing) {
      stopPlaying();
      return;
    }
    state.playing = true;
    playButton.textContent = phrase("pause");
    const start = state.current >= 0 && state.current < state.objects.length - 1
      ? state.current : 0;
    playFrom(start);
  });

  // --- the reading controls ----------------------------------------------------------------

  // Keys on a control are its own: none reaches the program's (the canvas's) listeners, nor the
  // page's, except Tab, which moves the focus. A click on an option or a cell steps to it.
  controlArea.addEventListener("keydown", (event) => {
    if (event.key === "Tab") {
      return;
    }
    event.stopPropagation();
    if (event.key === "Escape") {
      dismiss();
      return;
    }
    if (state.objects.length > 0 && state.control?.keys(event)) {
      event.preventDefault();
    }
  });
  controlArea.addEventListener("focusout", () => {
    if (state.shownBy === "keys") {
      dismiss();
    }
  });
  controlArea.addEventListener("click", (event) => {
    const index = event.target.closest?.("[data-index]")?.dataset.index;
    if (index !== undefined) {
      stepTo(Number(index));
    }
  });

  function sliderControl() {
    const slider = element("div", { className: "reading-slider", tabIndex: 0 });
    slider.setAttribute("role", "slider");
    slider.setAttribute("aria-labelledby", heading.id);
    slider.setAttribute("aria-orientation", "horizontal");
    const shown = element("span", { className: "reading-now" });
    slider.append(shown);
    const first = state.objects[0];
    const last = state.objects[state.objects.length - 1];
    slider.setAttribute("aria-valuemin", String(first?.value ?? 0));
    slider.setAttribute("aria-valuemax", String(last?.value ?? 0));
    // Until a step, the slider stands at its first object, not yet shown.
    slider.setAttribute("aria-valuenow", String(first?.value ?? 0));
    slider.setAttribute("aria-valuetext", state.objects[0]?.say ?? "");
    const keys = (event) => {
      const at = Math.max(state.current, 0);
      const to = { ArrowRight: at + 1, ArrowUp: at + 1, ArrowLeft: at - 1, ArrowDown: at - 1,
                   PageUp: at + PAGE_STEP, PageDown: at - PAGE_STEP, Home: 0,
                   End: state.objects.length - 1 }[event.key];
      if (to === undefined) {
        return false;
      }
      stepTo(state.current < 0 && event.key.startsWith("Arrow") ? 0 : to);
      return true;
    };
    return {
      node: slider,
      keys,
      select(index) {
        const object = state.objects[index];
        slider.setAttribute("aria-valuenow", String(object.value));
        slider.setAttribute("aria-valuetext", object.say);
        shown.textContent = object.say;
      },
    };
  }

  function listControl() {
    const box = element("ul", { className: "reading-list", tabIndex: 0 });
    box.setAttribute("role", "listbox");
    box.setAttribute("aria-labelledby", heading.id);
    const options = state.objects.map((object, index) => {
      const option = element("li", { id: `${id}-option-${index}`, textContent: object.say });
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", "false");
      option.dataset.index = String(index);
      return option;
    });
    box.append(...options);
    const keys = (event) => {
      const at = state.current;
      const to = { ArrowDown: at + 1, ArrowRight: at + 1, ArrowUp: at - 1, ArrowLeft: at - 1,
                   PageDown: at + PAGE_STEP, PageUp: at - PAGE_STEP, Home: 0,
                   End: state.objects.length - 1 }[event.key];
      if (to === undefined) {
        return false;
      }
      stepTo(at < 0 && !["Home", "End"].includes(event.key) ? 0 : to);
      return true;
    };
    let selected = null;
    return {
      node: box,
      keys,
      select(index) {
        selected?.setAttribute("aria-selected", "false");
        selected = options[index];
        selected.setAttribute("aria-selected", "true");
        box.setAttribute("aria-activedescendant", selected.id);
        const top = selected.offsetTop - box.offsetTop;
        if (top < box.scrollTop || top + selected.offsetHeight > box.scrollTop + box.clientHeight) {
          box.scrollTop = top - box.clientHeight / 2;
        }
      },
    };
  }

  function gridControl() {
    const table = element("table", { className: "reading-grid", tabIndex: 0 });
    table.setAttribute("role", "grid");
    table.setAttribute("aria-labelledby", `${heading.id} ${id}-grid-caption`);
    const caption = table.createCaption();
    caption.id = id + "-grid-caption";
    const body = table.createTBody();
    let shownGroup = -1;
    let cells = [];
    function showGroup(g) {
      const group = state.groups[g];
      shownGroup = g;
      caption.textContent = groupName(group);
      cells = [];
      body.replaceChildren(...group.values.map((row, i) => {
        const line = element("tr");
        line.setAttribute("role", "row");
        list(row).forEach((value, j) => {
          const index = group.first + i * group.columns + j;
          const cell = element("td", { id: `${id}-cell-${index}`, textContent: String(value) });
          cell.setAttribute("role", "gridcell");
          cell.setAttribute("aria-label", state.objects[index].say);
          cell.dataset.index = String(index);
          cells[index - group.first] = cell;
          line.append(cell);
        });
        return line;
      }));
    }
    const keys = (event) => {
      const object = state.objects[Math.max(state.current, 0)];
      const g = object.group;
      const group = state.groups[g];
      let [i, j] = object.place;
      let to = g;
      if (state.current < 0) {
        [i, j] = [0, 0];
      } else if (event.key === "ArrowRight") {
        j = Math.min(j + 1, group.columns - 1);
      } else if (event.key === "ArrowLeft") {
        j = Math.max(j - 1, 0);
      } else if (event.key === "ArrowDown") {
        i = Math.min(i + 1, group.rows - 1);
      } else if (event.key === "ArrowUp") {
        i = Math.max(i - 1, 0);
      } else if (event.key === "Home" && event.ctrlKey) {
        [to, i, j] = [0, 0, 0];
      } else if (event.key === "End" && event.ctrlKey) {
        [to, i, j] = [state.groups.length - 1, Infinity, Infinity];
      } else if (event.key === "Home") {
        j = 0;
      } else if (event.key === "End") {
        j = group.columns - 1;
      } else if (event.key === "PageDown") {
        to = Math.min(g + 1, state.groups.length - 1);
      } else if (event.key === "PageUp") {
        to = Math.max(g - 1, 0);
      } else {
        return false;
      }
      const target = state.groups[to];
      i = Math.min(i, target.rows - 1);
      j = Math.min(j, target.columns - 1);
      stepTo(target.first + i * target.columns + j);
      return true;
    };
    return {
      node: table,
      keys,
      select(index) {
        const object = state.objects[index];
        if (object.group !== shownGroup) {
          showGroup(object.group);
        }
        table.querySelector("[aria-selected]")?.removeAttribute("aria-selected");
        const cell = cells[index - state.groups[object.group].first];
        cell.setAttribute("aria-selected", "true");
        table.setAttribute("aria-activedescendant", cell.id);
      },
      start() {
        showGroup(0);
      },
    };
  }

  // --- the texts beside the picture, fitted to its displayed size --------------------------
  // A tick's text is left out where the ticks are closer than their texts are wide (x) or high
  // (y): every k-th is kept, from the first, k the least that keeps the kept ones apart. The
  // marks' texts are all left out where any two would touch, the outlines kept, and one line
  // under the picture says what they mark. The sizes are those the sizes' observer last saw, so
  // that a redraw reads no layout; the font is measured once for each displayed size.

  // The canvas's displayed size in CSS pixels, its texts' font and their widths in it.
  const fit = { width: 0, height: 0, fontPx: 0, font: "", widths: new Map() };
  const probe = element("span", { className: "reading-text-probe", textContent: "0" });
  overlay.append(probe);
  let measuring = null;

  function measureTexts() {
    if (!canvas || (canvas.clientWidth === fit.width && canvas.clientHeight === fit.height)) {
      return;
    }
    fit.width = canvas.clientWidth;
    fit.height = canvas.clientHeight;
    const style = getComputedStyle(probe);
    if (style.font !== fit.font) {
      fit.font = style.font;
      fit.fontPx = parseFloat(style.fontSize) || 0;
      fit.widths.clear();
    }
  }

  function textWidth(text) {
    let width = fit.widths.get(text);
    if (width === undefined) {
      measuring ??= document.createElement("canvas").getContext("2d");
      measuring.font = fit.font;
      width = measuring.measureText(text).width;
      fit.widths.set(text, width);
    }
    return width;
  }

  // The gap kept between two texts, in CSS pixels: a quarter of the font's size.
  const textGap = () => fit.fontPx / 4;

  function thinTicks(axisNode, horizontal) {
    const ticks = [...axisNode.children].filter((node) => node.className === "reading-tick");
    const length = horizontal ? fit.width : fit.height;
    const at = ticks.map((node) =>
      Number(node.style.getPropertyValue(horizontal ? "--x" : "--y")) * length);
    const size = ticks.map((node) => (horizontal ? textWidth(node.textContent) : fit.fontPx));
    const apart = (k) => {
      for (let i = 0; i + k < ticks.length; i += k) {
        if (Math.abs(at[i + k] - at[i]) < (size[i] + size[i + k]) / 2 + textGap()) {
          return false;
        }
      }
      return true;
    };
    let k = 1;
    while (k < ticks.length && !apart(k)) {
      k++;
    }
    let next = 0;
    ticks.forEach((node, i) => {
      const text = node.firstChild;
      const left = i !== next;
      if (text.hidden !== left) {
        text.hidden = left;
      }
      if (!left) {
        next += k;
      }
    });
  }

  function marksTouch() {
    // Every text stands as far right of its place (suite.css): that shift moves no two apart.
    const spans = [...markTexts.children].map((node) => {
      const left = Number(node.style.getPropertyValue("--x")) * fit.width;
      const middle = Number(node.style.getPropertyValue("--y")) * fit.height;
      return { left, right: left + textWidth(node.textContent), top: middle - fit.fontPx / 2 };
    }).sort((a, b) => a.top - b.top);
    for (let i = 0; i < spans.length; i++) {
      for (let j = i + 1; j < spans.length && spans[j].top < spans[i].top + fit.fontPx; j++) {
        if (spans[j].left < spans[i].right && spans[i].left < spans[j].right) {
          return true;
        }
      }
    }
    return false;
  }

  function fitTexts() {
    if (!canvas || fit.width === 0) {
      return;
    }
    thinTicks(axisX, true);
    thinTicks(axisY, false);
    const crowded = markTexts.children.length > 1 && marksTouch();
    if (markTexts.hidden !== crowded) {
      markTexts.hidden = crowded;
    }
    const keyHidden = !crowded || marksKey.textContent === "";
    if (marksKey.hidden !== keyHidden) {
      marksKey.hidden = keyHidden;
    }
  }

  // --- what stands beside the picture -------------------------------------------------------
  // Each is made anew only where its content differs from what is shown: a redraw whose ticks,
  // marks or legend are those of the numbers before changes no node of theirs.

  // A tick: its stroke (the span itself, ::before or ::after) and its text, which fitTexts may
  // leave out.
  function tickNode() {
    return element("span", { className: "reading-tick" },
                   element("span", { className: "reading-tick-text" }));
  }

  function showAxis(axisNode, axis, horizontal, data) {
    const field = axis?.at ?? (horizontal ? "x" : "y");
    const ticks = list(lookup(axis?.ticks ?? "", [data]));
    const title = axis?.title ? fill(axis.title, [data]) : null;
    const nodes = reuseChildren(axisNode, ticks.length + (title === null ? 0 : 1), tickNode);
    ticks.forEach((tick, i) => {
      const at = Number(lookup(field, [tick]));
      if (nodes[i].className !== "reading-tick") {
        nodes[i].replaceWith(nodes[i] = tickNode());
      }
      setText(nodes[i].firstChild, fill(axis.text, [tick, data]));
      positioned(nodes[i], horizontal ? [at, 0] : [0, at]);
    });
    if (title !== null) {
      let node = nodes[ticks.length];
      if (node.className !== "reading-axis-title") {
        node.replaceWith(node = element("span", { className: "reading-axis-title" }));
      }
      setText(node, title);
    }
  }

  // Returns whether the stage's room for the axes changed.
  function showAxes(axes, data) {
    showAxis(axisX, axes?.x, true, data);
    showAxis(axisY, axes?.y, false, data);
    const had = stage.classList.contains("with-axes");
    stage.classList.toggle("with-axes", Boolean(axes));
    return had !== Boolean(axes);
  }

  function showMarks(plans, data) {
    const shown = [];
    // What the outlines mark, said once under the picture where their own texts are left out:
    // the key of each mark that outlines something.
    const keys = [];
    for (const mark of plans ?? []) {
      const before = shown.length;
      for (const item of list(lookup(mark.items ?? "", [data]))) {
        const box = boxOf(item, mark.box ?? "box");
        if (box !== null) {
          shown.push({ box, text: fill(mark.text, [item, data]) });
        }
      }
      if (mark.key !== undefined && shown.length > before) {
        keys.push(fill(mark.key, [data]));
      }
    }
    const outlines = reuseChildren(marks, shown.length, () => svg("rect", {
      class: "reading-mark", "vector-effect": "non-scaling-stroke" }));
    const texts = reuseChildren(markTexts, shown.length, () => element("span", {
      className: "reading-mark-text" }));
    shown.forEach(({ box: [x, y, w, h], text }, i) => {
      setAttributes(outlines[i], { x, y, width: w, height: h });
      setText(texts[i], text);
      positioned(texts[i], [x + w, y + h / 2]);
    });
    setText(marksKey, keys.join(" "));
  }

  // The labels are made only once they are asked for, then with each page's data while shown.
  function showLabels() {
    const plan = state.plan?.labels;
    if (!plan || !isPressed(labelsButton) || state.labelsMade) {
      return;
    }
    state.labelsMade = true;
    const shown = [];
    for (const item of list(lookup(plan.items ?? "", [state.data]))) {
      const box = boxOf(item, plan.box ?? "box");
      if (box !== null) {
        shown.push({ box, text: fill(plan.text, [item, state.data]) });
      }
    }
    const nodes = reuseChildren(labels, shown.length, () => element("span", {
      className: "reading-label" }));
    shown.forEach(({ box, text }, i) => {
      setText(nodes[i], text);
      positioned(nodes[i], [box[0], box[1]]);
    });
  }

  function showLegend(plan, data) {
    if (!plan) {
      legend.replaceChildren();
      return;
    }
    if (legend.children.length === 0) {
      const shown = element("ul");
      shown.setAttribute("aria-labelledby", id + "-legend");
      legend.append(element("p", { className: "reading-legend-caption", id: id + "-legend" }),
                    shown);
    }
    const [caption, shown] = legend.children;
    setText(caption, fill(plan.caption, [data]));
    const items = list(lookup(plan.items ?? "", [data]));
    const entries = reuseChildren(shown, items.length, () => element("li", {},
      element("span", { className: "reading-swatch" }), ""));
    items.forEach((item, i) => {
      const grey = Number(lookup(plan.grey ?? "grey", [item]));
      const background = `rgb(${grey}, ${grey}, ${grey})`;
      const [swatch, text] = entries[i].childNodes;
      if (swatch.style.background !== background) {
        swatch.style.background = background;
      }
      setText(text, fill(plan.text, [item, data]));
    });
  }

  // --- the page's data ---------------------------------------------------------------------

  function update(plan, data) {
    stopPlaying();
    dismiss();
    state.plan = plan ?? null;
    state.data = data;
    state.current = -1;
    const found = plan ? objectsOf(plan, data) : { objects: [], groups: [] };
    state.objects = found.objects;
    state.groups = found.groups;
    state.pitchTop = null;
    if (showAxes(plan?.axes, data)) {
      placeLayer();
    } else {
      fitViewBox();
    }
    showMarks(plan?.marks, data);
    labelsButton.hidden = !plan?.labels;
    setText(labelsButton, fill(plan?.labels?.toggle, [data]));
    state.labelsMade = false;
    if (!plan?.labels) {
      labels.replaceChildren();
    }
    showLabels();
    labels.hidden = !plan?.labels || !isPressed(labelsButton);
    showLegend(plan?.legend, data);
    fitTexts();
    tools.hidden = !plan || state.objects.length === 0;
    setText(heading, plan ? fill(plan.label, [data]) : "");
    const make = { slider: sliderControl, list: listControl, grid: gridControl }[plan?.control];
    state.control = make && state.objects.length > 0 ? make() : null;
    state.control?.start?.();
    controlArea.replaceChildren(...(state.control ? [state.control.node] : []));
    setText(tapButton, phrase("readValues"));
    tapButton.hidden = !tapSwitch;
    setText(tapHelp, phrase("readValuesHelp"));
    tapHelp.hidden = !tapSwitch;
    setText(soundButton, phrase("sound"));
    soundButton.hidden = !plan?.sound;
    playButton.hidden = !plan?.sound || !isPressed(soundButton);
    setText(playButton, fill(plan?.sound?.play, [data]));
    setText(live, "");
  }

  const api = {
    element: root,
    // The picture itself, the canvas with its axes, without the tools below it.
    picture: stage,
    update,
    clear: () => update(null, null),
    dismiss,
    setCanvas,
    onPicture,
    escapeIsTheProgramsKey: () => programsKeys && canvas !== null &&
                                  document.activeElement === canvas,
  };
  return api;
}
