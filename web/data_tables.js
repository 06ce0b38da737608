// The tables of a page's data, as a page.json describes them (see page_texts.js for its texts and
// fields), built into an area of the page: rebuilt only when the data changes, and a table on
// request only once it is opened.
//
// A table is described by
//   "caption"      its caption, a text
//   "rows"         the field that holds its rows, a list
//   "columns"      [{"head": text, "cell": text}, ...]: the columns, each cell filled from its
//                  row (then the table's item, then the page's data); the first cell of each row
//                  heads the row
//   "spread"       {"head": text}: for rows that are lists, one column for each of their items,
//                  headed by head ({#} the column's place), after the columns above
//   "each"         a field that holds a list: one such table for each of its items
//   "summary"      the table (or tables) on request, in a details element of that summary,
//                  built when first opened ...
//   "shown_up_to"  ... unless they have this many rows or fewer (0 when not given)
import { element } from "./dom.js";
import { fill, lookup } from "./page_texts.js";

function list(value) {
  return Array.isArray(value) ? value : [];
}

// rowHeaders: the first value of each row heads it.
export function dataTable(caption, headers, rows, rowHeaders = true) {
  const table = document.createElement("table");
  table.createCaption().textContent = caption;
  const head = table.createTHead().insertRow();
  for (const header of headers) {
    head.append(element("th", { scope: "col", textContent: header }));
  }
  const body = table.createTBody();
  for (const row of rows) {
    const line = body.insertRow();
    row.forEach((value, i) => {
      const heads = i === 0 && rowHeaders;
      line.append(element(heads ? "th" : "td", heads ? { scope: "row", textContent: String(value) }
                                                     : { textContent: String(value) }));
    });
  }
  return table;
}

// The scopes of each table the description makes: one for each item of "each", or the page's.
function tableScopes(spec, scopes) {
  return spec.each === undefined ? [scopes]
    : list(lookup(spec.each, scopes)).map((item, i) => [item, { "#": i + 1 }, ...scopes]);
}

function oneTable(spec, scopes) {
  const rows = list(lookup(spec.rows ?? "", scopes));
  const columns = spec.columns ?? [];
  const headers = columns.map((column) => fill(column.head, scopes));
  const spread = spec.spread && Array.isArray(rows[0]) ? rows[0].length : 0;
  for (let j = 1; j <= spread; j++) {
    headers.push(fill(spec.spread.head, [{ "#": j }, ...scopes]));
  }
  const cells = rows.map((row, i) => {
    const inner = [row, { "#": i + 1, ".": row }, ...scopes];
    const filled = columns.map((column) => fill(column.cell, inner));
    return spread > 0 ? [...filled, ...list(row).map(String)] : filled;
  });
  return dataTable(fill(spec.caption, scopes), headers, cells);
}

function rowCount(spec, scopes) {
  return tableScopes(spec, scopes)
    .reduce((count, inner) => count + list(lookup(spec.rows ?? "", inner)).length, 0);
}

// An area of parent, after what parent already holds, for the tables of one page's data at a
// time. update(specs, scopes, key) shows the tables that specs describe over scopes (the page's
// data the outermost), unless key is that of the data shown already.
export function tableArea(parent) {
  let blocks = [];
  let shownKey = null;
  const makers = new WeakMap();

  // The tables of a details element, made when it is open; until then, left to be made.
  function fillIfOpen(details) {
    const make = makers.get(details);
    if (details.open && make) {
      makers.delete(details);
      details.replaceChildren(details.firstElementChild, ...make());
    }
  }
  parent.addEventListener("toggle", (event) => fillIfOpen(event.target), true);

  function block(spec, scopes, previous) {
    const make = () => tableScopes(spec, scopes).map((inner) => oneTable(spec, inner));
    if (spec.summary === undefined || rowCount(spec, scopes) <= (spec.shown_up_to ?? 0)) {
      return make();
    }
    // A details element kept from the last data stays open or closed as the learner left it.
    const details = previous?.length === 1 && previous[0].tagName === "DETAILS" ? previous[0]
      : element("details", {}, element("summary"));
    details.firstElementChild.textContent = fill(spec.summary, scopes);
    details.replaceChildren(details.firstElementChild);
    makers.set(details, make);
    fillIfOpen(details);
    return [details];
  }

  function update(specs, scopes, key) {
    if (key !== null && key === shownKey) {
      return;
    }
    shownKey = key;
    const old = blocks;
    blocks = (specs ?? []).map((spec, i) => block(spec, scopes, old[i]));
    const kept = new Set(blocks.flat());
    old.flat().filter((node) => !kept.has(node)).forEach((node) => node.remove());
    parent.append(...blocks.flat());
  }

  return { update, clear: () => update([], [], null) };
}
