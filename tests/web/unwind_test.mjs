// The programs driven through their paths (menus, dialogs, drags, window moves, the
// viewers' keys) on modules built to trap where a wait unwinds the stack through a
// function its instrumentation left out (scripts/web-test builds them): any such trap
// stops the program with a fault, which this test reports.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { cellPoint, pixelPoint, siteSession, waitUntil } from './browser.mjs';

const site = process.env.PCSUITE_CHECKED_SITE;
const skip = !site || !existsSync(site) ? 'no checked build: scripts/web-test makes one (PCSUITE_CHECKED_SITE)' : false;
const session = siteSession(site, { skip });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function keys(page, names) {
  for (const name of names) {
    const [modifier, key] = name.includes('+') ? name.split('+') : [null, name];
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
    await sleep(40);
  }
}

// A press at from, moves to to, a release: cells in text programs, pixels in graphics ones.
async function drag(page, point, from, to) {
  const [a, b] = [await point(page, ...from), await point(page, ...to)];
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 5 });
  await page.mouse.up();
  await sleep(100);
}

async function clicks(page, point, places) {
  for (const place of places) {
    const at = await point(page, ...place);
    await page.mouse.click(at.x, at.y);
    await sleep(100);
  }
}

const kPaths = {
  menubar: async (p) => {
    await keys(p, ['Tab', 'Tab', 'ArrowDown', 'ArrowDown', 'Enter', 'Escape', 'ArrowRight', 'ArrowRight', 'Escape']);
    await clicks(p, cellPoint, [[8, 0], [15, 0], [40, 12]]);
  },
  movewin: async (p) => {
    await drag(p, cellPoint, [12, 3], [30, 10]);
    await keys(p, ['Shift+ArrowRight', 'Shift+ArrowDown']);
    await drag(p, cellPoint, [50, 15], [60, 20]);
  },
  windows: async (p) => {
    await clicks(p, cellPoint, [[40, 12]]);
    await drag(p, cellPoint, [10, 2], [20, 5]);
    await keys(p, ['Tab', 'Tab', 'Shift+ArrowLeft', 'Escape']);
  },
  options: (p) => keys(p, ['Tab', ' ', 'Tab', ' ', 'Tab', 'Enter']),
  msgbox: (p) => keys(p, ['Enter', 'Tab', 'Enter']),
  filemenu: (p) => keys(p, ['ArrowDown', 'ArrowDown', 'Enter', 'Escape', 'ArrowUp', 'Enter']),
  textwin: (p) => keys(p, ['Shift+ArrowLeft', 'Shift+ArrowLeft', 'Enter', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']),
  mousetest: async (p) => {
    await clicks(p, cellPoint, [[10, 10]]);
    await drag(p, cellPoint, [5, 5], [20, 20]);
  },
  flipview: (p) => keys(p, ['F1', 'PageDown', 'F1', 'End', 'Home']),
  twowins: (p) => keys(p, ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter']),
  gmenus: async (p) => {
    await clicks(p, pixelPoint, [[20, 20], [60, 20]]);
    await keys(p, ['Escape', 'Alt+KeyF', 'ArrowDown', 'Escape']);
    await drag(p, pixelPoint, [100, 5], [200, 100]);
  },
  gbuttons: async (p) => {
    await clicks(p, pixelPoint, [[20, 20], [60, 20], [300, 200], [400, 300], [120, 30]]);
    await drag(p, pixelPoint, [310, 210], [500, 400]);
  },
};

test('no wait unwinds through code left out of the instrumentation, on the programs\' paths', { skip }, async () => {
  const faults = [];
  for (const [name, path] of Object.entries(kPaths)) {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${session.origin}/run.html#${name}`);
    const started = await waitUntil(() => page.evaluate(() => window.pcsuite?.state !== 'loading'), 10000);
    if (started && (await page.evaluate(() => window.pcsuite.state)) === 'running') await path(page);
    await sleep(200);
    const status = await page.$eval('#status', (p) => p.textContent);
    if (/stopped|could not/.test(status) || errors.length) faults.push(`${name}: ${status} ${errors.join('; ')}`);
    await page.close();
  }
  assert.deepEqual(faults, []);
});
