// A graphics program's screen: the 640 x 480 canvas, scaled to the room the page gives
// it, by whole device pixels where a pixel gets two or more. It takes the keys while it
// has the focus, except those the page keeps (page_keys.js); mouse, pen and touch all
// act as the mouse. A hidden text field takes what the device's own keyboard types.
import { browserKeeps, kAlt, kCtrl, kShift, pageAction } from './page_keys.js';

const kWidth = 640;
const kHeight = 480;
const kBrowserKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock', 'Dead']);
const codeOfCharacter = (c) => ({ '\\': 'Backslash', ']': 'BracketRight' })[c] || `Key${c.toUpperCase()}`;
const modifierBits = (e) => (e.shiftKey ? kShift : 0) | (e.ctrlKey ? kCtrl : 0) | (e.altKey ? kAlt : 0);

export class CanvasScreen {
  constructor(container, { name, onPageAction }) {
    this.onPageAction = onPageAction;
    this.run = null;
    this.canvas = document.createElement('canvas');
    this.canvas.width = kWidth;
    this.canvas.height = kHeight;
    this.canvas.tabIndex = 0;
    this.canvas.setAttribute('role', 'application');
    this.canvas.setAttribute('aria-label', `${name}: the program's 640 x 480 graphics screen; it takes keys and the mouse`);
    this.typing = document.createElement('textarea');
    this.typing.className = 'typing';
    this.typing.setAttribute('aria-label', `Typing for ${name}`);
    this.typing.autocapitalize = 'off';
    this.typing.spellcheck = false;
    container.replaceChildren(this.canvas, this.typing);
    this.context = this.canvas.getContext('2d');
    this.listen();
  }

  get ready() {
    return true;
  }

  setScreenReader() {}

  start(input, keyRow) {
    this.run = { input, keyRow };
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, kWidth, kHeight);
    this.canvas.focus();
    return {
      wait: input.wait,
      takeEvent: () => input.items.shift() || null,
      paint: (rgba, left, top, width, height) => {
        if (!input.stopped) this.context.putImageData(new ImageData(rgba, kWidth, kHeight), 0, 0, left, top, width, height);
      },
      takeInput: () => new Uint8Array(0),
      write: () => {},
      size: () => [80, 25],
      takeResize: () => false,
      writeText: null, // the page's log takes standard output
      readLine: async () => new Uint8Array(0),
    };
  }

  end() {
    this.run = null;
  }

  push(item) {
    this.run?.input.push(item);
  }

  sendKey(key, modifiers) {
    this.push({ kind: 1, key, modifiers });
  }

  // A key with the row's latches added; the page's own keys act instead.
  key(key, modifiers, e) {
    const all = modifiers | this.run.keyRow.take();
    const action = pageAction({ ctrlKey: Boolean(all & kCtrl), altKey: Boolean(all & kAlt), metaKey: false,
      shiftKey: Boolean(all & kShift), code: e?.code || codeOfCharacter(key) });
    if (action) this.onPageAction(action);
    else this.sendKey(key, all);
  }

  openKeyboard() {
    this.typing.focus();
  }

  // The largest scale that fits: in whole device pixels a framebuffer pixel once that is
  // two or more (every pixel the same size), else as it comes (smoothed below one).
  fit(width, height) {
    const ratio = devicePixelRatio || 1;
    let scale = Math.min(width / kWidth, height / kHeight);
    if (scale * ratio >= 2) scale = Math.floor(scale * ratio) / ratio;
    this.canvas.style.width = `${kWidth * scale}px`;
    this.canvas.style.height = `${kHeight * scale}px`;
    this.canvas.classList.toggle('smooth', scale * ratio < 1);
  }

  listen() {
    const where = (e) => {
      const r = this.canvas.getBoundingClientRect();
      return {
        x: Math.floor(((e.clientX - r.left) * kWidth) / r.width),
        y: Math.floor(((e.clientY - r.top) * kHeight) / r.height),
        button: e.button < 0 ? 0 : e.button,
      };
    };
    // A press captures the pointer, so that a drag may leave the canvas (the driver keeps
    // the pointer inside the screen) and its release still comes.
    this.canvas.addEventListener('pointerdown', (e) => {
      if (!this.run) return;
      e.preventDefault();
      this.canvas.focus();
      this.canvas.setPointerCapture(e.pointerId);
      this.push({ kind: 2, ...where(e) });
      this.push({ kind: 3, ...where(e) });
    });
    this.canvas.addEventListener('pointermove', (e) => this.push({ kind: 2, ...where(e) }));
    this.canvas.addEventListener('pointerup', (e) => this.push({ kind: 4, ...where(e) }));
    this.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    this.canvas.addEventListener('keydown', (e) => {
      if (!this.run || kBrowserKeys.has(e.key) || browserKeeps(e)) return;
      e.preventDefault();
      this.key(e.key, modifierBits(e), e);
    });
    // The device's keyboard types into the hidden field: each character, Enter and
    // Backspace become keys, and the field stays empty.
    this.typing.addEventListener('beforeinput', (e) => {
      e.preventDefault();
      if (!this.run) return;
      if (e.inputType === 'insertText' && e.data) for (const c of e.data) this.key(c, 0, null);
      if (e.inputType === 'insertLineBreak') this.key('Enter', 0, null);
      if (e.inputType === 'deleteContentBackward') this.key('Backspace', 0, null);
    });
    this.typing.addEventListener('keydown', (e) => {
      if (!this.run || e.key.length === 1 || e.key === 'Unidentified' || kBrowserKeys.has(e.key) || browserKeeps(e))
        return;
      e.preventDefault();
      this.key(e.key, modifierBits(e), e);
    });
  }
}
