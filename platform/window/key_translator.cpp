/*
 * Turns SDL key-down and text-input events into 16-bit key codes. A key-down is tried as a cursor
 * key, then as a control or function key, then as a Ctrl or Alt chord; what matches none is left
 * to the text input that may follow. The two event kinds share one flag, so events must be passed
 * in the order SDL delivers them, or a key could count twice or go missing.
 */
#include "platform/window/key_translator.h"

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

uint8_t modifiersOf(uint16_t mod) {
  uint8_t m = keys::None;
  if (mod & KMOD_SHIFT) m |= keys::Shift;
  if (mod & KMOD_CTRL) m |= keys::Ctrl;
  if (mod & KMOD_ALT) m |= keys::Alt;
  return m;
}

// The cursor key a keysym names, keypad keys included while Num Lock is off; 0 otherwise.
uint16_t cursorKeyOf(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_UP: return keys::Up;
    case SDLK_DOWN: return keys::Down;
    case SDLK_LEFT: return keys::Left;
    case SDLK_RIGHT: return keys::Right;
    case SDLK_HOME: return keys::Home;
    case SDLK_END: return keys::End;
    case SDLK_PAGEUP: return keys::PageUp;
    case SDLK_PAGEDOWN: return keys::PageDown;
    case SDLK_INSERT: return keys::Insert;
    case SDLK_DELETE: return keys::Delete;
    default: break;
  }
  // With Num Lock on, the keypad digits match no later case either, so keyDown returns 0 and their
  // characters arrive as text.
  if (numLock) return 0;
  switch (sym) {
    case SDLK_KP_8: return keys::Up;
    case SDLK_KP_2: return keys::Down;
    case SDLK_KP_4: return keys::Left;
    case SDLK_KP_6: return keys::Right;
    case SDLK_KP_7: return keys::Home;
    case SDLK_KP_1: return keys::End;
    case SDLK_KP_9: return keys::PageUp;
    case SDLK_KP_3: return keys::PageDown;
    case SDLK_KP_0: return keys::Insert;
    case SDLK_KP_PERIOD: return keys::Delete;
    default: return 0;
  }
}

uint16_t controlKeyOf(SDL_Keycode sym, uint8_t modifiers) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::Enter;
    case SDLK_ESCAPE: return keys::Esc;
    case SDLK_TAB: return (modifiers & keys::Shift) ? keys::ShiftTab : keys::Tab;
    case SDLK_BACKSPACE: return keys::Backspace;
    default: break;
  }
  // SDL numbers F1 to F12 consecutively, so F3 gives 2 + 1 = 3.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return keys::function(static_cast<int>(sym - SDLK_F1) + 1, modifiers);
  return 0;
}

// Ctrl or Alt with a printable key: Ctrl+letter is the control character, Alt its Alt code.
uint16_t chordOf(SDL_Keycode sym, uint8_t modifiers) {
  if (sym < 0x20 || sym > 0x7E) return 0;
  const auto c = static_cast<uint8_t>(sym);
  // Alt is tested first, so Ctrl+Alt+letter gives the Alt code. For Ctrl alone, 'c' - 'a' + 1
  // makes Ctrl+C code 3.
  if (modifiers & keys::Alt) return keys::withAlt(c);
  if ((modifiers & keys::Ctrl) && c >= 'a' && c <= 'z') return keys::forChar(static_cast<uint8_t>(c - 'a' + 1));
  return 0;
}

// Decodes one UTF-8 sequence at s, advancing it; malformed bytes yield U+FFFD.
char32_t nextCodePoint(const unsigned char*& s) {
  const unsigned char lead = *s++;
  int extra = 0;
  char32_t u = lead;
  if (lead >= 0xF0) {
    extra = 3;
    u = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    u = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    u = lead & 0x1F;
  } else if (lead >= 0x80) {
    return 0xFFFD;
  }
  for (; extra > 0; --extra) {
    // The byte that breaks a sequence is not consumed, so decoding resumes there. A terminating
    // NUL fails this test too, which keeps a cut-off sequence from reading past the string. A
    // whole one, C3 A9, gives (3 << 6) | 0x29 = U+00E9.
    if ((*s & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (*s++ & 0x3F);
  }
  return u;
}

}  // namespace

uint16_t KeyTranslator::keyDown(const SDL_Keysym& key) {
  const uint8_t modifiers = modifiersOf(key.mod);
  uint16_t code = 0;
  if (const uint16_t which = cursorKeyOf(key.sym, key.mod & KMOD_NUM)) {
    code = keys::cursor(which, modifiers);
  } else if (const uint16_t control = controlKeyOf(key.sym, modifiers)) {
    code = control;
  } else {
    code = chordOf(key.sym, modifiers);
  }
  // Set anew by each key-down, so a flag left by a key that sent no text cannot swallow the text
  // of a later key.
  swallowText_ = code != 0;
  return code;
}

std::vector<uint16_t> KeyTranslator::textInput(const char* utf8) {
  std::vector<uint16_t> codes;
  if (swallowText_) {
    swallowText_ = false;
    return codes;
  }
  for (auto s = reinterpret_cast<const unsigned char*>(utf8); *s;) {
    const char32_t u = nextCodePoint(s);
    if (u < 0x80) {
      if (const uint16_t code = keys::forChar(static_cast<uint8_t>(u))) codes.push_back(code);
    } else if (const int c = cp437::fromUnicode(u); c >= 0) {
      codes.push_back(static_cast<uint16_t>(c));
    }
  }
  return codes;
}

}  // namespace pc
