// The site's figures in Chromium (after scripts/web-build), each beside a plain xterm.js
// page of the benchmark's own (the emulator opened at 80 x 25, a screen written, focused)
// served in the same run:
//   - bytes: the gzip bytes of everything a page fetches, and the whole site's size;
//   - start: from navigation to the first screen handed to the terminal or canvas and the
//     program's first wait (interactive ms), median of several loads;
//   - key: from a key's arrival in the page to the updated screen, for programs with a
//     repeatable key;
//   - idle: the page's renderer CPU over 10 s left alone, and its timers and wake-ups.
// Usage: node bench/web/webbench.mjs [program...]
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openProgram, rendererCpuSeconds, repoRoot, serve } from '../../tests/web/browser.mjs';

const site = join(repoRoot, 'build', 'web');
const kStarts = 9;
const kKeys = 40;
const kIdleSeconds = 10;

const kPlainPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>xterm.js</title>
<link rel="stylesheet" href="vendor/xterm/xterm.css"></head>
<body><div id="terminal"></div>
<script type="module">
import { Terminal } from './vendor/xterm/xterm.module.js';
const term = new Terminal({ cols: 80, rows: 25, scrollback: 0 });
term.open(document.getElementById('terminal'));
term.write('\\x1b[44;37m' + ' '.repeat(80 * 25) + '\\x1b[H  a plain xterm.js page');
term.focus();
window.plainReadyMs = performance.now();
</script></body></html>`;

// Keys that change the screen each time and leave the program where it was after two.
const kKeySteps = {
  menubar: { setup: ['Tab', 'Tab'], keys: ['ArrowDown', 'ArrowUp'] },
  browse: { setup: [], keys: ['PageDown', 'PageUp'] },
  windows: { setup: [], keys: ['Tab', 'Tab'] },
  gscroll: { setup: ['ArrowRight'], keys: ['ArrowRight', 'ArrowLeft'] },
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const highest = (values) => Math.max(...values);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens url in a fresh page; resolves to { page, bytes } once ready() holds, bytes being
// the gzip size of every response the page got over the network (not from a blob or the
// browser's cache).
async function load(browser, url, ready, context = browser) {
  const page = await context.newPage();
  const bodies = [];
  page.on('response', (response) => {
    if (response.url().startsWith('http') && !response.fromCache() && response.status() !== 304) bodies.push(response.buffer().catch(() => Buffer.alloc(0)));
  });
  await page.goto(url);
  await page.waitForFunction(ready, { timeout: 20000 });
  await sleep(300);
  const bytes = (await Promise.all(bodies)).reduce((sum, body) => sum + gzipSync(body, { level: 9 }).length, 0);
  return { page, bytes };
}

const programReady = () => window.pcsuite?.interactiveMs !== undefined;
const plainReady = () => window.plainReadyMs !== undefined;

// Median start times of the program's page and the plain page, loaded in turn so that
// both see the same load on the machine.
async function startMs(browser, url, plainUrl) {
  const times = [[], []];
  for (let i = 0; i < kStarts; ++i) {
    for (const [k, [where, ready, read]] of [[url, programReady, () => window.pcsuite.interactiveMs],
      [plainUrl, plainReady, () => window.plainReadyMs]].entries()) {
      const { page } = await load(browser, where, ready);
      times[k].push(await page.evaluate(read));
      await page.close();
    }
  }
  return times.map(median);
}

// Arms the page to time the next key: from its arrival to the screen's next update.
function armKeyTimer(page) {
  return page.evaluate(() => {
    const p = window.pcsuite;
    window.keyTimes = [];
    let arrived = null;
    addEventListener('keydown', () => { arrived = performance.now(); }, { capture: true });
    const done = () => {
      if (arrived === null) return;
      window.keyTimes.push(performance.now() - arrived);
      arrived = null;
    };
    if (p.term) {
      p.term.onRender(done);
    } else {
      const paint = p.port.paint;
      p.port.paint = (...args) => { paint(...args); done(); };
    }
  });
}

async function keyMs(browser, origin, name) {
  const steps = kKeySteps[name];
  const page = await browser.newPage();
  await openProgram(page, origin, name);
  await page.waitForFunction(programReady);
  for (const key of steps.setup) await page.keyboard.press(key);
  await sleep(300);
  await armKeyTimer(page);
  for (let i = 0; i < kKeys; ++i) {
    const before = await page.evaluate(() => window.keyTimes.length);
    await page.keyboard.press(steps.keys[i % steps.keys.length]);
    await page.waitForFunction((n) => window.keyTimes.length > n, { timeout: 2000 }, before).catch(() => {});
  }
  const times = await page.evaluate(() => window.keyTimes);
  await page.close();
  return times;
}

// Renderer CPU (% of a core) over kIdleSeconds with the page left alone, and for a
// program's page its timers and wake-ups in that time.
async function idle(browser, url, ready) {
  const { page } = await load(browser, url, ready);
  await sleep(1000);
  const pid = browser.process().pid;
  const counts = () => page.evaluate(() => (window.pcsuite ? [window.pcsuite.timers, window.pcsuite.wakeUps] : [0, 0]));
  const before = [rendererCpuSeconds(pid), ...(await counts())];
  await sleep(kIdleSeconds * 1000);
  const after = [rendererCpuSeconds(pid), ...(await counts())];
  await page.close();
  return { cpu: ((after[0] - before[0]) * 100) / kIdleSeconds, timers: after[1] - before[1], wakeUps: after[2] - before[2] };
}

function siteBytes(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true }))
    total += entry.isDirectory() ? siteBytes(join(dir, entry.name)) : statSync(join(dir, entry.name)).size;
  return total;
}

const programs = process.argv.slice(2).length
  ? process.argv.slice(2)
  : ['windows', 'menubar', 'browse', 'msgbutton', 'trips', 'gscroll', 'gmenus'];
const server = await serve(site, { '/plain.html': kPlainPage });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();

const plainUrl = `${origin}/plain.html`;
// Bytes as a first visit fetches them: in a context of its own, with an empty cache.
async function firstVisitBytes(url, ready) {
  const context = await browser.createBrowserContext();
  const { bytes } = await load(browser, url, ready, context);
  await context.close();
  return bytes;
}

const plainBytes = await firstVisitBytes(plainUrl, plainReady);
console.log(`plain xterm.js page: ${(plainBytes / 1024).toFixed(1)} KiB gzip\n`);
console.log('| program | gzip KiB | x plain | interactive ms (plain) | x plain | idle CPU % (plain) | x plain | timers, wake-ups in 10 s | key to screen ms, median | highest |');
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const name of programs) {
  const url = `${origin}/run.html#${name}`;
  const bytes = await firstVisitBytes(url, programReady);
  const [start, plainStart] = await startMs(browser, url, plainUrl);
  const rest = await idle(browser, url, programReady);
  const plainIdle = await idle(browser, plainUrl, plainReady);
  const keys = kKeySteps[name] ? await keyMs(browser, origin, name) : [];
  const keyText = keys.length ? `${median(keys).toFixed(1)} | ${highest(keys).toFixed(1)}` : '- | -';
  const line = `| ${name} | ${(bytes / 1024).toFixed(1)} | ${(bytes / plainBytes).toFixed(2)} | ${start.toFixed(0)} (${plainStart.toFixed(0)}) | ` +
    `${(start / plainStart).toFixed(2)} | ${rest.cpu.toFixed(2)} (${plainIdle.cpu.toFixed(2)}) | ${(rest.cpu / Math.max(plainIdle.cpu, 0.01)).toFixed(1)} | ` +
    `${rest.timers}, ${rest.wakeUps} | ${keyText} |`;
  console.log(line);
}
console.log(`\nsite: ${(siteBytes(site) / 1e6).toFixed(2)} MB in build/web`);
await browser.close();
server.close();
