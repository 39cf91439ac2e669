// Runs one program of the suite in this page: run.html#<name>. A text program talks to
// the terminal emulator through Module.web (bytes out, bytes in, size); a graphics
// program paints the canvas and reads its key and pointer events. Each run is a fresh
// module instance; a stopped run's waits never resolve, so it just lies still.
import { Terminal } from './vendor/xterm/xterm.module.js';
import { programs, sampleFile } from './programs.js';

const name = decodeURIComponent(location.hash.slice(1));
const program = programs.find((p) => p.name === name);
const screen = document.getElementById('screen');
const status = document.getElementById('status');
const again = document.getElementById('again');
const log = document.getElementById('log');
const encoder = new TextEncoder();

// What tests and benchmarks read: the state of the run and the terminal.
const page = (window.pcsuite = { state: 'loading', term: null, port: null, interactiveMs: undefined });

function setState(state, text) {
  page.state = state;
  status.textContent = text;
}

// One queue of input and one pending wait, shared by the terminal and the canvas.
function makeInput() {
  const input = { items: [], wake: null, stopped: false };
  input.push = (item) => {
    if (input.stopped) return;
    input.items.push(item);
    if (input.wake) input.wake();
  };
  // Calls wake once input is there or ms have passed (negative: only for input).
  input.wait = (ms, wake) => {
    // The first wait: the first screen is out and the program listens (benchmarks read this).
    if (page.interactiveMs === undefined) page.interactiveMs = performance.now();
    if (input.stopped) return;
    const timer = ms >= 0 ? setTimeout(() => done(), ms) : null;
    const done = () => {
      clearTimeout(timer);
      input.wake = null;
      resumeProgram(wake);
    };
    input.wake = done;
    if (input.items.length) done();
  };
  input.next = () => new Promise((resolve) => input.wait(-1, resolve));
  return input;
}

// Runs the program on from its wait; exit() leaves the program by throwing ExitStatus,
// after onExit has told the page.
function resumeProgram(wake) {
  try {
    wake();
  } catch (error) {
    if (error?.name !== 'ExitStatus') throw error;
  }
}

function terminalPort(term, input) {
  const bytes = input.items;
  const listeners = [
    term.onData((data) => {
      for (const b of encoder.encode(data)) input.push(b);
    }),
    term.onBinary((data) => {
      for (let i = 0; i < data.length; ++i) input.push(data.charCodeAt(i) & 0xff);
    }),
  ];
  const write = (data) => input.stopped || term.write(data);
  return {
    write,
    takeInput: (max) => Uint8Array.from(bytes.splice(0, Math.min(max, bytes.length))),
    wait: input.wait,
    size: () => [term.cols, term.rows],
    takeResize: () => false,
    // Standard output: a line feed also returns the carriage, as a terminal's output modes do.
    writeText: (data) => write(new TextDecoder().decode(data).replace(/\n/g, '\r\n')),
    readLine: lineEditor(input, write),
    stop: () => listeners.forEach((listener) => listener.dispose()),
  };
}

// Standard input as a terminal's line discipline gives it: typed bytes are echoed and
// kept until Enter; Backspace takes one character back; Ctrl-D on an empty line is the
// end of input. A line longer than a read is handed out over several reads.
function lineEditor(input, write) {
  let ready = [];
  return async (max) => {
    const line = [];
    while (!ready.length) {
      if (!input.items.length) {
        await input.next();
        continue;
      }
      const byte = input.items.shift();
      if (byte === 0x0d || byte === 0x0a) {
        write('\r\n');
        ready = [...line, 0x0a];
      } else if (byte === 0x7f || byte === 0x08) {
        while (line.length && (line[line.length - 1] & 0xc0) === 0x80) line.pop();
        if (line.length) {
          line.pop();
          write('\b \b');
        }
      } else if (byte === 0x04 && !line.length) {
        return new Uint8Array(0);
      } else if (byte >= 0x20) {
        line.push(byte);
        write(Uint8Array.of(byte));
      }
    }
    return Uint8Array.from(ready.splice(0, max));
  };
}

const modifierBits = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
const kBrowserKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock', 'Dead']);

// The canvas at the largest whole multiple of 640 x 480 that fits the window.
function canvasPort(canvas, input) {
  const scale = Math.max(1, Math.floor(Math.min(innerWidth / 640, (innerHeight - 120) / 480)));
  canvas.style.width = `${640 * scale}px`;
  canvas.style.height = `${480 * scale}px`;
  const context = canvas.getContext('2d');
  const where = (e) => {
    const r = canvas.getBoundingClientRect();
    return {
      x: Math.floor(((e.clientX - r.left) * 640) / r.width),
      y: Math.floor(((e.clientY - r.top) * 480) / r.height),
      button: e.button,
    };
  };
  canvas.addEventListener('mousedown', (e) => input.push({ kind: 3, ...where(e) }));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // Moves and releases anywhere in the page, so that a drag may leave the canvas (the
  // driver keeps the pointer inside the screen).
  const listeners = {
    mousemove: (e) => input.push({ kind: 2, ...where(e) }),
    mouseup: (e) => input.push({ kind: 4, ...where(e) }),
    keydown: (e) => {
      if (kBrowserKeys.has(e.key) || input.stopped) return;
      e.preventDefault();
      input.push({ kind: 1, key: e.key, modifiers: modifierBits(e) });
    },
  };
  for (const [type, listener] of Object.entries(listeners)) window.addEventListener(type, listener);
  return {
    takeEvent: () => input.items.shift() || null,
    wait: input.wait,
    paint: (rgba, left, top, width, height) => {
      if (input.stopped) return;
      context.putImageData(new ImageData(rgba, 640, 480), 0, 0, left, top, width, height);
    },
    stop: () => Object.entries(listeners).forEach(([type, listener]) => window.removeEventListener(type, listener)),
  };
}

let current = null;  // the input of the run under way
let term = null;
let file = program && program.file ? { name: sampleFile, bytes: null } : null;

async function fileBytes() {
  if (!file.bytes) file.bytes = new Uint8Array(await (await fetch(sampleFile)).arrayBuffer());
  return file.bytes;
}

function screenFor(kind, input) {
  if (kind === 'graphics') {
    screen.replaceChildren();
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    screen.append(canvas);
    return canvasPort(canvas, input);
  }
  if (!term) {
    term = page.term = new Terminal({ cols: 80, rows: 25, fontSize: 16, scrollback: 0 });
    term.open(screen);
  }
  term.reset();
  term.focus();
  return terminalPort(term, input);
}

async function run() {
  if (current) {
    current.stopped = true;
    current.port.stop();
  }
  const input = makeInput();
  current = input;
  input.port = page.port = screenFor(program.kind, input);
  again.hidden = true;
  setState('loading', `Loading ${name}…`);
  log.textContent = '';
  const args = [];
  const files = [];
  if (file) {
    files.push({ path: `/home/${file.name}`, bytes: await fileBytes() });
    args.push(`/home/${file.name}`);
  }
  await window.createProgram({
    web: input.port,
    arguments: args,
    print: (text) => { log.textContent += `${text}\n`; },
    printErr: (text) => { log.textContent += `${text}\n`; },
    preRun: [(module) => {
      module.FS.mkdirTree('/home');
      for (const f of files) module.FS.writeFile(f.path, f.bytes);
    }],
    onRuntimeInitialized: () => {
      setState('running', `${name} is running${file ? ` on ${file.name}` : ''}.`);
    },
    onExit: (code) => {
      if (input !== current) return;
      setState('ended', `${name} ended with exit status ${code}.`);
      again.hidden = false;
      again.focus();
    },
    onAbort: (what) => {
      if (input !== current) return;
      setState('ended', `${name} stopped: ${what}`);
      again.hidden = false;
    },
  });
}

function useFile(picked) {
  picked.arrayBuffer().then((buffer) => {
    file = { name: picked.name.replace(/[^\w.-]/g, '_') || 'file', bytes: new Uint8Array(buffer) };
    run();
  });
}

function offerFiles() {
  document.getElementById('files').hidden = false;
  document.getElementById('picker').addEventListener('change', (e) => {
    if (e.target.files.length) useFile(e.target.files[0]);
  });
  screen.addEventListener('dragover', (e) => {
    e.preventDefault();
    screen.classList.add('dropping');
  });
  screen.addEventListener('dragleave', () => screen.classList.remove('dropping'));
  screen.addEventListener('drop', (e) => {
    e.preventDefault();
    screen.classList.remove('dropping');
    if (e.dataTransfer.files.length) useFile(e.dataTransfer.files[0]);
  });
}

// A fault inside the program (a trap) surfaces as an error of its wake-up, or a rejected
// read of standard input.
function stopped(reason) {
  if (page.state === 'ended') return;
  setState('ended', `${name} stopped: ${reason}`);
  again.hidden = false;
}
window.addEventListener('error', (event) => stopped(event.message));
window.addEventListener('unhandledrejection', (event) => stopped(event.reason));

// Another program's address typed over this one's: load the page for it.
window.addEventListener('hashchange', () => location.reload());

if (!program) {
  setState('ended', `There is no program called "${name}".`);
} else {
  document.title = `${name} - PC suite`;
  document.getElementById('title').textContent = `${name}: ${program.line}`;
  again.addEventListener('click', run);
  if (program.file) offerFiles();
  const script = document.createElement('script');
  script.src = `${name}.js`;
  script.onload = run;
  script.onerror = () => setState('ended', `Could not load ${name}.js.`);
  document.head.append(script);
}
