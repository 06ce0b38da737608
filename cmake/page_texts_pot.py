#!/usr/bin/env python3
"""Writes the template of the web page's texts (a .pot file), which the build merges with the
template of nt-explore's texts, so that one catalog per language (po/<language>.po) serves the
command and the page, and the tests find any text the page shows without a translation.

    python3 page_texts_pot.py PHRASES.js PROGRAMS.tsv PICTURES.tsv PROGRAMS_DIR OUT.pot

The texts, each an English msgid, as the page shows them before it translates them:
  - the phrase table, web/phrases.js: each `name: "text"`, a long text "..." + "..." over
    several lines, in double quotes with JSON's escapes (a line of the table in any other form
    is refused, so that no text is missed);
  - each program's description, the last column of PROGRAMS.tsv (the build's program table);
  - each picture's text, the last column of PICTURES.tsv (docs/pictures.tsv);
  - each program's about file, PROGRAMS_DIR/<name>/about.md, read as web/program_texts.js's
    parseAbout reads it: its title, each paragraph before the first "## " heading, and the text
    of each page (every paragraph of its section, joined);
  - each program's page file, PROGRAMS_DIR/<name>/page.json, if it has one: every string of its
    texts (web/page_texts.js, web/explorer_fields.js, web/picture_reading.js), fields {...} and
    all, but those that are no texts (fields' paths, a field's kind, keyboard and pattern, a
    starting point's numbers, a reading's control and paths: NOT_TEXTS) and the strings that hold no word of two letters or more outside their fields
    ("{n}", "φ(n)", "."), which read the same in every language and are shown as they are.
A problem is said on one line, with status 1, and OUT is then left as it was.
"""
import json
import re
import sys

# The keys of a page file whose strings are no texts: fields' paths, a field's kind, its keyboard
# and pattern, a starting point's numbers; in a picture's reading (web/picture_reading.js) its
# control's kind and the paths of its lists, boxes, cells, links, ticks, greys, pitches and a
# slider's value. Every other string is a text the page shows: the reading's control label,
# what is said of each object, a grid's name, the axes' titles and ticks, marks, labels, the
# legend and the buttons' texts among them.
NOT_TEXTS = {"rows", "each", "if", "kind", "inputmode", "pattern", "numbers",
             "control", "items", "box", "cells", "list", "at", "line", "ticks", "grey", "pitch",
             "value"}
WORD = re.compile(r"[^\W\d_]{2,}")
FIELD = re.compile(r"\{[^{}]*\}")


class TextsError(Exception):
    pass


class Template:
    """The texts in the order first met, each with the places it comes from."""

    def __init__(self):
        self.texts = {}

    def add(self, text, place, comment=""):
        if text == "":
            return
        entry = self.texts.setdefault(text, {"places": [], "comments": []})
        if place not in entry["places"]:
            entry["places"].append(place)
        if comment and comment not in entry["comments"]:
            entry["comments"].append(comment)


def phrases(path, template):
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    try:
        start = next(i for i, line in enumerate(lines) if line.startswith("export const PHRASES = {"))
        end = next(i for i in range(start, len(lines)) if lines[i] == "};")
    except StopIteration as error:
        raise TextsError(f"{path}: no table `export const PHRASES = {{` ... `}};`") from error
    string = r'"(?:[^"\\]|\\.)*"'
    first = re.compile(rf"^\s*([A-Za-z_][A-Za-z0-9_]*): ({string})(\s*\+)?,?\s*$")
    more = re.compile(rf"^\s*({string})(\s*\+)?,?\s*$")
    comment = ""
    i = start + 1
    while i < end:
        line = lines[i]
        where = f"{path}:{i + 1}"
        if line.strip().startswith("//"):
            said = line.strip()[2:].strip()
            comment = said if said.startswith("TRANSLATORS:") else ""
            i += 1
            continue
        if line.strip() == "":
            comment = ""
            i += 1
            continue
        match = first.match(line)
        if not match:
            raise TextsError(f"{where}: not a line `name: \"text\",` of the phrase table")
        pieces = [match.group(2)]
        continued = match.group(3)
        while continued:
            i += 1
            match = more.match(lines[i]) if i < end else None
            if not match:
                raise TextsError(f"{path}:{i + 1}: a text that goes on with + but not here")
            pieces.append(match.group(1))
            continued = match.group(2)
        try:
            text = "".join(json.loads(piece) for piece in pieces)
        except json.JSONDecodeError as error:
            raise TextsError(f"{where}: a string JSON does not read: {error}") from error
        template.add(text, f"{path}:{i + 1}", comment)
        comment = ""
        i += 1


def last_columns(path, template, skip_comments):
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table.read().split("\n"), 1):
            if line == "" or (skip_comments and line.startswith("#")):
                continue
            fields = line.split("\t")
            if len(fields) < 2:
                raise TextsError(f"{path}:{number}: a line without tab-separated fields")
            template.add(fields[-1], f"{path}:{number}")


def parse_about(text):
    """The title, paragraphs and page texts of an about file, as parseAbout reads them."""
    title, paragraphs, pages = "", [], []
    for block in re.split(r"\n\s*\n", text):
        lines = block.strip().split("\n")
        if lines[0].startswith("# "):
            title = lines.pop(0)[2:]
        elif lines[0].startswith("## "):
            lines.pop(0)
            pages.append("")
        joined = " ".join(lines).strip()
        if joined == "":
            continue
        if pages:
            pages[-1] = (pages[-1] + " " + joined).strip()
        else:
            paragraphs.append(joined)
    return title, paragraphs, pages


def about(path, template):
    with open(path, encoding="utf-8") as source:
        title, paragraphs, pages = parse_about(source.read())
    for text in [title, *paragraphs, *pages]:
        template.add(text, path)


def shown(text):
    return WORD.search(FIELD.sub("", text)) is not None


def page_file(path, template):
    with open(path, encoding="utf-8") as source:
        try:
            plan = json.load(source)
        except json.JSONDecodeError as error:
            raise TextsError(f"{path}: not JSON: {error}") from error

    def walk(value):
        if isinstance(value, str):
            if shown(value):
                template.add(value, path)
        elif isinstance(value, list):
            for item in value:
                walk(item)
        elif isinstance(value, dict):
            for key, item in value.items():
                if key not in NOT_TEXTS:
                    walk(item)

    walk(plan)


def quoted(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return f'"{escaped}"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{part}"' for part in parts)


def pot(template):
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"',
           '"Content-Transfer-Encoding: 8bit\\n"', ""]
    for text, entry in template.texts.items():
        out += [f"#. {comment}" for comment in entry["comments"]]
        out += [f"#: {place}" for place in entry["places"]]
        out += [f"msgid {quoted(text)}", 'msgstr ""', ""]
    return "\n".join(out)


def main(arguments):
    if len(arguments) != 5:
        print("usage: page_texts_pot.py PHRASES.js PROGRAMS.tsv PICTURES.tsv PROGRAMS_DIR OUT.pot",
              file=sys.stderr)
        return 2
    phrase_table, program_table, pictures, programs_dir, out = arguments
    template = Template()
    try:
        phrases(phrase_table, template)
        with open(program_table, encoding="utf-8") as table:
            names = [line.split("\t")[0] for line in table.read().split("\n") if line]
        last_columns(program_table, template, skip_comments=False)
        last_columns(pictures, template, skip_comments=True)
        for name in names:
            about(f"{programs_dir}/{name}/about.md", template)
            try:
                page_file(f"{programs_dir}/{name}/page.json", template)
            except FileNotFoundError:
                pass
    except (OSError, TextsError) as error:
        print(f"page_texts_pot.py: {error}", file=sys.stderr)
        return 1
    with open(out, "w", encoding="utf-8") as pot_file:
        pot_file.write(pot(template))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
