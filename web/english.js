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

// The page's own English texts for the explorer's panels, the teacher's tools, the runs' end, a
// module's loading and what is wrong with the page's address:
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
  // A module coming: the label of its progress bar, and what the bar says as the bytes come
  // (received, and in all when the server says so: a compressed module's size is not known
  // before its end).
  loadingProgram: (title) => `Loading ${title}`,
  loadingExplorer: "Loading the explorer",
  loadedBytes: (received, total) => total > 0 ? `${kib(received)} of ${kib(total)} KiB`
                                              : `${kib(received)} KiB`,
  numbersTooLong: (most) =>
    `That is too long for numbers of this program: write at most ${most} characters.`,
  // What is wrong with the page's address, and what the page shows instead.
  addressUnknownProgram: (name, known) =>
    `The address names a program that is not on this page: "${name}". The programs are ${
      known.join(", ")}.`,
  addressPageNotNumber: (asked) =>
    `The address asks for page "${asked}", which is not a page number: page 1 is shown.`,
  addressPageTooSmall: (asked) =>
    `The address asks for page ${asked}; pages start at 1: page 1 is shown.`,
  addressPagePastLast: (asked, last) =>
    `The address asks for page ${asked}, past the last page of these numbers: the last page, ` +
    `page ${last}, is shown.`,
  addressNumbersRefused: (problem) =>
    `The numbers in the address are refused: ${problem} Nothing is drawn until the numbers ` +
    "in the fields are good.",
};

function kib(bytes) {
  return String(Math.round(bytes / 1024));
}
