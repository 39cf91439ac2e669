// Makes the index's pictures: each program run on the headless back end of a native
// build with its picture script (programs.js), its last screen dumped. A graphics dump
// is a PNG already; a text dump is drawn here, 8 x 16 pixels a cell in the PC's sixteen
// colours, with the glyphs of GNU Unifont (Debian's unifont package).
// Usage: node web/make-pictures.mjs <native bin folder> <site folder> [unifont.hex]
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';
import { programs } from './programs.js';

const kPalette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const kColumns = 80;
const kRows = 25;
const kPngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The glyphs of the code points wanted: 16 rows of 8 pixels each, from a .hex font,
// whose wide (16-pixel) glyphs are narrowed by joining each pair of columns.
export function readGlyphs(hexFont, wanted) {
  const glyphs = new Map();
  for (const line of readFileSync(hexFont, 'latin1').split('\n')) {
    const colon = line.indexOf(':');
    const code = parseInt(line.slice(0, colon), 16);
    if (!wanted.has(code)) continue;
    const hex = line.slice(colon + 1).trim();
    const wide = hex.length === 64;
    const rows = [];
    for (let row = 0; row < 16; ++row) {
      const bits = parseInt(hex.slice(row * (wide ? 4 : 2), (row + 1) * (wide ? 4 : 2)), 16);
      let narrow = bits;
      if (wide) {
        narrow = 0;
        for (let x = 0; x < 8; ++x) if (bits & (0b11 << (14 - 2 * x))) narrow |= 0x80 >> x;
      }
      rows.push(narrow);
    }
    glyphs.set(code, rows);
  }
  return glyphs;
}

// The screen's cells of { code, attribute }: the characters of rows (blanks past a row's
// end), each with attributeAt(row, column).
function screenCells(rows, attributeAt) {
  return Array.from({ length: kRows }, (_, row) => {
    const characters = [...(rows[row] || '')];
    return Array.from({ length: kColumns }, (__, column) => ({
      code: (characters[column] || ' ').codePointAt(0),
      attribute: attributeAt(row, column),
    }));
  });
}

// A text dump (25 lines of characters, an empty line, 25 lines of attribute bytes in
// hexadecimal) as cells.
export function parseTextDump(text) {
  const lines = text.split('\n');
  return screenCells(lines, (row, column) => parseInt(lines[kRows + 1 + row].slice(2 * column, 2 * column + 2), 16));
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The cells drawn as a 640 x 400 PNG of four-bit palette indexes; background colours
// 8 to 15 are bright, as the screen shows them.
export function drawTextScreen(cells, glyphs) {
  const width = kColumns * 8;
  const height = kRows * 16;
  const stride = 1 + width / 2;
  const pixels = Buffer.alloc(stride * height);
  const fallback = glyphs.get(0x3f) || new Array(16).fill(0);
  cells.forEach((row, r) =>
    row.forEach(({ code, attribute }, c) => {
      const glyph = glyphs.get(code) || (code === 0x20 ? new Array(16).fill(0) : fallback);
      for (let y = 0; y < 16; ++y)
        for (let x = 0; x < 8; ++x) {
          const colour = glyph[y] & (0x80 >> x) ? attribute & 0x0f : attribute >> 4;
          const at = (r * 16 + y) * stride + 1 + ((c * 8 + x) >> 1);
          pixels[at] |= x & 1 ? colour : colour << 4;
        }
    }),
  );
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([4, 3, 0, 0, 0], 8); // four bits a pixel, palette colour
  const palette = Buffer.from(kPalette.flatMap((rgb) => [rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff]));
  return Buffer.concat([kPngSignature, chunk('IHDR', header), chunk('PLTE', palette),
    chunk('IDAT', deflateSync(pixels, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Runs one program headless with its picture script; the dump's path.
function runHeadless(bin, program, folder, sample) {
  const script = join(folder, `${program.name}.txt`);
  const dump = join(folder, `${program.name}.dump`);
  writeFileSync(script, `${(program.picture || []).join('\n')}\nidle 2\n`);
  const env = { ...process.env, VPC_DISPLAY: 'headless', VPC_INPUT: script, VPC_DUMP: dump, LANG: 'C.UTF-8' };
  try {
    execFileSync(join(bin, program.name), program.file ? [sample] : [], { env, stdio: ['ignore', 'ignore', 'pipe'],
      timeout: 20000 });
  } catch (error) {
    if (error.status !== 3) throw new Error(`${program.name} ended with ${error.status ?? error.signal}: ${error.stderr}`);
  }
  return dump;
}

// A console program's dialogue as a terminal shows it: its output, each answer typed
// once the program has asked (its output gone quiet), echoed as a terminal echoes it.
function converse(bin, program) {
  return new Promise((resolve, reject) => {
    const child = spawn(join(bin, program.name), [], { stdio: ['pipe', 'pipe', 'ignore'] });
    const answers = [...program.answers];
    let transcript = '';
    let quiet = null;
    child.stdout.on('data', (data) => {
      transcript += data.toString('utf8');
      clearTimeout(quiet);
      quiet = setTimeout(() => {
        if (!answers.length) return;
        const answer = answers.shift();
        transcript += `${answer}\n`;
        child.stdin.write(`${answer}\n`);
      }, 100);
    });
    const timeout = setTimeout(() => child.kill(), 20000);
    child.on('error', reject);
    child.on('close', () => {
      clearTimeout(timeout);
      clearTimeout(quiet);
      resolve(transcript);
    });
  });
}

// Lines of text as the console draws them: light grey on black, 80 columns, the last 25 rows.
function consoleCells(text) {
  const lines = text.replace(/\r/g, '').split('\n').flatMap((line) => line.match(/.{1,80}/gu) || ['']).slice(-kRows);
  return screenCells(lines, () => 0x07);
}

async function main() {
  const [bin, site, hexFont = '/usr/share/unifont/unifont.hex'] = process.argv.slice(2);
  const sample = join(dirname(fileURLToPath(import.meta.url)), '..', 'README.md');
  const folder = mkdtempSync(join(tmpdir(), 'pcsuite-pictures-'));
  mkdirSync(join(site, 'pictures'), { recursive: true });
  try {
    const texts = new Map();
    for (const program of programs) {
      const target = join(site, 'pictures', `${program.name}.png`);
      if (program.answers) {
        texts.set(target, consoleCells(await converse(bin, program)));
        continue;
      }
      const dump = runHeadless(bin, program, folder, sample);
      const bytes = readFileSync(dump);
      if (bytes.subarray(0, 8).equals(kPngSignature)) copyFileSync(dump, target);
      else texts.set(target, parseTextDump(bytes.toString('utf8')));
    }
    const wanted = new Set([0x3f, ...[...texts.values()].flat(2).map((cell) => cell.code)]);
    const glyphs = readGlyphs(hexFont, wanted);
    for (const [target, cells] of texts) writeFileSync(target, drawTextScreen(cells, glyphs));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main();
