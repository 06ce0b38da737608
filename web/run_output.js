// What a running program writes, on the page: its bytes as they come, decoded, into an output
// area, and the English reading of a console program's French output, line beside line.
import { dataTable } from "./data_tables.js";
import { englishLine } from "./english.js";
import { phrase } from "./language.js";

// A program's bytes as they come, decoded, kept until the end of the current task and then added
// to element as one text node: a write of many bytes is one node, not one per byte, and nothing
// waits for the end of a line (the programs' texts begin with their line break). onAdded runs
// after each addition.
export function outputWriter(element, onAdded) {
  const decoder = new TextDecoder();
  let pending = "";
  let scheduled = false;
  function flush() {
    scheduled = false;
    if (pending !== "") {
      element.append(pending);
      pending = "";
      onAdded();
    }
  }
  return {
    byte(value) {
      pending += decoder.decode(new Uint8Array([value]), { stream: true });
      if (!scheduled) {
        scheduled = true;
        setTimeout(flush, 0);
      }
    },
    flush,
  };
}

// The reading of output (its text) into readingLines: a table of each line in French and in
// English, the French cells marked so.
export function showReading(output, readingLines) {
  const lines = output.split("\n");
  const table = dataTable(phrase("readingCaption"),
                          [phrase("readingFrench"), phrase("readingEnglish")],
                          lines.map((line) => [line, englishLine(line)]), false);
  for (const row of table.tBodies[0].rows) {
    row.cells[0].lang = "fr";
  }
  readingLines.replaceChildren(table);
}
