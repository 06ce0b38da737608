// The compressed site and its local server. The web build writes beside each text and WebAssembly
// file of the site a gzip copy (FILE.gz, with no name and no time in it) and a brotli one
// (FILE.br), each holding the file's bytes exactly, and leaves them out of the service worker's
// list. The server of bash scripts/web.sh serve (scripts/serve_site.py) listens on 127.0.0.1
// alone; it sends a copy when the request's Accept-Encoding takes its coding, the one it weighs
// most, brotli before gzip, with Content-Encoding naming it, and the file as it is otherwise,
// both with the file's own Content-Type and with Vary: Accept-Encoding. In headless Chromium a
// window program served so reaches its first page from a compressed module.
//
//   node --test tests/web/serve_test.mjs            (bash scripts/test-web.sh)
// needs build/web/site (bash scripts/web.sh) and brotli, which the test set installs.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { SITE_DIR, startSiteServer, startSuite, windowPrograms } from "./harness.mjs";

const COMPRESSIBLE = /\.(html|js|mjs|css|json|md|wasm|svg|txt)$/;
const COPY = /\.(gz|br)$/;

function siteFiles(folder = SITE_DIR, prefix = "") {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? siteFiles(path.join(folder, entry.name), `${prefix}${entry.name}/`)
                        : [`${prefix}${entry.name}`]);
}

const DECODE = { gzip: zlib.gunzipSync, br: zlib.brotliDecompressSync };

describe("the compressed copies the web build writes", () => {
  const files = siteFiles();
  const originals = files.filter((f) => !COPY.test(f));

  test("every text and WebAssembly file has a gzip and a brotli copy that hold its bytes", () => {
    const compressible = originals.filter((f) => COMPRESSIBLE.test(f));
    assert.ok(compressible.includes("index.html") && compressible.includes("suite.js"),
              `the site's files: ${compressible.join(" ")}`);
    for (const file of compressible) {
      const bytes = fs.readFileSync(path.join(SITE_DIR, file));
      for (const [suffix, coding] of [[".gz", "gzip"], [".br", "br"]]) {
        const copy = path.join(SITE_DIR, file + suffix);
        assert.ok(fs.existsSync(copy), `${file}${suffix} is missing`);
        assert.ok(DECODE[coding](fs.readFileSync(copy)).equals(bytes),
                  `${file}${suffix} does not hold ${file}`);
      }
    }
  });

  test("the gzip copies record neither a file name nor a time, and images get no copy", () => {
    for (const file of files.filter((f) => f.endsWith(".gz"))) {
      const header = fs.readFileSync(path.join(SITE_DIR, file)).subarray(0, 10);
      // RFC 1952: ID1 ID2 CM FLG MTIME(4) XFL OS; FLG bit 3 says a file name follows.
      assert.equal(header[3] & 0x08, 0, `${file} records a file name`);
      assert.equal(header.readUInt32LE(4), 0, `${file} records a time`);
    }
    for (const file of originals.filter((f) => f.endsWith(".png"))) {
      assert.ok(!fs.existsSync(path.join(SITE_DIR, file + ".gz")), `${file}.gz exists`);
    }
  });

  test("the service worker lists every file of the site and none of the copies", () => {
    const worker = fs.readFileSync(path.join(SITE_DIR, "service_worker.js"), "utf8");
    const listed = JSON.parse(worker.match(/const FILES = (\[[^\]]*\])/)[1]
      .replace(/,\s*\]$/, "]"));
    assert.deepEqual(listed.filter((f) => f !== "./").sort(),
                     originals.filter((f) => f !== "service_worker.js").sort());
  });
});

// A GET (or another method) of the site's path through the server, with the request's headers;
// resolves to the status, the headers and the body as it came.
function request(origin, pathname, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const asked = http.request(`${origin}${pathname}`, { method, headers }, (response) => {
      const body = [];
      response.on("data", (data) => body.push(data));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(body) }));
    });
    asked.on("error", reject);
    asked.end();
  });
}

describe("the local server (scripts/serve_site.py)", () => {
  let server;
  before(async () => {
    server = await startSiteServer();
  });
  after(() => server?.stop());

  const wasm = fs.readFileSync(path.join(SITE_DIR, "residue_diagram.wasm"));
  const modified = new Date(Math.floor(fs.statSync(path.join(SITE_DIR, "residue_diagram.wasm"))
    .mtimeMs / 1000) * 1000).toUTCString();
  // Accept-Encoding, and the coding the module must come in: of the codings that have a copy, the
  // one the header weighs most (q, 1 where not given; brotli's, the smaller, of two as heavy), or
  // none; q=0 refuses a coding, and * weighs those it does not name.
  const CASES = [
    [undefined, null],
    ["identity", null],
    ["gzip", "gzip"],
    ["GZip", "gzip"],
    ["br", "br"],
    ["gzip, deflate, br", "br"],
    ["gzip;q=0.5, br;q=0.1", "gzip"],
    ["br;q=0.5, gzip;q=0.5", "br"],
    ["*;q=0.5, gzip", "gzip"],
    ["br;q=0, gzip", "gzip"],
    ["gzip;q=0", null],
    ["gzip;q=0, br;q=0", null],
    ["deflate", null],
    ["*", "br"],
    ["*, br;q=0", "gzip"],
    ["*;q=0", null],
  ];
  for (const [accepted, coding] of CASES) {
    test(`Accept-Encoding ${accepted === undefined ? "absent" : `"${accepted}"`}: ` +
         `the module ${coding ? `in ${coding}` : "as it is"}`, async () => {
      const headers = accepted === undefined ? {} : { "Accept-Encoding": accepted };
      const { status, headers: answer, body } = await request(server.origin,
                                                              "/residue_diagram.wasm", headers);
      assert.equal(status, 200);
      assert.equal(answer["content-type"], "application/wasm");
      assert.equal(answer["content-encoding"], coding ?? undefined);
      assert.match(answer.vary ?? "", /accept-encoding/i);
      assert.equal(Number(answer["content-length"]), body.length);
      assert.equal(answer["last-modified"], modified, "the module's own time");
      assert.ok((coding ? DECODE[coding](body) : body).equals(wasm),
                "the body is not the module");
    });
  }

  test("each kind of file with its own type; the copies only where they exist", async () => {
    const gzip = { "Accept-Encoding": "gzip" };
    for (const [pathname, type, coding] of [
      ["/", "text/html; charset=utf-8", "gzip"],
      ["/index.html", "text/html; charset=utf-8", "gzip"],
      ["/suite.js", "text/javascript; charset=utf-8", "gzip"],
      ["/suite.css", "text/css; charset=utf-8", "gzip"],
      ["/programs.json", "application/json", "gzip"],
      ["/residue_diagram.js?again", "text/javascript; charset=utf-8", "gzip"],
      ["/pictures/" + fs.readdirSync(path.join(SITE_DIR, "pictures"))[0], "image/png", undefined],
      ["/suite.js.gz", "application/gzip", undefined],
    ]) {
      const { status, headers } = await request(server.origin, pathname, gzip);
      assert.equal(status, 200, pathname);
      assert.equal(headers["content-type"], type, pathname);
      assert.equal(headers["content-encoding"], coding, pathname);
    }
  });

  test("a HEAD has the GET's headers and no body; a missing file or one outside is not found",
       async () => {
    const gzip = { "Accept-Encoding": "gzip" };
    const got = await request(server.origin, "/residue_diagram.wasm", gzip);
    const head = await request(server.origin, "/residue_diagram.wasm", gzip, "HEAD");
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    for (const name of ["content-type", "content-encoding", "content-length", "vary"]) {
      assert.equal(head.headers[name], got.headers[name], name);
    }
    for (const pathname of ["/no_such_program.wasm", "/no_such_program.wasm.gz",
                            "/../../README.md", "/%2e%2e/%2e%2e/README.md"]) {
      assert.equal((await request(server.origin, pathname, gzip)).status, 404, pathname);
    }
  });

  test("it listens on 127.0.0.1 alone", async () => {
    const { hostname, port } = new URL(server.origin);
    assert.equal(hostname, "127.0.0.1");
    const outside = Object.values(os.networkInterfaces()).flat()
      .find((address) => address.family === "IPv4" && !address.internal);
    if (outside === undefined) {
      return;
    }
    await assert.rejects(request(`http://${outside.address}:${port}`, "/index.html"),
                         { code: "ECONNREFUSED" });
  });
});

describe("the site served compressed, in headless Chromium", () => {
  let suite;
  let server;
  before(async () => {
    suite = await startSuite();
    server = await startSiteServer();
  });
  after(async () => {
    server?.stop();
    await suite?.close();
  });

  for (const name of windowPrograms) {
    test(`${name} reaches its first page from its module sent compressed`, async () => {
      const page = await suite.browser.newPage();
      try {
        const session = await page.createCDPSession();
        const answers = new Map();
        session.on("Network.responseReceived", ({ response }) => {
          answers.set(new URL(response.url).pathname, response.headers);
        });
        await session.send("Network.enable");
        await session.send("Network.setCacheDisabled", { cacheDisabled: true });
        await page.setBypassServiceWorker(true);
        await page.evaluateOnNewDocument(() => {
          document.addEventListener("suite:present", () => {
            window.__presented = true;
          });
        });
        await page.goto(`${server.origin}/#${name}`);
        await page.waitForFunction(() => window.__presented === true, { polling: 20 });
        const headers = Object.fromEntries(Object.entries(answers.get(`/${name}.wasm`))
          .map(([key, value]) => [key.toLowerCase(), value]));
        assert.match(headers["content-encoding"] ?? "", /^(br|gzip)$/);
        assert.equal(headers["content-type"], "application/wasm");
        await session.detach();
      } finally {
        await page.close();
      }
    });
  }
});
