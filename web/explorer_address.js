// The address of an explorer's case: ?explore=PROGRAM&numbers=...&page=N holds the numbers and
// the page shown, so that a link opens that case. The numbers go through the same check as typed
// ones and reach the page only as text.

export const ADDRESS_DELAY_MS = 300;

// The largest page number an address may ask for; a run's page past its last shows its last.
export const MAX_PAGE = 999;

// Whether the numbers' text is one the address may hold: digits, blanks, ':' and ',', and short.
// Anything else is never passed on, even to the module's check.
export function plainNumbers(text) {
  return text.length <= 200 && /^[0-9 :,]*$/.test(text);
}

// The address holds the numbers last drawn, set once typing pauses: a browser's history call can
// take longer than a frame. A run's #program is left out of it.
let addressTimer = 0;
export function holdInAddress(name, numbers, page) {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(() => {
    const address = new URL(location.href);
    address.hash = "";
    // The address's other parameters (the page's language) stay as they are.
    const query = address.searchParams;
    query.delete("page");
    query.set("explore", name);
    query.set("numbers", numbers);
    if (page > 1) {
      query.set("page", String(page));
    }
    history.replaceState(null, "", address);
  }, ADDRESS_DELAY_MS);
}

// The case the address names, or null: { name, numbers (undefined for the program's own), page }.
export function caseInAddress() {
  const query = new URLSearchParams(location.search);
  const name = query.get("explore");
  if (name === null) {
    return null;
  }
  const asked = Number(/^[0-9]{1,3}$/.test(query.get("page") ?? "") ? query.get("page") : 1);
  return { name, numbers: query.get("numbers") ?? undefined,
           page: Math.min(MAX_PAGE, Math.max(1, asked)) };
}
