// The address of an explorer's case: ?explore=PROGRAM&numbers=...&page=N holds the numbers and
// the page shown, so that a link opens that case; ?embed=PROGRAM&... is the same case in the
// embed mode (embed.js), the program alone. A language asked for (lang=...) is kept in every
// address made. The numbers go through the same check as typed ones and reach the page only as
// text.

export const ADDRESS_DELAY_MS = 300;

// The largest page number an address may ask for; a run's page past its last shows its last.
export const MAX_PAGE = 999;

// Whether the numbers' text is one the address may hold: digits, blanks, ':' and ',', and short.
// Anything else is never passed on, even to the module's check.
export function plainNumbers(text) {
  return text.length <= 200 && /^[0-9 :,]*$/.test(text);
}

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

// The case the address names, or null: { name, numbers (undefined for the program's own), page }.
export function caseInAddress() {
  const query = new URLSearchParams(location.search);
  const name = query.get("explore") ?? query.get("embed");
  if (name === null) {
    return null;
  }
  const asked = Number(/^[0-9]{1,3}$/.test(query.get("page") ?? "") ? query.get("page") : 1);
  return { name, numbers: query.get("numbers") ?? undefined,
           page: Math.min(MAX_PAGE, Math.max(1, asked)) };
}
