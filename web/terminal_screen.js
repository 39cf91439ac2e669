// A text program's screen: the terminal emulator (xterm.js) at 80 x 25, its font sized
// to the room the page gives it, in the PC's sixteen colours. Keys go to the program
// except those the page keeps (page_keys.js); a touch acts as the mouse. The page loads
// the emulator's module and hands its Terminal class in once it is there; a program may
// start before that, its output kept until the emulator opens.
import { lineEditor } from './line_editor.js';
import { browserKeeps, kSignalBytes, latchedText, pageAction, terminalBytes } from './page_keys.js';

// The window back end's palette, in the terminal's colour order (red before blue).
const kTheme = {
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
const kColumns = 80;
const kRows = 25;
const kFontFamily = 'DejaVu Sans Mono, Menlo, Consolas, "Liberation Mono", monospace';

// The grid's size at a font size as the emulator works it out: the font's advance and
// height as a canvas measures them, each cell whole device pixels high.
function gridAt(context, size) {
  context.font = `${size}px ${kFontFamily}`;
  const metrics = context.measureText('W');
  const ratio = devicePixelRatio || 1;
  const rowHeight = Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * ratio) / ratio;
  return { width: Math.round(metrics.width * ratio * kColumns) / ratio, height: rowHeight * kRows };
}

// The largest font size (in quarter pixels) at which the grid fits width x height, as a
// canvas measures the font: worked out before the emulator opens, so that it draws once
// at that size. The last answer is kept, as the page asks again for the same room once
// the emulator is open.
let lastFit = { room: '', size: 0 };
function fittingFontSize(width, height) {
  const room = `${width}x${height}@${devicePixelRatio || 1}`;
  if (lastFit.room !== room) lastFit = { room, size: measuredFittingSize(width, height) };
  return lastFit.size;
}

function measuredFittingSize(width, height) {
  const context = document.createElement('canvas').getContext('2d');
  const at16 = gridAt(context, 16);
  let size = Math.ceil(16 * Math.min(width / at16.width, height / at16.height) * 4) / 4 + 0.5;
  for (let grid = gridAt(context, size); size > 4 && (grid.width > width || grid.height > height); )
    grid = gridAt(context, (size -= 0.25));
  return Math.max(4, size);
}

export class TerminalScreen {
  constructor(container, { onPageAction }) {
    this.container = container;
    this.onPageAction = onPageAction;
    this.run = null;
    this.term = null;
    this.pending = []; // what a run wrote before the emulator opened
  }

  // The screen shows what the program writes.
  get ready() {
    return this.term !== null;
  }

  // Opens the emulator (Terminal, its class) in the room the page gives the grid (width
  // and height), and writes what the run wrote so far.
  open(Terminal, { screenReader, room }) {
    this.term = new Terminal({
      cols: kColumns, rows: kRows, fontSize: fittingFontSize(room.width, room.height), scrollback: 0, theme: kTheme,
      screenReaderMode: screenReader, fontFamily: kFontFamily,
    });
    this.term.open(this.container);
    this.term.attachCustomKeyEventHandler((e) => this.keyEvent(e));
    this.term.onData((data) => this.typed(encoder.encode(data)));
    this.term.onBinary((data) => this.typed(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
    this.listenToTouch();
    for (const data of this.pending) this.term.write(data);
    this.pending = [];
    if (this.run) this.term.focus();
  }

  setScreenReader(on) {
    if (this.term) this.term.options.screenReaderMode = on;
  }

  // A fresh terminal for a run (the emulator, once open, reset and focused); the host the
  // runtime gives the program.
  start(input, keyRow) {
    this.run = { input, keyRow };
    this.pending = [];
    if (this.term) {
      this.term.reset();
      this.term.focus();
    }
    const write = (data) => input.stopped || (this.term ? this.term.write(data) : this.pending.push(data));
    const text = new TextDecoder();
    return {
      wait: input.wait,
      takeInput: (max) => Uint8Array.from(input.items.splice(0, Math.min(max, input.items.length))),
      write,
      size: () => [kColumns, kRows],
      takeResize: () => false,
      // Standard output: a line feed also returns the carriage, as a terminal's output modes do.
      writeText: (bytes) => write(text.decode(bytes, { stream: true }).replace(/\n/g, '\r\n')),
      readLine: lineEditor(input, write),
      takeEvent: () => null,
      paint: () => {},
    };
  }

  end() {
    this.run = null;
  }

  // Keys the page or the browser keeps never reach the terminal; with no program running
  // none do, so that the page's own keys (Tab, Enter on a button) work.
  keyEvent(e) {
    if (!this.run) return false;
    if (browserKeeps(e)) return false;
    const action = pageAction(e);
    if (action) {
      if (e.type === 'keydown') {
        e.preventDefault();
        this.onPageAction(action);
      }
      return false;
    }
    return true;
  }

  // Bytes from the keyboard, an input method or the device's keyboard: the row's latches
  // apply to a single typed character; the interrupt and quit bytes end the program.
  typed(bytes) {
    if (!this.run) return;
    const { input, keyRow } = this.run;
    let data = bytes;
    const modifiers = keyRow.latched;
    if (modifiers && data.length === 1) data = encoder.encode(latchedText(String.fromCharCode(data[0]), keyRow.take()));
    for (const byte of data) {
      if (kSignalBytes.has(byte)) {
        this.onPageAction(kSignalBytes.get(byte));
        return;
      }
      input.push(byte);
    }
  }

  sendKey(key, modifiers) {
    this.typed(encoder.encode(terminalBytes(key, modifiers)));
  }

  openKeyboard() {
    this.term?.focus();
  }

  // The largest font size (in quarter pixels) at which the 80 x 25 grid fits width x
  // height: the size the canvas measures for it, then stepped down while the emulator's
  // grid does not fit (the emulator lays itself out again at each size, so the size is
  // set only when it changes).
  fit(width, height) {
    const grid = () => this.container.querySelector('.xterm-screen').getBoundingClientRect();
    let size = fittingFontSize(width, height);
    if (size !== this.term.options.fontSize) this.term.options.fontSize = size;
    for (let box = grid(); size > 4 && (box.width > width + 0.5 || box.height > height + 0.5); box = grid())
      this.term.options.fontSize = size -= 0.25;
  }

  // A touch on the screen is the mouse: pressed where it lands, moved as it moves,
  // released where it lifts, reported as the terminal reports a mouse (SGR) once the
  // program asked for mouse reports.
  listenToTouch() {
    const cell = (touch) => {
      const box = this.container.querySelector('.xterm-screen').getBoundingClientRect();
      const column = Math.min(kColumns, Math.max(1, Math.floor(((touch.clientX - box.left) * kColumns) / box.width) + 1));
      const row = Math.min(kRows, Math.max(1, Math.floor(((touch.clientY - box.top) * kRows) / box.height) + 1));
      return `${column};${row}`;
    };
    const report = (e, code, final) => {
      if (!this.run) return;
      e.preventDefault();
      if (this.term.modes.mouseTrackingMode === 'none') return;
      this.typed(encoder.encode(`\x1b[<${code};${cell(e.changedTouches[0])}${final}`));
    };
    const options = { passive: false };
    this.container.addEventListener('touchstart', (e) => report(e, 0, 'M'), options);
    this.container.addEventListener('touchmove', (e) => report(e, 32, 'M'), options);
    this.container.addEventListener('touchend', (e) => report(e, 0, 'm'), options);
  }
}

const encoder = new TextEncoder();
