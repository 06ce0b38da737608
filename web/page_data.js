// The data behind the window programs' pages, as tables for their text alternatives, worked
// out from the definitions the pages draw: φ(n) by Euler's product over the primes dividing n,
// the pairs (n mod m, n mod k), and the powers modulo m of the band matrix A. The programs'
// own numbers (100; 4 and 3; 6 and a 7 by 7 matrix) are the defaults; the explorer passes the
// learner's. The pixels themselves come from the programs alone.
"use strict";

function totientRows(lastN = 100) {
  // φ(n) = n ∏ (1 − 1/p) over the primes p dividing n, by a sieve: each prime takes its share
  // from its multiples.
  const phi = Array.from({ length: lastN + 1 }, (_, n) => n);
  for (let p = 2; p <= lastN; p++) {
    if (phi[p] === p) {
      for (let multiple = p; multiple <= lastN; multiple += p) {
        phi[multiple] -= phi[multiple] / p;
      }
    }
  }
  const rows = [];
  let sum = 0;
  for (let n = 1; n <= lastN; n++) {
    sum += phi[n];
    rows.push([n, phi[n], sum]);
  }
  return rows;
}

function residueRows(m = 4, k = 3) {
  const rows = [];
  for (let n = 0; n < m * k; n++) {
    rows.push([n, `(${n % m}, ${n % k})`]);
  }
  return rows;
}

// A, A², ... modulo m, each a size by size array, up to the first power that is diagonal with
// no zero on its diagonal (for the program's numbers, the identity) or A^last, whichever comes
// first.
function matrixPowers(modulus = 6, size = 7, last = 499) {
  const a = Array.from({ length: size }, (_, i) =>
    Array.from({ length: size }, (_, j) => (Math.abs(i - j) <= 1 ? 1 : 0)));
  const stops = (p) => p.every((row, i) => row.every((v, j) => (i === j) === (v !== 0)));
  const powers = [a];
  while (!stops(powers[powers.length - 1]) && powers.length < last) {
    const previous = powers[powers.length - 1];
    powers.push(previous.map((row) => a[0].map((_, j) =>
      row.reduce((sum, v, k) => sum + v * a[k][j], 0) % modulus)));
  }
  return powers;
}

// rowHeaders: the first value of each row heads it.
function dataTable(caption, headers, rows, rowHeaders = true) {
  const table = document.createElement("table");
  table.createCaption().textContent = caption;
  const head = table.createTHead().insertRow();
  for (const header of headers) {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = header;
    head.append(cell);
  }
  const body = table.createTBody();
  for (const row of rows) {
    const line = body.insertRow();
    row.forEach((value, i) => {
      const heads = i === 0 && rowHeaders;
      const cell = document.createElement(heads ? "th" : "td");
      if (heads) {
        cell.scope = "row";
      }
      cell.textContent = String(value);
      line.append(cell);
    });
  }
  return table;
}

// A details element for matrix_powers' grids as numbers, filled when it is first opened
// (fillPowers): A^first to A^last modulo m, or up to the power that stops the run.
function powersDetails(modulus = 6, size = 7, first = 1, last = 499) {
  const details = document.createElement("details");
  const summary = document.createElement("summary");
  summary.textContent = "Each power's grid, as numbers";
  details.append(summary);
  details.dataset.powers = [modulus, size, first, last].join(" ");
  return details;
}

// Fills the grids into a details element of powersDetails when it is first opened: the page
// listens for its toggle once, on the text alternative's container, so that no listener is left
// on the nodes of an earlier run.
function fillPowers(details) {
  if (details.open && "powers" in details.dataset && details.querySelector("table") === null) {
    const [modulus, size, first, last] = details.dataset.powers.split(" ").map(Number);
    matrixPowers(modulus, size, last).slice(first - 1).forEach((power, k) => {
      details.append(dataTable(`A to the power ${first + k}, modulo ${modulus}`,
                               ["row", ...power.map((_, j) => `column ${j + 1}`)],
                               power.map((row, i) => [i + 1, ...row])));
    });
  }
}

// The tables of a program's page (1 from the first), or [] where the text says all.
function pageTables(name, page) {
  if (name === "totient_plot") {
    return [dataTable(page === 1 ? "φ(n) for n = 1 to 100, with the running sum"
                                 : "The running sum φ(1) + … + φ(n), with φ(n)",
                      ["n", "φ(n)", "φ(1) + … + φ(n)"], totientRows())];
  }
  if (name === "residue_diagram") {
    return [dataTable("The twelve arrows", ["n", "(n mod 4, n mod 3)"], residueRows())];
  }
  if (name === "matrix_powers") {
    // 80 grids of 49 cells: built when asked for.
    return [powersDetails()];
  }
  return [];
}
