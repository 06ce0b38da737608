#!/usr/bin/env python3
"""Writes a gettext catalog (a .po file) as the JSON object the web page reads:
{"English text": "its translation", ...}, the texts in the catalog's order.

    python3 catalog_json.py CATALOG.po OUT.json

Only translations that are in use go in: the header, texts left untranslated, fuzzy
translations and obsolete ones (#~) stay out, as msgfmt leaves them out of the .mo. A catalog
with contexts or plural forms, which this object cannot carry, or that does not read as a
catalog, is refused with status 1 and a line saying where; OUT is then left as it was.
"""
import json
import re
import sys

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
           "\\": "\\", '"': '"'}


class CatalogError(Exception):
    pass


def unquote(text, where):
    """The value of one quoted line, "...", with its C escapes read."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogError(f"{where}: not a quoted string: {text}")
    body, value, i = text[1:-1], bytearray(), 0
    while i < len(body):
        c = body[i]
        if c == '"':
            raise CatalogError(f"{where}: a quote inside a string that is not escaped")
        if c != "\\":
            value += c.encode("utf-8")
            i += 1
            continue
        if i + 1 >= len(body):
            raise CatalogError(f"{where}: a string that ends in a backslash")
        e = body[i + 1]
        if e in ESCAPES:
            value += ESCAPES[e].encode("utf-8")
            i += 2
        elif e in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group(0)
            value.append(int(digits, 8) & 0xFF)
            i += 1 + len(digits)
        elif e == "x" and re.match(r"[0-9A-Fa-f]", body[i + 2:i + 3] or " "):
            digits = re.match(r"[0-9A-Fa-f]+", body[i + 2:]).group(0)
            value.append(int(digits, 16) & 0xFF)
            i += 2 + len(digits)
        else:
            raise CatalogError(f"{where}: an unknown escape \\{e}")
    try:
        return value.decode("utf-8")
    except UnicodeDecodeError as error:
        raise CatalogError(f"{where}: a string that is not UTF-8") from error


def entries(lines, path):
    """Each entry of the catalog as (flags, msgid, msgstr, obsolete)."""
    entry = None
    field = None

    def finish():
        if entry is not None and entry["msgid"] is not None:
            if entry["msgstr"] is None:
                raise CatalogError(f"{path}:{entry['line']}: a msgid without a msgstr")
            yield entry

    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.strip()
        obsolete = line.startswith("#~")
        if obsolete:
            line = line[2:].strip()
        elif line.startswith("#"):
            if line.startswith("#,") and (entry is None or entry["msgid"] is not None):
                yield from finish()
                entry = {"flags": set(), "msgid": None, "msgstr": None, "obsolete": False,
                         "line": number}
                field = None
            if line.startswith("#,"):
                entry["flags"] |= {flag.strip() for flag in line[2:].split(",")}
            continue
        if not line:
            continue
        keyword, _, rest = line.partition(" ")
        if keyword in ("msgctxt", "msgid_plural") or keyword.startswith("msgstr["):
            raise CatalogError(f"{where}: {keyword}, which the page's texts cannot carry")
        if keyword == "msgid":
            if entry is None or entry["msgid"] is not None:
                yield from finish()
                entry = {"flags": set(), "msgid": None, "msgstr": None, "obsolete": False,
                         "line": number}
            entry["msgid"] = unquote(rest.strip(), where)
            entry["obsolete"] = obsolete
            field = "msgid"
        elif keyword == "msgstr":
            if entry is None or entry["msgid"] is None or entry["msgstr"] is not None:
                raise CatalogError(f"{where}: a msgstr without its msgid")
            entry["msgstr"] = unquote(rest.strip(), where)
            field = "msgstr"
        elif line.startswith('"'):
            if field is None:
                raise CatalogError(f"{where}: a string that belongs to no msgid or msgstr")
            entry[field] += unquote(line, where)
        else:
            raise CatalogError(f"{where}: not a line of a catalog: {raw.rstrip()}")
    yield from finish()


def catalog_texts(path):
    texts = {}
    with open(path, encoding="utf-8") as catalog:
        lines = catalog.read().split("\n")
    for entry in entries(lines, path):
        if (entry["msgid"] == "" or entry["obsolete"] or entry["msgstr"] == "" or
                "fuzzy" in entry["flags"]):
            continue
        if entry["msgid"] in texts:
            raise CatalogError(f"{path}:{entry['line']}: the text is in the catalog twice")
        texts[entry["msgid"]] = entry["msgstr"]
    return texts


def main(arguments):
    if len(arguments) != 2:
        print("usage: catalog_json.py CATALOG.po OUT.json", file=sys.stderr)
        return 2
    catalog, out = arguments
    try:
        texts = catalog_texts(catalog)
    except (OSError, CatalogError) as error:
        print(f"catalog_json.py: {error}", file=sys.stderr)
        return 1
    with open(out, "w", encoding="utf-8") as json_file:
        json.dump(texts, json_file, ensure_ascii=False, indent=1)
        json_file.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
