// The site in Chromium: each program's page loads, shows its first screen, acts on a
// key and a click as in a terminal or the window, and says how the program ended.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  cellPoint, colourBounds, endedStatus, openProgram, pixelPoint, pressAltX, repoRoot,
  rowsWhen, siteSession, waitUntil,
} from './browser.mjs';

const site = join(repoRoot, 'build', 'web');
const session = siteSession(site);

async function open(name) {
  const page = await session.browser.newPage();
  await openProgram(page, session.origin, name);
  return page;
}


async function clickCell(page, column, row) {
  const { x, y } = await cellPoint(page, column, row);
  await page.mouse.click(x, y);
}

async function clickPixel(page, px, py) {
  const { x, y } = await pixelPoint(page, px, py);
  await page.mouse.click(x, y);
}

const pulldownShows = (rows, entries) => entries.every((entry, i) => rows[2 + i].includes(entry));

test('menubar: the bar, a pull-down by keys and by a click, Alt-X ends it', async () => {
  const page = await open('menubar');
  await rowsWhen(page, 'the menu bar', (rows) => rows[0].startsWith('File   Edit   View'));
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await rowsWhen(page, 'the File pull-down', (rows) => pulldownShows(rows, ['New', 'Open', 'Save', 'Close', 'Exit']));
  await clickCell(page, 8, 0);
  const rows = await rowsWhen(page, 'the Edit pull-down', (r) => pulldownShows(r, ['Cut', 'Copy', 'Paste']));
  assert.ok(!rows.some((row) => row.includes('Open')), 'the File pull-down closed');
  await pressAltX(page);
  assert.equal(await endedStatus(page), 'menubar ended with exit status 0.');
  await page.close();
});

// Window 3 starts selected, with a double frame; Window 1 lies under it.
const doubleCornerAt = (rows, column, row) => [...rows[row]][column] === '╔';

test('windows: a click raises a covered window, Esc closes the target, Alt-X ends it', async () => {
  const page = await open('windows');
  await rowsWhen(page, 'three windows, Window 3 selected', (rows) =>
    ['Window 1', 'Window 2', 'Window 3'].every((title) => rows.some((row) => row.includes(title))) &&
    doubleCornerAt(rows, 50, 5));
  await clickCell(page, 40, 12);
  await rowsWhen(page, 'Window 1 raised over Window 3', (rows) => doubleCornerAt(rows, 2, 2) && [...rows[8]][53] === '║');
  await clickCell(page, 60, 10);
  await rowsWhen(page, 'Window 3 raised again', (rows) => doubleCornerAt(rows, 50, 5));
  await page.keyboard.press('Escape');
  await rowsWhen(page, 'Window 3 closed', (rows) => !rows.some((row) => row.includes('Window 3')));
  await pressAltX(page);
  assert.equal(await endedStatus(page), 'windows ended with exit status 0.');
  await page.close();
});

// A text file's lines as the viewer shows them: 80 columns, trailing blanks dropped.
const shownLines = (path) => readFileSync(path, 'utf8').split('\n').map((line) => line.slice(0, 80).trimEnd());

test('browse: the sample file page by page, a file of the user\'s own, Esc ends it', async () => {
  const lines = shownLines(join(site, 'README.md'));
  const page = await open('browse');
  await rowsWhen(page, 'the status line and the first page', (rows) => rows[0].includes('README.md') && rows[1] === lines[0]);
  await page.keyboard.press('PageDown');
  await rowsWhen(page, 'the second page', (rows) => rows[1] === lines[23] && rows[2] === lines[24]);

  const picker = await page.$('#picker');
  await picker.uploadFile(join(repoRoot, 'web', 'run.html'));
  const own = shownLines(join(repoRoot, 'web', 'run.html'));
  await rowsWhen(page, 'the picked file', (rows) => rows[0].includes('run.html') && rows[1] === own[0]);
  await page.keyboard.press('Escape');
  assert.equal(await endedStatus(page), 'browse ended with exit status 0.');
  await page.click('#again');
  await rowsWhen(page, 'the same file again', (rows) => rows[0].includes('run.html'));
  await page.close();
});

// The rectangle drawn in black in the view; the horizontal bar's pixels.
const kBlack = 0x000000;
const rectangle = (page) => colourBounds(page, 86, 100, 350, 216, kBlack);
const horizontalBar = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelector('#screen canvas').getContext('2d').getImageData(86, 225, 265, 15).data).join());

test('gscroll: keys size the rectangle, a click and a drag move a thumb, the close box ends it', async () => {
  const page = await open('gscroll');
  const away = await pixelPoint(page, 500, 400);
  await page.mouse.move(away.x, away.y);
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '152,129 284,187'), await rectangle(page));
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.up('Shift');
  await page.keyboard.press('ArrowRight');
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '135,129 301,187'), await rectangle(page));
  const bar = await horizontalBar(page);
  await clickPixel(page, 330, 232);
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '91,129 345,187'), await rectangle(page));
  assert.notEqual(await horizontalBar(page), bar, 'the thumb moved');
  // The thumb dragged to the start, released outside the canvas: a rectangle 1 pixel wide.
  const thumb = await pixelPoint(page, 300, 232);
  await page.mouse.move(thumb.x, thumb.y);
  await page.mouse.down();
  const outside = await page.evaluate(() => document.querySelector('#screen canvas').getBoundingClientRect().left - 10);
  await page.mouse.move(outside, thumb.y, { steps: 4 });
  await page.mouse.up();
  assert.ok(await waitUntil(async () => (await rectangle(page)) === '218,129 218,187'), await rectangle(page));
  await clickPixel(page, 88, 88);
  assert.equal(await endedStatus(page), 'gscroll ended with exit status 0.');
  await page.close();
});

test('triprate: the dialogue on standard input and output in the terminal, a line at a time', async () => {
  const page = await open('triprate');
  await rowsWhen(page, 'the first question', (rows) => rows[0] === 'Are you an executive (y/n)');
  await page.keyboard.type('y');
  // Backspace takes back a character, also one of two bytes (é).
  const kBackspace = null;
  const answers = [['1'], ['Romx', kBackspace, 'é', kBackspace, 'e'], ['5/1/90'], ['100'], ['50'], ['30'], ['8']];
  for (const answer of answers) {
    for (const part of answer) {
      if (part === kBackspace) await page.keyboard.press('Backspace');
      else await page.keyboard.type(part);
    }
    await page.keyboard.press('Enter');
  }
  const rows = await rowsWhen(page, 'the verdict', (r) => r.includes("Watch it. You're not having enough fun!"));
  assert.equal(rows[2], 'Please enter the name of your trip: Rome', 'typed text is echoed, Backspace takes it back');
  assert.equal(await endedStatus(page), 'triprate ended with exit status 0.');
  await page.close();
});

// Something other than black on the canvas, or text in the terminal.
function screenDrawn(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#screen canvas');
    if (!canvas) {
      const buffer = window.pcsuite.term.buffer.active;
      for (let y = 0; y < window.pcsuite.term.rows; ++y) if (buffer.getLine(y).translateToString(true)) return true;
      return false;
    }
    return canvas.getContext('2d').getImageData(0, 0, 640, 480).data.some((v, i) => i % 4 !== 3 && v !== 0);
  });
}

test('the site: an index of the twenty programs with their pictures, each page starting its program', async () => {
  const page = await session.browser.newPage();
  await page.goto(`${session.origin}/index.html`);
  const entries = await page.$$eval('#programs a', (as) => as.map((a) => [a.getAttribute('href'), a.querySelector('img')?.src]));
  assert.equal(entries.length, 20);
  for (const [link, picture] of entries) {
    const name = link.replace('run.html#', '');
    assert.ok(picture, `${name} has a picture`);
    const shown = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height });
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, image.width, image.height).data;
      return [image.width, new Set(Array.from({ length: data.length / 4 }, (_, i) => data[4 * i] * 65536 + data[4 * i + 1] * 256 + data[4 * i + 2])).size];
    }, picture);
    assert.ok(shown[0] === 640 && shown[1] >= 2, `${name}'s picture: ${shown}`);
  }
  for (const [link] of entries) {
    await page.goto('about:blank');
    await page.goto(`${session.origin}/${link}`);
    const name = link.replace('run.html#', '');
    assert.ok(await waitUntil(() => page.evaluate(() => window.pcsuite?.state === 'running')), `${name} did not start`);
    assert.ok(await waitUntil(() => screenDrawn(page)), `${name} drew nothing`);
  }
  await page.close();
});
