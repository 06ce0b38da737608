// A teacher's tools for the case a panel shows: Copy link (the case's address, set in the
// address bar at once and put on the clipboard, and shown in a field to copy by hand where the
// clipboard is refused), Embed (the code of an iframe that shows the program alone, in the embed
// mode, embed.js), and for a window program Download this page (PNG) and the projector view
// (projector.js). current() gives the case shown: { numbers, page }, or null before the first
// drawing.
import { element } from "./dom.js";
import { PHRASES } from "./english.js";
import { caseAddress, holdInAddress } from "./explorer_address.js";
import { projectorButton } from "./projector.js";

// The file name of a page's picture: the program, its numbers (a blank as "_", a ':' as "-",
// which some systems refuse in file names) and the page.
export function pictureFileName(name, numbers, page) {
  const said = numbers.trim().split(/\s+/).join("_").replaceAll(":", "-");
  return `${name}${said === "" ? "" : "-" + said}-page-${page}.png`;
}

// The canvas's pixels as a PNG file of that name, through a link that is clicked.
export function downloadCanvas(canvas, file) {
  canvas.toBlob((blob) => {
    const link = element("a", { href: URL.createObjectURL(blob), download: file });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }, "image/png");
}

// The code a host page holds to show the case alone: the iframe, and a few lines that give it
// the height the embedded page says it has (its message "number-theory-demos:height").
export function embedCode(address, title) {
  const source = address.href.replaceAll("&", "&amp;").replaceAll("\"", "&quot;");
  const named = title.replaceAll("&", "&amp;").replaceAll("\"", "&quot;");
  return `<iframe src="${source}" title="${named}" style="display: block; width: 48rem; ` +
    "max-width: calc(100vw - 2rem); border: 0\" height=\"900\" allow=\"fullscreen\" " +
    "loading=\"lazy\"></iframe>\n" +
    "<script>\naddEventListener(\"message\", (event) => {\n" +
    `  if (event.origin !== ${JSON.stringify(address.origin)} || ` +
    "event.data?.type !== \"number-theory-demos:height\") return;\n" +
    "  for (const frame of document.querySelectorAll(\"iframe\")) {\n" +
    "    if (frame.contentWindow === event.source) frame.style.height = event.data.height + \"px\";\n" +
    "  }\n});\n</script>";
}

function shownText(id, label, multiline) {
  const field = element(multiline ? "textarea" : "input", { id, readOnly: true });
  if (multiline) {
    field.rows = 6;
  }
  field.setAttribute("spellcheck", "false");
  const holder = element("p", { className: "shown-text", hidden: true },
                         element("label", { htmlFor: id, textContent: label }), field);
  return { holder, field };
}

// The tools' row and the areas they fill, for panel id of program (its name and title);
// picture: { holder, canvas } of a window program's panel, or null.
export function caseTools(id, program, picture, current) {
  const copy = element("button", { type: "button", textContent: PHRASES.copyLink, disabled: true });
  const embed = element("button", { type: "button", textContent: PHRASES.embed, disabled: true });
  embed.setAttribute("aria-expanded", "false");
  const link = shownText(id + "-link", PHRASES.linkLabel, false);
  const code = shownText(id + "-embed", PHRASES.embedLabel, true);
  embed.setAttribute("aria-controls", code.holder.id = id + "-embed-area");
  const said = element("p", { className: "tool-status" });
  said.setAttribute("role", "status");
  const buttons = [copy, embed];
  const row = element("p", { className: "tools" }, copy, embed);

  copy.addEventListener("click", () => {
    const shown = current();
    if (shown === null) {
      return;
    }
    holdInAddress(program.name, shown.numbers, shown.page, { now: true });
    const address = caseAddress(program.name, shown.numbers, shown.page).href;
    link.field.value = address;
    link.holder.hidden = false;
    link.field.select();
    const copied = navigator.clipboard?.writeText(address) ?? Promise.reject(new Error("none"));
    copied.then(() => {
      said.textContent = PHRASES.linkCopied;
    }, () => {
      said.textContent = PHRASES.linkShown;
    });
  });
  embed.addEventListener("click", () => {
    const shown = current();
    const open = code.holder.hidden && shown !== null;
    code.holder.hidden = !open;
    embed.setAttribute("aria-expanded", String(open));
    if (open) {
      code.field.value = embedCode(caseAddress(program.name, shown.numbers, shown.page,
                                               { embed: true }), PHRASES.embedTitle(program.title));
      code.field.select();
    }
  });

  if (picture !== null) {
    const download = element("button", { type: "button", textContent: PHRASES.download,
                                         disabled: true });
    download.addEventListener("click", () => {
      const shown = current();
      if (shown !== null) {
        downloadCanvas(picture.canvas, pictureFileName(program.name, shown.numbers, shown.page));
      }
    });
    const project = projectorButton(picture.holder, picture.canvas);
    buttons.push(download, project);
    row.append(download, project);
  }
  return {
    elements: [row, said, link.holder, code.holder],
    enable(on) {
      buttons.forEach((button) => {
        button.disabled = !on;
      });
    },
  };
}
