// Small builders of the page's elements, shared by the modules that make them.

// An element of tag with its text and attributes (properties of the element, set as given).
export function element(tag, properties = {}, ...children) {
  const made = document.createElement(tag);
  Object.assign(made, properties);
  made.append(...children);
  return made;
}

export function codeName(name) {
  return element("code", { textContent: name });
}

// A paragraph of an about file, its `code` spans as code.
export function paragraph(text) {
  const made = document.createElement("p");
  let code = false;
  for (const piece of text.split("`")) {
    made.append(code ? codeName(piece) : piece);
    code = !code;
  }
  return made;
}

// A note or message as a sentence: its first letter a capital, unless it is a letter alone (the
// unknown x that begins a congruence stays x), and a full stop at its end.
export function sentence(line) {
  const word = /^\p{L}\p{L}/u.test(line);
  return (word ? line.charAt(0).toUpperCase() : line.charAt(0)) + line.slice(1) + ".";
}

// Sets node's text only where it differs: an unchanged text stays the same node, and the page
// has nothing to lay out again for it.
export function setText(node, text) {
  if (node.textContent !== text) {
    node.textContent = text;
  }
}

// Sets each of node's attributes only where it differs, as setText does its text.
export function setAttributes(node, attributes) {
  for (const [name, value] of Object.entries(attributes)) {
    if (node.getAttribute(name) !== String(value)) {
      node.setAttribute(name, String(value));
    }
  }
}

// The first count children of container, as they are, made by make() where there are fewer; any
// further ones removed. A list redrawn with the same length keeps every node.
export function reuseChildren(container, count, make) {
  while (container.children.length > count) {
    container.lastElementChild.remove();
  }
  while (container.children.length < count) {
    container.append(make());
  }
  return [...container.children];
}
