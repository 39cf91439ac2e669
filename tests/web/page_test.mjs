// The page around the programs: the keyboard after a program's end, phones and touch,
// sizes and resizes, the page's own keys, loading and its failures, the end's picture,
// what a screen reader gets, and an idle page that sets no timer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  cellPoint, colourBounds, endedStatus, openProgram, pixelPoint, pressAltX, repoRoot, rowsWhen, siteSession,
  terminalText, waitUntil,
} from './browser.mjs';

const site = join(repoRoot, 'build', 'web');
const session = siteSession(site);

async function open(name, viewport = { width: 1280, height: 800 }) {
  const page = await session.browser.newPage();
  await page.setViewport(viewport);
  await openProgram(page, session.origin, name);
  return page;
}

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
const screenBox = (page) =>
  page.evaluate(() => {
    const box = document.querySelector('#screen canvas, #screen .xterm-screen').getBoundingClientRect();
    return { width: box.width, height: box.height, right: box.right, bottom: box.bottom };
  });

test('after a graphics program ends the keyboard is the page\'s: Enter runs it again, Tab moves on', async () => {
  const page = await open('gmenus');
  await page.click('#screen canvas');
  await pressAltX(page);
  assert.equal(await endedStatus(page), 'gmenus ended with exit status 0.');
  assert.equal(await focusedId(page), 'again');
  await page.keyboard.press('Enter');
  assert.ok(await waitUntil(() => page.evaluate(() => window.pcsuite.state === 'running')), 'Enter ran it again');
  await pressAltX(page);
  await endedStatus(page);
  await page.keyboard.press('Tab');
  assert.notEqual(await focusedId(page), 'again', 'Tab moved the focus on');
  await page.close();
});

test('opened from a file, the pages say to serve the folder over http', async () => {
  const page = await session.browser.newPage();
  await page.goto(`${pathToFileURL(join(site, 'run.html'))}#menubar`);
  assert.match(await page.$eval('#status', (p) => p.textContent), /serve this folder over http, e\.g\. with python3 -m http\.server/);
  await page.goto(pathToFileURL(join(site, 'index.html')).href);
  assert.equal(await page.$eval('#served', (p) => p.hidden), false);
  assert.equal((await page.$$('#programs a')).length, 20, 'the index lists the programs without a script');
  await page.close();
});

const phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

async function tapKey(page, key) {
  const button = await page.$(`#keys button[data-key="${key}"]`);
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test('a phone: the screen fills the width, the row of PC keys and a tap drive menubar', async () => {
  const page = await open('menubar', phone);
  assert.equal(await page.evaluate(() => document.documentElement.clientWidth), 390, 'laid out at the device width');
  const box = await screenBox(page);
  assert.ok(box.width > 330 && box.right <= 390, `the screen is ${box.width} px wide`);
  assert.equal(await page.$eval('#keys', (k) => k.hidden), false, 'the keys show on a touch screen');
  await rowsWhen(page, 'the menu bar', (rows) => rows[0].startsWith('File   Edit   View'));
  await tapKey(page, 'Tab');
  await tapKey(page, 'Tab');
  await rowsWhen(page, 'the File pull-down', (rows) => rows[2].includes('New') && rows[3].includes('Open'));
  const edit = await cellPoint(page, 8, 0);
  await page.touchscreen.tap(edit.x, edit.y);
  await rowsWhen(page, 'the Edit pull-down after a tap', (rows) => rows[2].includes('Cut'));
  // Alt latched on the row, then x from the device's keyboard: Alt-X.
  await tapKey(page, 'alt');
  assert.equal(await page.$eval('#keys [data-key="alt"]', (b) => b.getAttribute('aria-pressed')), 'true');
  await page.evaluate(() => window.pcsuite.term.focus());
  await page.keyboard.sendCharacter('x');
  assert.equal(await endedStatus(page), 'menubar ended with exit status 0.');
  await page.close();
});

const rectangle = (page) => colourBounds(page, 86, 100, 350, 216, 0x000000);

test('a phone on its side: gscroll uses the height, its arrows come from the row, a drag moves the thumb', async () => {
  const page = await open('gscroll', { ...phone, width: 844, height: 390 });
  const box = await screenBox(page);
  assert.ok(box.height > 250 && box.bottom <= 390, `the canvas is ${box.height} px high`);
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '152,129 284,187'), await rectangle(page));
  // As with the keyboard, the first Right only starts the view's keyboard scrolling.
  await tapKey(page, 'ArrowRight');
  await tapKey(page, 'ArrowRight');
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '151,129 285,187'), await rectangle(page));
  // The horizontal thumb dragged by touch to the start: the narrowest rectangle.
  const thumb = await pixelPoint(page, 224, 232);
  const start = await pixelPoint(page, 90, 232);
  await page.touchscreen.touchStart(thumb.x, thumb.y);
  await page.touchscreen.touchMove(start.x, start.y);
  await page.touchscreen.touchEnd();
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '218,129 218,187'), await rectangle(page));
  // Turned upright, the canvas takes the width.
  await page.setViewport(phone);
  assert.ok(await waitUntil(async () => (await screenBox(page)).width > 330), JSON.stringify(await screenBox(page)));
  await page.close();
});

test('the screen follows the window: larger at 1920 x 1200, refitted on a resize, crisp canvas steps', async () => {
  const page = await open('menubar', { width: 1920, height: 1200 });
  const large = await screenBox(page);
  assert.ok(large.width > 1500 && large.right <= 1920 && large.bottom <= 1200, JSON.stringify(large));
  await page.setViewport({ width: 700, height: 600 });
  assert.ok(await waitUntil(async () => (await screenBox(page)).right <= 700), JSON.stringify(await screenBox(page)));
  const small = await screenBox(page);
  assert.ok(small.width > 560 && small.bottom <= 600, JSON.stringify(small));
  await page.close();
  const graphics = await open('gscroll', { width: 1920, height: 1200 });
  assert.deepEqual(await screenBox(graphics).then((b) => [b.width, b.height]), [1280, 960], 'a whole step of 2');
  await graphics.close();
});

test('the page\'s keys: Ctrl-C interrupts with status 130, Ctrl-] leaves the screen, the browser\'s keys pass', async () => {
  const page = await open('triprate');
  await rowsWhen(page, 'the first question', (rows) => rows[0] === 'Are you an executive (y/n)');
  const passed = await page.evaluate(() => {
    const event = new KeyboardEvent('keydown', { key: 'F5', code: 'F5', bubbles: true, cancelable: true });
    document.activeElement.dispatchEvent(event);
    return !event.defaultPrevented;
  });
  assert.ok(passed, 'F5 stays the browser\'s');
  await page.keyboard.down('Control');
  await page.keyboard.press('BracketRight');
  await page.keyboard.up('Control');
  assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'TEXTAREA', 'the focus left the terminal');
  await page.evaluate(() => window.pcsuite.term.focus());
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  assert.equal(await endedStatus(page), 'triprate ended with exit status 130: interrupted (Ctrl-C).');
  await page.close();
  const graphics = await open('gbuttons');
  await graphics.click('#screen canvas');
  await graphics.keyboard.down('Control');
  await graphics.keyboard.press('Backslash');
  await graphics.keyboard.up('Control');
  assert.equal(await endedStatus(graphics), 'gbuttons ended with exit status 131: quit (Ctrl-\\).');
  await graphics.close();
});

test('loading: progress at a slow 50 KiB/s, a missing module says so and loads on retry', async () => {
  const page = await session.browser.newPage();
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 50 * 1024,
    uploadThroughput: 50 * 1024 });
  await page.goto(`${session.origin}/run.html#windows`);
  const seen = new Set();
  await waitUntil(async () => {
    const { state, value } = await page.evaluate(() => ({ state: window.pcsuite.state,
      value: document.getElementById('progress').value }));
    seen.add(value);
    return state === 'running';
  }, 15000);
  assert.ok([...seen].some((v) => v > 10 && v < 90), `progress seen: ${[...seen].join(' ')}`);
  await page.close();

  const missing = await session.browser.newPage();
  await missing.setRequestInterception(true);
  let refuse = true;
  missing.on('request', (request) =>
    refuse && request.url().endsWith('gscroll.wasm') ? request.respond({ status: 404, body: '' }) : request.continue());
  await missing.goto(`${session.origin}/run.html#gscroll`);
  assert.ok(await waitUntil(() => missing.evaluate(() => window.pcsuite.state === 'failed')), 'the load failed');
  assert.match(await missing.$eval('#status', (p) => p.textContent), /gscroll\.wasm is missing on the server \(404/);
  assert.equal(await missing.$eval('#again', (b) => b.hidden), true, 'no "Run again" that cannot succeed');
  refuse = false;
  await missing.click('#retry');
  assert.ok(await waitUntil(() => missing.evaluate(() => window.pcsuite.state === 'running')), 'the retry loaded it');
  await missing.close();

  const old = await session.browser.newPage();
  await old.evaluateOnNewDocument(() => delete window.WebAssembly);
  await old.goto(`${session.origin}/run.html#windows`);
  assert.match(await old.$eval('#status', (p) => p.textContent), /cannot run WebAssembly/);
  assert.equal(await old.$eval('#retry', (b) => b.hidden), true);
  await old.close();
});

test('the end of a text program: the last picture stays in place on the PC\'s black, no pointer cell before a move', async () => {
  const failed = [];
  const page = await session.browser.newPage();
  page.on('response', (response) => response.status() >= 400 && failed.push(response.url()));
  await openProgram(page, session.origin, 'menubar');
  await rowsWhen(page, 'the menu bar', (rows) => rows[0].startsWith('File   Edit   View'));
  const cell = (x, y) => page.evaluate((c, r) => {
    const at = window.pcsuite.term.buffer.active.getLine(r).getCell(c);
    return [at.getFgColor(), at.getBgColor()];
  }, x, y);
  assert.deepEqual(await cell(0, 0), await cell(1, 0), 'the top-left cell is not inverted by a pointer');
  const bar = await cellPoint(page, 30, 0);
  await page.mouse.move(bar.x, bar.y);
  assert.ok(await waitUntil(async () => (await cell(30, 0))[1] !== (await cell(29, 0))[1]), 'the pointer cell shows');
  const before = await terminalText(page);
  await pressAltX(page);
  await endedStatus(page);
  const rows = await terminalText(page);
  assert.equal(rows[0], before[0], 'the menu bar is still on the first row');
  assert.equal(rows.length, 25);
  assert.equal(await page.evaluate(() => window.pcsuite.term.buffer.active.baseY), 0, 'nothing scrolled');
  const backgrounds = await page.evaluate(() =>
    ['#screen', '#screen .xterm-viewport'].map((s) => getComputedStyle(document.querySelector(s)).backgroundColor));
  assert.deepEqual(backgrounds, ['rgb(0, 0, 0)', 'rgb(0, 0, 0)']);
  // The bar's cyan and the desktop's red as the window back end's palette has them.
  let shown = [];
  const drawn = await waitUntil(async () => {
    shown = await page.evaluate(() => [...new Set([...document.querySelectorAll('.xterm-rows span')]
      .flatMap((span) => [getComputedStyle(span).backgroundColor, getComputedStyle(span).color]))]);
    return ['rgb(0, 170, 170)', 'rgb(170, 0, 0)'].every((colour) => shown.includes(colour));
  });
  assert.ok(drawn, `the colours drawn: ${shown}`);
  assert.deepEqual(failed, [], 'no request failed (the favicon is there)');
  await page.close();
});

test('screen readers: the switch turns on the terminal\'s mode, the canvas and the controls are named', async () => {
  const page = await open('msgbox');
  await page.click('#reader');
  assert.ok(await waitUntil(() => page.evaluate(() =>
    document.querySelector('.xterm-accessibility-tree')?.textContent.includes('OK'))), 'the rows reach the reader');
  const unnamed = (node) => [
    ...(['button', 'checkbox', 'textbox'].includes(node.role) && !node.name ? [node.role] : []),
    ...(node.children || []).flatMap(unnamed)];
  assert.deepEqual(unnamed(await page.accessibility.snapshot({ interestingOnly: false })), []);
  await page.close();
  const graphics = await open('gcursors');
  const canvas = await graphics.$eval('#screen canvas', (c) => [c.getAttribute('role'), c.getAttribute('aria-label')]);
  assert.equal(canvas[0], 'application');
  assert.match(canvas[1], /gcursors.*graphics screen/);
  await graphics.close();
});

test('a first visit fetches the module and the emulator once each; a graphics page no terminal emulator', async () => {
  for (const [name, large] of [['gscroll', ['gscroll.wasm']], ['windows', ['windows.wasm', 'xterm.css', 'xterm.module.js']]]) {
    const context = await session.browser.createBrowserContext(); // an empty cache
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (request) => fetched.push(request.url()));
    page.on('response', (response) => response.fromCache() && fetched.splice(fetched.indexOf(response.url()), 1));
    await openProgram(page, session.origin, name);
    await page.waitForNetworkIdle({ idleTime: 300 });
    const files = fetched.map((url) => url.split('/').pop()).filter((file) => /\.wasm$|xterm/.test(file));
    assert.deepEqual(files.sort(), large, `${name}: what came over the network`);
    await context.close();
  }
});

// The page's timers and wake-ups of the program over 5 s with the page left alone; for
// a terminal, also its rows at the end.
async function idleCounts(page) {
  await new Promise((resolve) => setTimeout(resolve, 500));
  const counts = () => page.evaluate(() => [window.pcsuite.timers, window.pcsuite.wakeUps]);
  const before = await counts();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  return (await counts()).map((value, i) => value - before[i]);
}

test('idle: a waiting program gets no timer and no wake-up; msgbutton\'s hover counter keeps counting', async () => {
  const names = ['windows', 'browse', 'gscroll', 'msgbutton'];
  const pages = await Promise.all(names.map((name) => open(name)));
  const counts = await Promise.all(pages.map(idleCounts));
  names.forEach((name, i) => assert.deepEqual(counts[i], [0, 0], `${name}: timers and wake-ups over 5 s`));
  await Promise.all(pages.map((page) => page.close()));
  const page = await open('msgbutton');
  const counter = await cellPoint(page, 25, 14);
  await page.mouse.move(counter.x, counter.y);
  const count = async () => Number((await terminalText(page))[14].slice(24, 30).trim()) || 0;
  assert.ok(await waitUntil(async () => (await count()) > 0), 'the counter counts under the pointer');
  const [timers] = await idleCounts(page);
  assert.ok(timers > 5, `the counter's polls set ${timers} timers in 5 s`);
  const counted = await count();
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.ok((await count()) > counted, 'it counts on');
  await page.close();
});
