// Which keys the page keeps from the program, and the PC keys of the on-screen row.
//
// The rule: a program gets every key it can use (letters, Alt+letters, Ctrl+letters,
// F1 to F10, Tab, Esc, Enter, the arrows and the editing keys). The browser keeps
// reload (F5, Ctrl+R), zoom (Ctrl with +, -, 0), devtools (F12, Ctrl+Shift+I/J/C), find
// (Ctrl+F, Ctrl+G), the address bar (Ctrl+L), tabs and windows (Ctrl+Tab, Ctrl+PgUp/PgDn,
// Ctrl+1 to 9, Ctrl+T/W/N), full screen (F11), history (Alt+Left/Right) and every
// Meta (Command) key. The page itself takes Ctrl+C (interrupt, status 130), Ctrl+\ (quit,
// status 131) and Ctrl+] (the keyboard leaves the program for the page).

const kBrowserCtrlKeys = new Set(['r', 'f', 'g', 'l', 't', 'w', 'n', '+', '=', '-', '_', '0',
  '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Tab', 'PageUp', 'PageDown']);

export function browserKeeps(e) {
  if (e.metaKey || ['F5', 'F11', 'F12'].includes(e.key)) return true;
  if (e.altKey && !e.ctrlKey && ['ArrowLeft', 'ArrowRight'].includes(e.key)) return true;
  if (!e.ctrlKey || e.altKey) return false;
  if (e.shiftKey && ['KeyI', 'KeyJ', 'KeyC'].includes(e.code)) return true;
  return kBrowserCtrlKeys.has(e.key.length === 1 ? e.key.toLowerCase() : e.key);
}

// What the page does with a key itself: 'interrupt' or 'quit' (with the status a
// terminal's signal gives), 'leave', or null.
export function pageAction(e) {
  if (!e.ctrlKey || e.altKey || e.metaKey) return null;
  if (e.code === 'KeyC' && !e.shiftKey) return { action: 'end', status: 130, what: 'interrupted (Ctrl-C)' };
  if (e.code === 'Backslash') return { action: 'end', status: 131, what: 'quit (Ctrl-\\)' };
  if (e.code === 'BracketRight') return { action: 'leave' };
  return null;
}

// The bytes a terminal sends for the terminal's interrupt and quit keys.
export const kSignalBytes = new Map([[0x03, pageActionOf('KeyC')], [0x1c, pageActionOf('Backslash')]]);
function pageActionOf(code) {
  return pageAction({ ctrlKey: true, code });
}

// The on-screen row: DOM key names (as KeyboardEvent.key) with their labels.
export const kRowKeys = [
  { key: 'Escape', label: 'Esc' },
  { key: 'Tab', label: 'Tab' },
  { latch: 'alt', label: 'Alt' },
  { latch: 'ctrl', label: 'Ctrl' },
  ...Array.from({ length: 10 }, (_, i) => ({ key: `F${i + 1}`, label: `F${i + 1}` })),
  { key: 'ArrowLeft', label: '←', name: 'Left' },
  { key: 'ArrowUp', label: '↑', name: 'Up' },
  { key: 'ArrowDown', label: '↓', name: 'Down' },
  { key: 'ArrowRight', label: '→', name: 'Right' },
  { key: 'PageUp', label: 'PgUp' },
  { key: 'PageDown', label: 'PgDn' },
  { key: 'Enter', label: 'Enter' },
];

// Modifier bits as the platform's key translator reads them.
export const kShift = 1;
export const kCtrl = 2;
export const kAlt = 4;

const kFinalOf = { ArrowUp: 'A', ArrowDown: 'B', ArrowRight: 'C', ArrowLeft: 'D', F1: 'P', F2: 'Q', F3: 'R', F4: 'S' };
const kTildeOf = { PageUp: 5, PageDown: 6, F5: 15, F6: 17, F7: 18, F8: 19, F9: 20, F10: 21 };

// The bytes xterm sends for a key with modifier bits: the same a keyboard sends there.
export function terminalBytes(key, modifiers) {
  const parameter = 1 + (modifiers & kShift ? 1 : 0) + (modifiers & kAlt ? 2 : 0) + (modifiers & kCtrl ? 4 : 0);
  if (kFinalOf[key]) {
    const introducer = key.startsWith('F') ? '\x1bO' : '\x1b[';
    return parameter > 1 ? `\x1b[1;${parameter}${kFinalOf[key]}` : `${introducer}${kFinalOf[key]}`;
  }
  if (kTildeOf[key]) return parameter > 1 ? `\x1b[${kTildeOf[key]};${parameter}~` : `\x1b[${kTildeOf[key]}~`;
  const plain = { Escape: '\x1b', Tab: modifiers & kShift ? '\x1b[Z' : '\t', Enter: '\r' }[key];
  return modifiers & kAlt ? `\x1b${plain}` : plain;
}

// A typed character under the row's latches, as a terminal sends it: Ctrl makes a
// control code of a letter (and of @ [ \ ] ^ _), Alt puts Esc before it.
export function latchedText(text, modifiers) {
  let out = text;
  if (modifiers & kCtrl && text.length === 1) {
    const code = text.toUpperCase().charCodeAt(0);
    if (code >= 0x40 && code <= 0x5f) out = String.fromCharCode(code & 0x1f);
  }
  return modifiers & kAlt ? `\x1b${out}` : out;
}
