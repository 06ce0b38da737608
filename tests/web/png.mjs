// PNG files as pages of 0xRRGGBB pixels, enough for the pages the capture harness writes (8-bit
// RGB or RGBA, not interlaced) and for writing pages that differ, to show a failure.
import zlib from "node:zlib";

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

// Undoes the per-row filters of PNG (none, sub, up, average, Paeth) in place.
function unfilter(data, width, height, bytesPerPixel) {
  const stride = width * bytesPerPixel;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= bytesPerPixel ? out[y * stride + x - bytesPerPixel] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= bytesPerPixel ? out[(y - 1) * stride + x - bytesPerPixel] : 0;
      let predictor = 0;
      if (filter === 1) {
        predictor = left;
      } else if (filter === 2) {
        predictor = up;
      } else if (filter === 3) {
        predictor = (left + up) >> 1;
      } else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else if (filter !== 0) {
        throw new Error(`unknown PNG filter ${filter} in row ${y}`);
      }
      out[y * stride + x] = (row[x] + predictor) & 0xff;
    }
  }
  return out;
}

// { width, height, rgb: Uint32Array of 0xRRGGBB } from a PNG file's bytes.
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) {
    throw new Error("not a PNG file");
  }
  let offset = 8;
  let header = null;
  const compressed = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString("latin1", offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colourType: body[9],
        interlace: body[12],
      };
    } else if (type === "IDAT") {
      compressed.push(body);
    } else if (type === "IEND") {
      break;
    }
    offset += 12 + length;
  }
  if (!header || header.depth !== 8 || header.interlace !== 0 ||
      (header.colourType !== 2 && header.colourType !== 6)) {
    throw new Error("only 8-bit RGB or RGBA PNG files without interlacing are read here");
  }
  const bytesPerPixel = header.colourType === 2 ? 3 : 4;
  const raw = unfilter(zlib.inflateSync(Buffer.concat(compressed)), header.width, header.height,
                       bytesPerPixel);
  const rgb = new Uint32Array(header.width * header.height);
  for (let i = 0; i < rgb.length; i++) {
    const p = i * bytesPerPixel;
    rgb[i] = (raw[p] << 16) | (raw[p + 1] << 8) | raw[p + 2];
  }
  return { width: header.width, height: header.height, rgb };
}

const CRC_TABLE = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});

function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) {
    c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// The bytes of an 8-bit RGB PNG file of a page as decodePng returns it.
export function encodePng(page) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(page.width, 0);
  header.writeUInt32BE(page.height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((page.width * 3 + 1) * page.height);
  for (let y = 0; y < page.height; y++) {
    for (let x = 0; x < page.width; x++) {
      const value = page.rgb[y * page.width + x];
      const p = y * (page.width * 3 + 1) + 1 + x * 3;
      raw[p] = value >> 16;
      raw[p + 1] = (value >> 8) & 0xff;
      raw[p + 2] = value & 0xff;
    }
  }
  return Buffer.concat([SIGNATURE, chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(raw)),
                        chunk("IEND", Buffer.alloc(0))]);
}
