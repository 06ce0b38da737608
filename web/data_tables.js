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

// A table's cell, holding one text node that later values replace in place: a heading cell for
// the first value of a row that rowHeaders says is headed.
function cell(heads) {
  const made = element(heads ? "th" : "td", heads ? { scope: "row" } : {});
  made.append(document.createTextNode(""));
  return made;
}

// The values each table shows, by row, so that a refill compares them without reading the page.
const shownValues = new WeakMap();

// Fills table with caption, headers and rows (lists of values) in place: only the texts that
// differ are set (the cell's text node changed, none made), rows are added or removed at the
// end, so that a table redrawn with data that differs in a few cells costs the browser the
// layout of those cells alone.
function refill(table, caption, headers, rows, rowHeaders) {
  if (table.caption.textContent !== caption) {
    table.caption.textContent = caption;
  }
  const shown = shownValues.get(table) ?? { head: [], body: [] };
  const head = table.tHead.rows[0];
  shown.head = setCells(head, shown.head, headers.map(String), () => {
    const made = element("th", { scope: "col" });
    made.append(document.createTextNode(""));
    return made;
  });
  const body = table.tBodies[0];
  for (let r = 0; r < rows.length; r++) {
    const line = r < body.rows.length ? body.rows[r] : body.insertRow();
    shown.body[r] = setCells(line, shown.body[r] ?? [], rows[r].map(String),
                             (i) => cell(i === 0 && rowHeaders));
  }
  while (body.rows.length > rows.length) {
    body.deleteRow(-1);
  }
  shown.body.length = rows.length;
  shownValues.set(table, shown);
}

// Sets the cells of line to values, where they differ from before (what line shows); returns
// values, what it shows now.
function setCells(line, before, values, make) {
  const cells = line.cells;
  for (let i = 0; i < values.length; i++) {
    if (i >= cells.length) {
      line.append(make(i));
    }
    if (before[i] !== values[i]) {
      cells[i].firstChild.data = values[i];
    }
  }
  while (cells.length > values.length) {
    line.deleteCell(-1);
  }
  return values;
}

// rowHeaders: the first value of each row heads it. reuse: a table of an earlier page, filled
// anew in place.
export function dataTable(caption, headers, rows, rowHeaders = true, reuse = null) {
  const table = reuse ?? document.createElement("table");
  if (reuse === null) {
    table.createCaption();
    table.createTHead().insertRow();
    table.createTBody();
  }
  refill(table, caption, headers, rows, rowHeaders);
  return table;
}

// The scopes of each table the description makes: one for each item of "each", or the page's.
function tableScopes(plan, scopes) {
  return plan.each === undefined ? [scopes]
    : list(lookup(plan.each, scopes)).map((item, i) => [item, { "#": i + 1 }, ...scopes]);
}

function oneTable(plan, scopes, reuse) {
  const rows = list(lookup(plan.rows ?? "", scopes));
  const columns = plan.columns ?? [];
  const headers = columns.map((column) => fill(column.head, scopes));
  const spread = plan.spread && Array.isArray(rows[0]) ? rows[0].length : 0;
  for (let j = 1; j <= spread; j++) {
    headers.push(fill(plan.spread.head, [{ "#": j }, ...scopes]));
  }
  const cells = rows.map((row, i) => {
    const inner = [row, { "#": i + 1, ".": row }, ...scopes];
    const filled = columns.map((column) => fill(column.cell, inner));
    return spread > 0 ? [...filled, ...list(row).map(String)] : filled;
  });
  return dataTable(fill(plan.caption, scopes), headers, cells, true, reuse);
}

function rowCount(plan, scopes) {
  return tableScopes(plan, scopes)
    .reduce((count, inner) => count + list(lookup(plan.rows ?? "", inner)).length, 0);
}

// An area of parent, after what parent already holds, for the tables of one page's data at a
// time. update(plans, scopes, key) shows the tables that plans describe over scopes (the page's
// data the outermost), unless key is that of the data shown already.
export function tableArea(parent) {
  let blocks = [];
  let shownKey = null;
  const makers = new WeakMap();

  // The tables of a details element, made when it is open (those it holds from earlier data
  // filled anew in place); until then, left to be made.
  function fillIfOpen(details) {
    const make = makers.get(details);
    if (details.open && make) {
      makers.delete(details);
      const kept = [...details.children].slice(1);
      const made = make(kept);
      kept.filter((table) => !made.includes(table)).forEach((table) => table.remove());
      details.append(...made.filter((table) => table.parentNode !== details));
    }
  }
  // Whether the learner left each description's details open, by the description's place: a
  // details made anew for it (its rows fell to those shown without asking, then grew again)
  // opens as the last one was left.
  const leftOpen = [];
  parent.addEventListener("toggle", (event) => {
    const at = blocks.findIndex((block) => block.length === 1 && block[0] === event.target);
    if (at >= 0) {
      leftOpen[at] = event.target.open;
    }
    fillIfOpen(event.target);
  }, true);

  // The block of one description: its tables, or a details element that holds them. The
  // tables of the block shown before (previous) are filled anew in place, where there are.
  function block(plan, scopes, previous, at) {
    const make = (reused) => tableScopes(plan, scopes)
      .map((inner, i) => oneTable(plan, inner, reused[i]?.tagName === "TABLE" ? reused[i] : null));
    const wasDetails = previous?.length === 1 && previous[0].tagName === "DETAILS";
    if (plan.summary === undefined || rowCount(plan, scopes) <= (plan.shown_up_to ?? 0)) {
      return make(wasDetails ? [] : previous ?? []);
    }
    // A details element kept from the last data stays open or closed as the learner left it;
    // closed, its tables wait until it is opened.
    const details = wasDetails ? previous[0]
      : element("details", { open: leftOpen[at] === true }, element("summary"));
    const summary = fill(plan.summary, scopes);
    if (details.firstElementChild.textContent !== summary) {
      details.firstElementChild.textContent = summary;
    }
    makers.set(details, make);
    fillIfOpen(details);
    return [details];
  }

  function update(plans, scopes, key) {
    if (key !== null && key === shownKey) {
      return;
    }
    shownKey = key;
    const old = blocks;
    blocks = (plans ?? []).map((plan, i) => block(plan, scopes, old[i], i));
    const kept = new Set(blocks.flat());
    old.flat().filter((node) => !kept.has(node)).forEach((node) => node.remove());
    // Only what is not in place yet is moved, so that tables filled in place stay put.
    const nodes = blocks.flat();
    const shown = [...parent.children].filter((node) => kept.has(node));
    if (shown.length !== nodes.length || shown.some((node, i) => node !== nodes[i])) {
      parent.append(...nodes);
    }
  }

  return {
    update,
    clear() {
      update([], [], null);
      leftOpen.length = 0;
    },
  };
}
