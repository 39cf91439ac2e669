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
  const input = { items: [], wake: null, stopped: false };
  input.push = (item) => {
    if (input.stopped) return;
    input.items.push(item);
    if (input.wake) input.wake();
  };
  // Calls wake once input is there or ms have passed; a negative ms sets no timer.
  input.wait = (ms, wake) => {
    // The first wait: the first screen is out and the program listens.
    if (page.interactiveMs === undefined) page.interactiveMs = performance.now();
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

// Fetches the program's module, its files and (for a text program) its screen's code;
// the bar shows the bytes fetched so far.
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
  try {
    const terminal = program.kind === 'graphics' ? null : importTerminal(onBytes);
    const [compiled, Terminal, ...fetched] = await Promise.all([
      fetchWithProgress(`${name}.wasm`, onBytes('wasm'), takeEarlyFetch('module')).then((bytes) => WebAssembly.compile(bytes)),
      terminal,
      ...wanted,
    ]);
    module = compiled;
    files = new Map(fetched);
    progress.hidden = true;
    makeScreen(Terminal);
    run();
  } catch (error) {
    progress.hidden = true;
    setState('failed', `${name} could not be loaded: ${error.message}.`);
    retry.hidden = false;
    retry.focus();
  }
}

// A fetch the page started before this script ran (run.html): 'module' or 'terminal'; once.
function takeEarlyFetch(what) {
  const started = window.pcsuiteEarly?.[what] || null;
  if (started) window.pcsuiteEarly[what] = null;
  return started;
}

// The terminal emulator's module is fetched with the program's files, so that its bytes
// count in the progress; its import then finds it in the browser's cache. Its class.
async function importTerminal(onBytes) {
  const style = document.createElement('link');
  style.rel = 'stylesheet';
  style.href = 'vendor/xterm/xterm.css';
  document.head.append(style);
  const emulator = 'vendor/xterm/xterm.module.js';
  await fetchWithProgress(emulator, onBytes('xterm'), takeEarlyFetch('terminal'));
  return (await import(`./${emulator}`)).Terminal;
}

// Terminal: the emulator's class for a text program; null for a graphics program. The
// page's controls show first, so that the screen is made at the size that fits beside them.
function makeScreen(Terminal) {
  const reader = $('reader');
  keyRow = new KeyRow(keys, (key, modifiers) => screen.sendKey(key, modifiers), () => screen.openKeyboard());
  $('hint').hidden = false;
  $('show-keys').hidden = false;
  $('reader-switch').hidden = !Terminal;
  showKeys(matchMedia('(any-pointer: coarse)').matches);
  const options = { name, Terminal, screenReader: reader.checked, onPageAction: pageAction, room: room() };
  screen = Terminal ? new TerminalScreen(screenBox, options) : new CanvasScreen(screenBox, options);
  page.term = screen.term || null;
  fit();
  reader.addEventListener('change', () => {
    screen.setScreenReader(reader.checked);
    localStorage.setItem('pcsuite.screenReader', reader.checked ? 'on' : 'off');
  });
  addEventListener('resize', () => requestAnimationFrame(fit));
}

function showKeys(on) {
  keys.hidden = !on;
  $('show-keys').setAttribute('aria-expanded', String(on));
  if (screen) fit();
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
  host.writeText ||= (fd, bytes) => {
    log.textContent += decoder.decode(bytes);
  };
  page.port = host;
  const thisRun = { input, stop: () => {}, ended: false };
  current = thisRun;
  again.hidden = true;
  log.textContent = '';
  const args = viewerFile ? [`/home/${viewerFile}`] : [];
  setState('running', `${name} is running${viewerFile ? ` on ${viewerFile}` : ''}.`);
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
