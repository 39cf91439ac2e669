// Runs one program of the suite in this page: run.html#<name>. It fetches the program's
// module (with progress) and, for a text program only, the terminal emulator; the
// runtime runs it against the page's screen: the terminal or the canvas. When the
// program ends, the keyboard is the page's again and "Run again" has the focus.
import { fonts, programs, sampleFile } from './programs.js';
import { fetchWithProgress, startProgram } from './runtime.js';
import { KeyRow } from './key_row.js';
import { TerminalScreen } from './terminal_screen.js';
import { CanvasScreen } from './canvas_screen.js';

const name = decodeURIComponent(location.hash.slice(1));
const program = programs.find((p) => p.name === name);
const $ = (id) => document.getElementById(id);
const [layout, screenBox, keys, bar, status, progress, again, retry, log] =
  ['layout', 'screen', 'keys', 'bar', 'status', 'progress', 'again', 'retry', 'log'].map($);

// What tests and benchmarks read: the state of the run, the terminal, the run's host,
// and how often the page woke the program or set a timer for it.
const page = (window.pcsuite = { state: 'loading', term: null, port: null, interactiveMs: undefined, wakeUps: 0,
  timers: 0 });

function setState(state, text) {
  page.state = state;
  status.textContent = text;
}

// One queue of input and one pending wait, shared by the screen and standard input.
function makeInput() {
  const input = { items: [], wake: null, stopped: false, waited: false };
  input.push = (item) => {
    if (input.stopped) return;
    input.items.push(item);
    if (input.wake) input.wake();
  };
  // Calls wake once input is there or ms have passed; a negative ms sets no timer.
  input.wait = (ms, wake) => {
    input.waited = true;
    noteInteractive();
    if (input.stopped) return;
    if (ms >= 0) ++page.timers;
    const timer = ms >= 0 ? setTimeout(() => done(), ms) : null;
    const done = () => {
      clearTimeout(timer);
      input.wake = null;
      ++page.wakeUps;
      if (!input.stopped) wake();
    };
    input.wake = done;
    if (input.items.length) done();
  };
  input.next = () => new Promise((resolve) => input.wait(-1, resolve));
  return input;
}

let screen = null; // the TerminalScreen or CanvasScreen
let keyRow = null;
let module = null; // the program's compiled module, kept for "Run again"
let files = new Map(); // the program's files: fonts, the viewer's file
let current = null; // the run under way: { input, stop }
let viewerFile = program?.file ? sampleFile : null;

// The first time the program listens with its first screen shown: it has waited for
// input and the screen shows what it wrote (a text program may wait before the terminal
// emulator is there).
function noteInteractive() {
  if (page.interactiveMs === undefined && current?.input.waited && screen.ready) page.interactiveMs = performance.now();
}

// Fetches the program's module, its files and (for a text program) its screen's code;
// the bar shows the bytes fetched so far. The program starts once its module and files
// are there; a text program's screen opens when the emulator is there too.
async function load() {
  retry.hidden = true;
  progress.hidden = false;
  progress.value = 0;
  setState('loading', `Loading ${name}…`);
  const shares = new Map();
  const onBytes = (url) => (received, total) => {
    if (page.state !== 'loading') return; // a failed load's other files may still come
    shares.set(url, [received, total]);
    const parts = [...shares.values()];
    const got = parts.reduce((sum, [r]) => sum + r, 0);
    if (parts.every(([, t]) => t > 0)) {
      progress.value = Math.floor((100 * got) / parts.reduce((sum, [, t]) => sum + t, 0));
      status.textContent = `Loading ${name}… ${progress.value} %`;
    } else {
      progress.removeAttribute('value'); // a server that does not say the sizes: no share to show
      status.textContent = `Loading ${name}… ${Math.round(got / 1024)} KiB`;
    }
  };
  const fetchFile = async (url, path) => [path, await fetchWithProgress(url, onBytes(url))];
  const wanted = [];
  if (program.kind === 'graphics') wanted.push(...fonts.map((font) => fetchFile(`bgi/${font}`, `/bgi/${font}`)));
  if (viewerFile) wanted.push(fetchFile(viewerFile, `/home/${viewerFile}`));
  const terminal = program.kind === 'graphics' ? null : importTerminal(onBytes);
  terminal?.catch(() => {}); // its failure is reported where it is awaited
  try {
    const [compiled, ...fetched] = await Promise.all([compileModule(onBytes('wasm')), ...wanted]);
    module = compiled;
    files = new Map(fetched);
    if (!terminal) progress.hidden = true;
    if (!screen) makeScreen(Boolean(terminal));
    run();
    if (terminal) {
      const Terminal = await terminal;
      progress.hidden = true; // before the room for the screen is measured
      if (!screen.ready) openTerminal(Terminal);
    }
  } catch (error) {
    if (current) end(current, ''); // a text program that started before its emulator failed to come
    progress.hidden = true;
    setState('failed', `${name} could not be loaded: ${error.message}.`);
    again.hidden = true;
    retry.hidden = false;
    retry.focus();
  }
}

// The program's module, compiled as it comes when the page's first script could start
// that (a server that does not send it as application/wasm cannot stream it), else from
// its bytes; the bar counts its bytes either way.
async function compileModule(onBytes) {
  const streamed = takeEarlyFetch('compiled')?.catch(() => null);
  const bytes = await fetchWithProgress(`${name}.wasm`, onBytes, takeEarlyFetch('module'));
  return (await streamed) || WebAssembly.compile(bytes);
}

// What the page's first script started (run.html): the fetch of 'module' or 'terminal',
// the 'compiled' module, the 'emulator''s import; each once.
function takeEarlyFetch(what) {
  const started = window.pcsuiteEarly?.[what] || null;
  if (started) window.pcsuiteEarly[what] = null;
  return started;
}

// The terminal emulator's module is fetched with the program's files, so that its bytes
// count in the progress; its import (under way since the page's first script had them, or
// started now) then finds it in the browser's cache. Its class.
async function importTerminal(onBytes) {
  const emulator = 'vendor/xterm/xterm.module.js';
  const early = takeEarlyFetch('emulator');
  await fetchWithProgress(emulator, onBytes('xterm'), takeEarlyFetch('terminal'));
  return (await (early || importEmulator(emulator))).Terminal;
}

// The emulator's style sheet goes in once, whatever the number of tries.
function importEmulator(emulator) {
  const href = 'vendor/xterm/xterm.css';
  if (!document.querySelector(`link[href="${href}"]`)) {
    const style = document.createElement('link');
    style.rel = 'stylesheet';
    style.href = href;
    document.head.append(style);
  }
  return import(`./${emulator}`);
}

// The page's controls and the screen: the canvas, or for a text program (text) the
// terminal, whose emulator opens later, at the size that fits beside the controls.
function makeScreen(text) {
  const reader = $('reader');
  keyRow = new KeyRow(keys, (key, modifiers) => screen.sendKey(key, modifiers), () => screen.openKeyboard());
  $('hint').hidden = false;
  $('show-keys').hidden = false;
  $('reader-switch').hidden = !text;
  showKeys(matchMedia('(any-pointer: coarse)').matches);
  const options = { name, onPageAction: pageAction };
  screen = text ? new TerminalScreen(screenBox, options) : new CanvasScreen(screenBox, options);
  if (screen.ready) fit();
  reader.addEventListener('change', () => {
    screen.setScreenReader(reader.checked);
    localStorage.setItem('pcsuite.screenReader', reader.checked ? 'on' : 'off');
  });
  addEventListener('resize', () => requestAnimationFrame(() => screen.ready && fit()));
}

// The terminal emulator (its class Terminal) opened in the room beside the controls; the
// run under way shows there from now on.
function openTerminal(Terminal) {
  screen.open(Terminal, { screenReader: $('reader').checked, room: room() });
  page.term = screen.term;
  fit();
  if (current && !current.ended) announce();
  noteInteractive();
}

function showKeys(on) {
  keys.hidden = !on;
  $('show-keys').setAttribute('aria-expanded', String(on));
  if (screen?.ready) fit();
}

// The room for the screen: above the row of keys and the bar, or, on a phone on its
// side, beside them.
function room() {
  const margins = 16;
  const nav = document.querySelector('nav').offsetHeight;
  if (getComputedStyle(layout).display === 'grid') {
    const side = Math.max(keys.hidden ? 0 : keys.offsetWidth, bar.offsetWidth);
    return { width: innerWidth - side - 2 * margins, height: innerHeight - nav - margins };
  }
  const below = (keys.hidden ? 0 : keys.offsetHeight) + bar.offsetHeight;
  return { width: layout.clientWidth - margins, height: innerHeight - nav - below - 2 * margins };
}

// The screen at the largest size that fits its room.
function fit() {
  const { width, height } = room();
  screen.fit(Math.max(width, 80), Math.max(height, 50));
}

function run() {
  current?.stop();
  const input = makeInput();
  const host = screen.start(input, keyRow);
  host.writeText ||= (bytes) => {
    log.textContent += decoder.decode(bytes);
  };
  page.port = host;
  const thisRun = { input, stop: () => {}, ended: false };
  current = thisRun;
  again.hidden = true;
  log.textContent = '';
  const args = viewerFile ? [`/home/${viewerFile}`] : [];
  if (screen.ready) announce();
  startProgram(module, {
    name,
    args,
    files,
    host,
    onExit: (code) => end(thisRun, `${name} ended with exit status ${code}.`),
    onFault: (what) => end(thisRun, `${name} stopped: ${what}.`),
  }).then(
    (stop) => {
      thisRun.stop = () => {
        input.stopped = true;
        stop();
      };
      if (thisRun.ended) stop();
    },
    (error) => end(thisRun, `${name} could not start: ${error.message}.`),
  );
}

function announce() {
  setState('running', `${name} is running${viewerFile ? ` on ${viewerFile}` : ''}.`);
}

// The run is over: the screen keeps its last picture, the keyboard goes back to the page.
function end(run, text) {
  if (run !== current || run.ended) return;
  run.ended = true;
  run.input.stopped = true;
  run.stop();
  screen.end();
  setState('ended', text);
  again.hidden = false;
  again.focus();
}

function pageAction({ action, status: code, what }) {
  if (!current || current.ended) return;
  if (action === 'end') end(current, `${name} ended with exit status ${code}: ${what}.`);
  if (action === 'leave') {
    const next = [...document.querySelectorAll('#keys button, #bar button, #bar input')].find((el) => el.offsetParent);
    next?.focus();
  }
}

function useFile(picked) {
  picked.arrayBuffer().then((buffer) => {
    viewerFile = picked.name.replace(/[^\w.-]/g, '_') || 'file';
    files.set(`/home/${viewerFile}`, new Uint8Array(buffer));
    run();
  });
}

function offerFiles() {
  $('files').hidden = false;
  $('picker').addEventListener('change', (e) => {
    if (e.target.files.length) useFile(e.target.files[0]);
  });
  screenBox.addEventListener('dragover', (e) => {
    e.preventDefault();
    screenBox.classList.add('dropping');
  });
  screenBox.addEventListener('dragleave', () => screenBox.classList.remove('dropping'));
  screenBox.addEventListener('drop', (e) => {
    e.preventDefault();
    screenBox.classList.remove('dropping');
    if (e.dataTransfer.files.length) useFile(e.dataTransfer.files[0]);
  });
}

const decoder = new TextDecoder();

// Another program's address typed over this one's: load the page for it.
addEventListener('hashchange', () => location.reload());

if (!program) {
  setState('ended', `There is no program called "${name}".`);
} else if (typeof WebAssembly !== 'object') {
  setState('failed', 'This browser cannot run WebAssembly, which the programs need: use a current browser, ' +
    'with WebAssembly allowed.');
} else {
  document.title = `${name} - PC suite`;
  $('title').textContent = `${name}: ${program.line}`;
  $('reader').checked = localStorage.getItem('pcsuite.screenReader') === 'on';
  again.addEventListener('click', run);
  retry.addEventListener('click', load);
  $('show-keys').addEventListener('click', () => showKeys(keys.hidden));
  if (program.file) offerFiles();
  load();
}
