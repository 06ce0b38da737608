#!/usr/bin/env python3
"""Serves the web suite's folder on 127.0.0.1 only, as scripts/web.sh serve runs it:

    python3 scripts/serve_site.py FOLDER [PORT]     (port 8000 by default; 0 for any free one)

The web build writes beside each text and WebAssembly file of the site a copy compressed with
gzip (FILE.gz) and, where Debian's brotli was there, one with brotli (FILE.br). A request whose
Accept-Encoding takes one of them gets that copy (of two, the one it weighs more, brotli's if
both weigh the same), with Content-Encoding saying which and the
Content-Type of the file itself (application/wasm for a module, which the browser's streaming
compilation insists on); any other request gets the file as it is. Either way a file that has
compressed copies is answered with Vary: Accept-Encoding, so that a cache keeps the two apart.

Once listening, the server prints one line, "Serving FOLDER on http://127.0.0.1:PORT/", with the
port it listens on, and then a line for each request on standard error.
"""

import http.server
import os
import sys
from functools import partial

HOST = "127.0.0.1"

# The content types of the site's files; everything else is left to Python's table.
CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".md": "text/markdown; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    # The compressed copies themselves, when asked for by name: bytes, not what they hold.
    ".gz": "application/gzip",
    ".br": "application/octet-stream",
}

# The compressed copies, smallest first: their suffix and the Content-Encoding that names them.
ENCODINGS = [(".br", "br"), (".gz", "gzip")]


def accepted_encodings(header):
    """The weight an Accept-Encoding header gives each content coding of the copies: the one it
    names it with (q=1 by default), else that of "*", else 0, which refuses it."""
    named = {}
    anything = 0.0
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        coding = fields[0].lower()
        if not coding:
            continue
        weight = 1.0
        for parameter in fields[1:]:
            name, _, value = parameter.partition("=")
            if name.strip().lower() == "q":
                try:
                    weight = min(max(float(value), 0.0), 1.0)
                except ValueError:
                    weight = 0.0
        if coding == "*":
            anything = weight
        else:
            named[coding] = weight
    return {coding: named.get(coding, anything) for _, coding in ENCODINGS}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **CONTENT_TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            # A folder: its index.html, or the redirect to the address with a slash, as usual.
            if not self.path.split("?", 1)[0].split("#", 1)[0].endswith("/"):
                return super().send_head()
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        copies = [(path + suffix, coding) for suffix, coding in ENCODINGS
                  if os.path.isfile(path + suffix)]
        if not copies:
            return super().send_head()
        # The copy of the heaviest coding the request takes; of two as heavy, the smaller kind.
        weights = accepted_encodings(self.headers.get("Accept-Encoding"))
        served, coding = path, None
        best = 0.0
        for copy, copy_coding in copies:
            if weights[copy_coding] > best:
                served, coding, best = copy, copy_coding, weights[copy_coding]
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            status = os.fstat(body.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(status.st_size))
            # The file's own time, whichever form of it is sent.
            modified = os.stat(path).st_mtime
            self.send_header("Last-Modified", self.date_time_string(int(modified)))
            self.end_headers()
            return body
        except BaseException:
            body.close()
            raise


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: python3 scripts/serve_site.py FOLDER [PORT]")
    folder = os.path.abspath(sys.argv[1])
    if not os.path.isdir(folder):
        sys.exit(f"serve_site.py: {folder} is not a folder")
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    except ValueError:
        sys.exit(f"serve_site.py: {sys.argv[2]} is not a port number")
    handler = partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer((HOST, port), handler) as server:
        print(f"Serving {folder} on http://{HOST}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
