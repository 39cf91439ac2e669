// The site in a real browser: a static server over build/web on a free loopback port,
// and Debian's chromium (or $CHROMIUM) driven by puppeteer-core. Nothing downloads a browser.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

// puppeteer-core is installed with the site's other npm packages, in web/node_modules.
export const repoRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const puppeteer = createRequire(join(repoRoot, 'web', 'package.json'))('puppeteer-core');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.md': 'text/plain', '.svg': 'image/svg+xml', '.png': 'image/png' };

// A static server over root, as python3 -m http.server serves it (sizes and modification
// times, so that the browser may cache); pages maps more paths to their HTML (a
// benchmark's own pages).
export function serve(root, pages = {}) {
  const started = new Date().toUTCString();
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const file = join(root, path === '/' ? 'index.html' : path);
      const own = pages[path] !== undefined;
      const modified = own ? started : (await stat(file)).mtime.toUTCString();
      if (request.headers['if-modified-since'] === modified) {
        response.writeHead(304);
        response.end();
        return;
      }
      const body = own ? Buffer.from(pages[path]) : await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
        'Content-Length': body.length, 'Last-Modified': modified });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The site served and a browser open for the tests of one file: the fields are set
// before its first test and closed after its last; nothing starts when skip is set.
export function siteSession(root, { skip = false } = {}) {
  const session = { server: null, browser: null, origin: '' };
  before(async () => {
    if (skip) return;
    session.server = await serve(root);
    session.origin = `http://127.0.0.1:${session.server.address().port}`;
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}

export async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!existsSync(executablePath))
    throw new Error(`no browser at ${executablePath}: install Debian's chromium (scripts/install-deps web) or set CHROMIUM`);
  const profile = mkdtempSync(join(tmpdir(), 'pcsuite-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root inside its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath, args, headless: true, timeout: 30000 });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw new Error(`the browser ${executablePath} did not start: ${error.message}`);
  }
  browser.on('disconnected', () => setTimeout(() => rmSync(profile, { recursive: true, force: true, maxRetries: 5 }), 200));
  return browser;
}

// The terminal's rows as text, trailing blanks dropped.
export function terminalText(page) {
  return page.evaluate(() => {
    const buffer = window.pcsuite.term.buffer.active;
    const rows = [];
    for (let y = 0; y < window.pcsuite.term.rows; ++y) rows.push(buffer.getLine(y).translateToString(true).trimEnd());
    return rows;
  });
}

// The terminal's rows once check(rows) holds; fails with the rows shown otherwise.
export async function rowsWhen(page, what, check) {
  let rows = [];
  const found = await waitUntil(async () => check((rows = await terminalText(page))));
  assert.ok(found, `${what}; the terminal shows:\n${rows.join('\n')}`);
  return rows;
}

export async function openProgram(page, origin, name) {
  await page.goto(`${origin}/run.html#${name}`);
  await page.waitForFunction(() => window.pcsuite && window.pcsuite.state === 'running', { timeout: 10000 });
}

// Polls until check() gives a truthy value (returned) or ms pass (then null).
export async function waitUntil(check, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) return null;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The page point at the middle of a terminal cell (column, row from 0).
export function cellPoint(page, column, row) {
  return page.evaluate(
    (c, r) => {
      const box = document.querySelector('#screen .xterm-screen').getBoundingClientRect();
      const term = window.pcsuite.term;
      return { x: box.left + ((c + 0.5) * box.width) / term.cols, y: box.top + ((r + 0.5) * box.height) / term.rows };
    },
    column,
    row,
  );
}

// The page point of a framebuffer pixel on the canvas.
export function pixelPoint(page, x, y) {
  return page.evaluate(
    (px, py) => {
      const box = document.querySelector('#screen canvas').getBoundingClientRect();
      return { x: box.left + ((px + 0.5) * box.width) / 640, y: box.top + ((py + 0.5) * box.height) / 480 };
    },
    x,
    y,
  );
}

// The bounding box "left,top right,bottom" of the pixels of one colour (0xRRGGBB) in a
// region of the canvas, or "none".
export function colourBounds(page, left, top, right, bottom, rgb) {
  return page.evaluate(
    (l, t, r, b, colour) => {
      const data = document.querySelector('#screen canvas').getContext('2d').getImageData(0, 0, 640, 480).data;
      let box = null;
      for (let y = t; y <= b; ++y)
        for (let x = l; x <= r; ++x) {
          const i = (y * 640 + x) * 4;
          if (((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) !== colour) continue;
          box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
        }
      return box ? `${box[0]},${box[1]} ${box[2]},${box[3]}` : 'none';
    },
    left, top, right, bottom, rgb,
  );
}

export async function pressAltX(page) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyX');
  await page.keyboard.up('Alt');
}

// The status line once the program has ended, or null after ms.
export function endedStatus(page, ms = 5000) {
  return waitUntil(() => page.evaluate(() => window.pcsuite.state === 'ended' && document.getElementById('status').textContent), ms);
}

// CPU seconds (user + system), from /proc, of the processes for which
// wanted(pid, commandLine) holds.
function cpuSeconds(wanted) {
  const ticks = 100;  // USER_HZ on Linux
  let total = 0;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (!wanted(Number(entry), readFileSync(`/proc/${entry}/cmdline`, 'utf8'))) continue;
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // the process ended meanwhile
    }
  }
  return total;
}

function isDescendant(pid, ancestor) {
  for (let p = pid; p > 1; ) {
    if (p === ancestor) return true;
    const stat = readFileSync(`/proc/${p}/stat`, 'utf8');
    p = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  }
  return false;
}

// The browser's renderers, the processes that run its pages: the browser's own process
// and its helpers idle alike whatever the page.
export function rendererCpuSeconds(browserPid) {
  return cpuSeconds((pid, command) => command.includes('--type=renderer') && isDescendant(pid, browserPid));
}
