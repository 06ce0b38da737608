// The English reading of the console programs' French output, line beside line: the programs'
// French is a handful of phrases, each translated here once; numbers, signs and blanks are kept
// as they are. The output itself stays French.

// [French, English], the longer phrases first where one holds another.
const FRENCH_PHRASES = [
  ["Les quatre equations :", "The four congruences:"],
  ["Modulo produit=", "Product of the moduli ="],
  ["L'inverse de", "The inverse of"],
  ["factorielle", "factorial"],
  ["cumul=", "running sum ="],
  ["ERREUR", "ERROR"],
  [" est ", " is "],
];

export function englishLine(line) {
  let english = line;
  for (const [french, translated] of FRENCH_PHRASES) {
    english = english.split(french).join(translated);
  }
  return english;
}

// The page's own English texts for the explorer's panels, the teacher's tools and the runs' end:
// each written here once, for the page's modules to take (and a catalog to translate).
export const PHRASES = {
  startsLabel: "Start from:",
  ownNumbers: "the program's own numbers",
  oneLess: (name) => `One less: ${name}`,
  oneMore: (name) => `One more: ${name}`,
  pageOf: (page, count) => count > 0 ? `Page ${page} of ${count}` : `Page ${page}`,
  copyLink: "Copy link",
  linkLabel: "The link to this case",
  linkCopied: "The link is copied, and the address bar holds it too.",
  linkShown: "Copy the link from the field below; the address bar holds it too.",
  embed: "Embed",
  embedLabel: "To show this program alone in another page, put this code into that page",
  embedTitle: (title) => `${title}, with numbers of your own`,
  download: "Download this page (PNG)",
  projector: "Show on a projector",
  leaveProjector: "Leave the projector view",
  projectorScale: (scale) => `The picture at ${scale} times its size, each pixel a square of ` +
                             `${scale} by ${scale}. Escape or the button leaves this view.`,
  projectorSmall: "The screen is smaller than the picture: it is shown smaller, smoothed. " +
                  "Escape or the button leaves this view.",
  finished: "Finished: ",
  running: "Running: ",
};

// The page's own words for reading a picture (picture_reading.js); what is said of each
// program's objects is in its page.json.
export const READING = {
  readValues: "Read values",
  readValuesHelp: "While pressed, a tap on the picture reads the value under the finger " +
                  "instead of ending the wait; Close still ends it.",
  sound: "Sound",
  pause: "Pause",
  pausedAt: "Paused at",
  and: " and ",
};
