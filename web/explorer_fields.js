// The fields of a "Try other numbers" panel, as the program's page.json describes them under
// "explore" (see page_texts.js): one field per part of the numbers, each labelled in words, and
// the starting points, named cases that fill the fields at one press. The fields' texts joined
// by blanks are the numbers the module checks, as on the command line; a case's numbers are
// spread over the fields the same way (each field one word, the last the rest).
//
// A field is {"label": text, "name": a short name for its steppers, "kind": "number" or
// "text", "inputmode": the keyboard a phone shows, "pattern": the form its text takes}. A
// number field has − and + buttons beside it.
import { element } from "./dom.js";
import { phrase, translated } from "./language.js";

function stepper(input, text, name, change) {
  const button = element("button", { type: "button", className: "step", textContent: text,
                                     disabled: true });
  button.setAttribute("aria-label", phrase(text === "−" ? "oneLess" : "oneMore", name));
  button.setAttribute("aria-controls", input.id);
  button.addEventListener("click", () => {
    const now = /^[0-9]+$/.test(input.value) ? Number(input.value) : 0;
    input.value = String(Math.max(0, now + (text === "−" ? -1 : 1)));
    change();
  });
  return button;
}

// The fields of panel id for a program, described by plan (the page.json's "explore.fields",
// or one text field labelled fallbackLabel when it gives none); describedBy: the ids of what
// the fields are described by. change() is called at each change of a field.
export function numberFields(id, plan, fallbackLabel, describedBy, change) {
  const plans = plan?.length ? plan : [{ label: fallbackLabel, kind: "text", inputmode: "text" }];
  const row = element("div", { className: "fields" });
  const inputs = [];
  const controls = [];
  plans.forEach((field, i) => {
    const input = element("input", { id: `${id}-field-${i + 1}`, type: "text", autocomplete: "off",
                                     spellcheck: false, disabled: true });
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("inputmode", field.inputmode ?? (field.kind === "number" ? "numeric"
                                                                                 : "text"));
    if (field.pattern) {
      input.pattern = field.pattern;
    }
    input.setAttribute("aria-describedby", describedBy);
    input.addEventListener("input", change);
    const label = element("label", { htmlFor: input.id, textContent: translated(field.label) });
    const one = element("div", { className: field.kind === "number" ? "field number" : "field" },
                        label);
    if (field.kind === "number") {
      input.size = 6;
      const name = translated(field.name ?? field.label);
      const less = stepper(input, "−", name, change);
      const more = stepper(input, "+", name, change);
      one.append(element("div", { className: "stepped" }, less, input, more));
      controls.push(less, more);
    } else {
      one.append(input);
    }
    inputs.push(input);
    controls.push(input);
    row.append(one);
  });
  return {
    element: row,
    inputs,
    text: () => inputs.map((input) => input.value.trim()).filter((t) => t !== "").join(" "),
    set(text) {
      const words = text.trim().split(/\s+/).filter(Boolean);
      inputs.forEach((input, i) => {
        input.value = i < inputs.length - 1 ? words[i] ?? ""
          : words.slice(i).join(" ");
      });
    },
    enable(on) {
      controls.forEach((control) => {
        control.disabled = !on;
      });
    },
    invalid(on) {
      inputs.forEach((input) => (on ? input.setAttribute("aria-invalid", "true")
                                    : input.removeAttribute("aria-invalid")));
    },
  };
}

// The starting points: a button for the program's own numbers, then one for each case the
// page.json names ("explore.starts": [{"name": ..., "numbers": ...}]). choose(numbers) is
// called with the case's numbers, or with null for the program's own.
export function startingPoints(id, starts, choose) {
  const label = element("span", { id: id + "-starts", textContent: phrase("startsLabel") + " " });
  const group = element("p", { className: "starts" }, label);
  group.setAttribute("role", "group");
  group.setAttribute("aria-labelledby", label.id);
  const buttons = [{ name: phrase("ownNumbers"), numbers: null }, ...(starts ?? [])]
    .map(({ name, numbers }) => {
      const button = element("button", { type: "button", textContent: translated(name),
                                         disabled: true });
      button.addEventListener("click", () => choose(numbers));
      return button;
    });
  group.append(...buttons);
  return {
    element: group,
    enable(on) {
      buttons.forEach((button) => {
        button.disabled = !on;
      });
    },
  };
}
