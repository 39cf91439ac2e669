// The on-screen row of PC keys, for phones and tablets (and anyone without the key):
// each button sends its key as the keyboard would; Alt and Ctrl latch onto the next key,
// from the row or typed. Pressing the row never takes the focus from the screen.
import { kAlt, kCtrl, kRowKeys } from './page_keys.js';

export class KeyRow {
  // element: the toolbar to fill; onKey(key, modifiers) sends a key; onKeyboard() brings
  // up the device's own keyboard for typing.
  constructor(element, onKey, onKeyboard) {
    this.latched = 0;
    this.buttons = new Map();
    element.replaceChildren();
    for (const spec of kRowKeys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = spec.label;
      button.setAttribute('aria-label', spec.latch ? `${spec.label} (applies to the next key)` : spec.name || spec.label);
      if (spec.latch) {
        button.setAttribute('aria-pressed', 'false');
        this.buttons.set(spec.latch, button);
      }
      button.dataset.key = spec.key || spec.latch;
      button.addEventListener('click', () => {
        if (spec.latch) this.toggle(spec.latch === 'alt' ? kAlt : kCtrl);
        else onKey(spec.key, this.take());
      });
      element.append(button);
    }
    const typing = document.createElement('button');
    typing.type = 'button';
    typing.textContent = '⌨';
    typing.setAttribute('aria-label', 'Keyboard for typing');
    typing.addEventListener('click', onKeyboard);
    element.append(typing);
    // A press on the row keeps the focus where it is (on the screen).
    element.addEventListener('mousedown', (e) => e.preventDefault());
  }

  toggle(bit) {
    this.latched ^= bit;
    this.show();
  }

  // The latched modifiers, released: each applies to one key.
  take() {
    const modifiers = this.latched;
    this.latched = 0;
    this.show();
    return modifiers;
  }

  show() {
    this.buttons.get('alt').setAttribute('aria-pressed', String(Boolean(this.latched & kAlt)));
    this.buttons.get('ctrl').setAttribute('aria-pressed', String(Boolean(this.latched & kCtrl)));
  }
}
