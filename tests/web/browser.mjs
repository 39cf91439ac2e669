// The site in a real browser: a static server over build/web on a free loopback port,
// and Debian's chromium (or $CHROMIUM) driven by puppeteer-core. Nothing downloads a browser.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

// puppeteer-core is installed with the site's other npm packages, in web/node_modules.
export const repoRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const puppeteer = createRequire(join(repoRoot, 'web', 'package.json'))('puppeteer-core');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.md': 'text/plain' };

export function serve(root) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const body = await readFile(join(root, path === '/' ? 'index.html' : path));
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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
    for (let y = 0; y < window.pcsuite.term.rows; ++y) rows.push(buffer.getLine(y).translateToString(true));
    return rows;
  });
}

export async function openProgram(page, origin, name) {
  await page.goto(`${origin}/run.html#${name}`);
  await page.waitForFunction(() => window.pcsuite && window.pcsuite.state === 'running', { timeout: 10000 });
}
