// The site's figures in Chromium (after scripts/web-build): for each program the time
// from navigation to its first screen and first wait for input (interactive ms), and
// for the programs with a repeatable key the time from the key's arrival in the page
// to the updated screen: the terminal's next render, or the canvas painted. Then the
// size of the whole site, and the CPU an idle windows page costs over 10 s: its renderer,
// and the whole browser beside a static page's. Usage: node bench/web/webbench.mjs [program...]
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import {
  browserCpuSeconds, launchBrowser, openProgram, rendererCpuSeconds, repoRoot, serve,
} from '../../tests/web/browser.mjs';

const site = join(repoRoot, 'build', 'web');
const kStarts = 5;
const kKeys = 40;

// Keys that change the screen each time and leave the program where it was after two.
const kKeySteps = {
  menubar: { setup: ['Tab', 'Tab'], keys: ['ArrowDown', 'ArrowUp'] },
  browse: { setup: [], keys: ['PageDown', 'PageUp'] },
  windows: { setup: [], keys: ['Tab', 'Tab'] },
  gscroll: { setup: [], keys: ['ArrowRight', 'ArrowLeft'] },
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const highest = (values) => Math.max(...values);

async function interactiveMs(browser, origin, name) {
  const times = [];
  for (let i = 0; i < kStarts; ++i) {
    const page = await browser.newPage();
    await openProgram(page, origin, name);
    await page.waitForFunction(() => window.pcsuite.interactiveMs !== undefined);
    times.push(await page.evaluate(() => window.pcsuite.interactiveMs));
    await page.close();
  }
  return median(times);
}

// Arms the page to time the next key: from its arrival to the screen's next update.
function armKeyTimer(page) {
  return page.evaluate(() => {
    const p = window.pcsuite;
    window.keyTimes = window.keyTimes || [];
    if (window.keyTimerArmed) return;
    window.keyTimerArmed = true;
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
  await page.waitForFunction(() => window.pcsuite.interactiveMs !== undefined);
  for (const key of steps.setup) await page.keyboard.press(key);
  await new Promise((resolve) => setTimeout(resolve, 300));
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

// Percent of a core over 10 s with the page of url open and left alone.
async function idlePercent(browser, url, ready) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(ready);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const pid = browser.process().pid;
  const before = [rendererCpuSeconds(pid), browserCpuSeconds(pid)];
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = [rendererCpuSeconds(pid), browserCpuSeconds(pid)];
  await page.close();
  return after.map((value, i) => ((value - before[i]) * 10).toFixed(2));
}

function siteBytes(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true }))
    total += entry.isDirectory() ? siteBytes(join(dir, entry.name)) : statSync(join(dir, entry.name)).size;
  return total;
}

const programs = process.argv.slice(2).length
  ? process.argv.slice(2)
  : ['menubar', 'windows', 'browse', 'textwin', 'options', 'gscroll', 'gmenus'];
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();
console.log('| program | interactive ms | key to screen ms, median | highest | keys |');
console.log('|---------|----------------|--------------------------|---------|------|');
for (const name of programs) {
  const start = await interactiveMs(browser, origin, name);
  const keys = kKeySteps[name] ? await keyMs(browser, origin, name) : [];
  const keyText = keys.length ? `${median(keys).toFixed(1)} | ${highest(keys).toFixed(1)} | ${keys.length}` : '- | - | -';
  console.log(`| ${name} | ${start.toFixed(0)} | ${keyText} |`);
}
console.log(`\nsite: ${(siteBytes(site) / 1e6).toFixed(2)} MB in build/web`);
const running = () => window.pcsuite?.interactiveMs !== undefined;
const [page, whole] = await idlePercent(browser, `${origin}/run.html#windows`, running);
const [, staticWhole] = await idlePercent(browser, `${origin}/index.html`, () => document.readyState === 'complete');
console.log(`idle windows page: renderer ${page} %, whole browser ${whole} % (index.html alone: ${staticWhole} %)`);
await browser.close();
server.close();
