// The address of an explorer's case: ?explore=PROGRAM&numbers=...&page=N holds the numbers and
// the page shown, so that a link opens that case; ?embed=PROGRAM&... is the same case in the
// embed mode (embed.js), the program alone. A language asked for (lang=...) is kept in every
// address made. The numbers go through the same check as typed ones (the module's, nt-explore's
// own) and reach the page only as text.

export const ADDRESS_DELAY_MS = 300;

// The largest page number an address may ask for; a run's page past its last shows its last.
export const MAX_PAGE = 999;

// The longest text of numbers handed to the module's check, which takes it on the module's stack:
// far longer than any numbers a program takes, so that a long run of digits is refused by the
// module's own range message. Every other check is the module's, nt-explore's own (digits alone,
// leading zeros as written, no sign).
export const MAX_NUMBERS_LENGTH = 2000;

// The program whose panel alone the page shows, or null: ?embed=PROGRAM.
export function embeddedProgram() {
  return new URLSearchParams(location.search).get("embed");
}

// The address of a case, from this page's own: program, numbers, the page when past the first,
// and the language if this page's address asks for one. embed: the address of the embed mode.
export function caseAddress(name, numbers, page, { embed = embeddedProgram() !== null } = {}) {
  const address = new URL(location.href);
  address.hash = "";
  const query = new URLSearchParams({ [embed ? "embed" : "explore"]: name, numbers });
  if (page > 1) {
    query.set("page", String(page));
  }
  const lang = new URLSearchParams(location.search).get("lang");
  if (lang !== null) {
    query.set("lang", lang);
  }
  address.search = query.toString();
  return address;
}

// The address holds the numbers last drawn, set once typing pauses: a browser's history call can
// take longer than a frame. A run's #program is left out of it. now: at once, as a link is
// copied.
let addressTimer = 0;
export function holdInAddress(name, numbers, page, { now = false } = {}) {
  clearTimeout(addressTimer);
  const hold = () => history.replaceState(null, "", caseAddress(name, numbers, page));
  if (now) {
    hold();
  } else {
    addressTimer = setTimeout(hold, ADDRESS_DELAY_MS);
  }
}

// The case the address names, or null: { name, numbers (undefined for the program's own), page,
// asked, problem }: page is the page to draw, asked the address's own text of it (null if none),
// and problem what is wrong with that text: "not a number", "too small" (0 or less; page 1 is
// drawn), "past the last" (more than any run has; the last is drawn), or null.
export function caseInAddress() {
  const query = new URLSearchParams(location.search);
  const name = query.get("explore") ?? query.get("embed");
  if (name === null) {
    return null;
  }
  const asked = query.get("page");
  const numbers = query.get("numbers") ?? undefined;
  if (asked === null) {
    return { name, numbers, page: 1, asked, problem: null };
  }
  if (!/^-?[0-9]+$/.test(asked.trim())) {
    return { name, numbers, page: 1, asked, problem: "not a number" };
  }
  const value = Number(asked.trim());
  if (value < 1) {
    return { name, numbers, page: 1, asked, problem: "too small" };
  }
  return value > MAX_PAGE ? { name, numbers, page: MAX_PAGE, asked, problem: "past the last" }
    : { name, numbers, page: value, asked, problem: null };
}
