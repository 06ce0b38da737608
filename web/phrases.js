// The page's own English texts about loading and about the page's address: each said once here,
// for whichever module shows it.

// A module coming: the label of its progress bar, and what it says as the bytes come (received,
// and in all when the server says so; a compressed module's size is not known before the end).
export const LOADING_PROGRAM = (title) => `Loading ${title}`;
export const LOADING_EXPLORER = "Loading the explorer";
export const LOADED_BYTES = (received, total) =>
  total > 0 ? `${kib(received)} of ${kib(total)} KiB` : `${kib(received)} KiB`;

function kib(bytes) {
  return String(Math.round(bytes / 1024));
}

// What is wrong with the page's address, said at the top of the page, and what the page shows
// instead.
export const ADDRESS_UNKNOWN_PROGRAM = (name, known) =>
  `The address names a program that is not on this page: "${name}". The programs are ${
    known.join(", ")}.`;
export const ADDRESS_PAGE_NOT_NUMBER = (asked) =>
  `The address asks for page "${asked}", which is not a page number: page 1 is shown.`;
export const ADDRESS_PAGE_TOO_SMALL = (asked) =>
  `The address asks for page ${asked}; pages start at 1: page 1 is shown.`;
export const ADDRESS_PAGE_PAST_LAST = (asked, last) =>
  `The address asks for page ${asked}, past the last page of these numbers: the last page, ` +
  `page ${last}, is shown.`;
export const ADDRESS_NUMBERS_REFUSED = (problem) =>
  `The numbers in the address are refused: ${problem} Nothing is drawn until the numbers ` +
  "in the field are good.";
export const NUMBERS_TOO_LONG = (most) =>
  `That is too long for numbers of this program: write at most ${most} characters.`;
