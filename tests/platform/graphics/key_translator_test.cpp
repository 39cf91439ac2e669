/*
 * Feeds hand-made SDL key presses and typed text to the translator and checks the 16-bit key codes
 * that come out. A press that types a character gives 0 from keyDown, and its code comes from the
 * textInput after it. The first test takes each press alone; the second keeps one translator
 * through a sequence, since what text gives depends on the press before it.
 */
#include "platform/window/key_translator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"

namespace {

SDL_Keysym keysym(SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.mod = mod;
  return k;
}

TEST(KeyTranslator, KeysThatTypeNothingGiveTheirBiosCodes) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    uint16_t expected;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, pc::keys::Enter},
      {SDLK_KP_ENTER, KMOD_NONE, pc::keys::Enter},
      {SDLK_ESCAPE, KMOD_NONE, pc::keys::Esc},
      {SDLK_TAB, KMOD_NONE, pc::keys::Tab},
      {SDLK_TAB, KMOD_LSHIFT, pc::keys::ShiftTab},
      {SDLK_BACKSPACE, KMOD_NONE, pc::keys::Backspace},
      {SDLK_UP, KMOD_NONE, pc::keys::Up},
      {SDLK_LEFT, KMOD_RSHIFT, pc::keys::ShiftLeft},
      {SDLK_DOWN, KMOD_LSHIFT, pc::keys::ShiftDown},
      {SDLK_RIGHT, KMOD_LCTRL, pc::keys::CtrlRight},
      {SDLK_HOME, KMOD_NONE, pc::keys::Home},
      {SDLK_PAGEDOWN, KMOD_NONE, pc::keys::PageDown},
      {SDLK_KP_8, KMOD_NONE, pc::keys::Up},
      {SDLK_KP_6, KMOD_LSHIFT, pc::keys::ShiftRight},
      {SDLK_KP_8, KMOD_NUM, 0},
      {SDLK_F1, KMOD_NONE, 0x3B00},
      {SDLK_F10, KMOD_NONE, 0x4400},
      {SDLK_F12, KMOD_NONE, 0x8600},
      {SDLK_x, KMOD_LALT, pc::keys::AltX},
      {SDLK_s, KMOD_RALT, pc::keys::AltS},
      {SDLK_c, KMOD_LCTRL, 0x2E03},
      {SDLK_a, KMOD_NONE, 0},
      {SDLK_LSHIFT, KMOD_LSHIFT, 0},
  };
  for (const Case& c : cases) {
    // A new translator for each case, so no earlier press can change the answer.
    pc::KeyTranslator translator;
    EXPECT_EQ(translator.keyDown(keysym(c.sym, c.mod)), c.expected) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

TEST(KeyTranslator, TypedTextGivesCharacterCodesUnlessItsKeyAlreadyGaveOne) {
  pc::KeyTranslator translator;
  EXPECT_EQ(translator.keyDown(keysym(SDLK_a, KMOD_LSHIFT)), 0);
  EXPECT_EQ(translator.textInput("A"), std::vector<uint16_t>{pc::keys::forChar('A')});
  EXPECT_EQ(translator.keyDown(keysym(SDLK_x, KMOD_LALT)), pc::keys::AltX);
  // Alt+X has already given its code, so the text of the same press must not add a second key.
  EXPECT_TRUE(translator.textInput("x").empty());
  // Enter gives a code and no text follows it; the text of the next key, 1, must still come
  // through.
  EXPECT_EQ(translator.keyDown(keysym(SDLK_RETURN)), pc::keys::Enter);
  EXPECT_EQ(translator.keyDown(keysym(SDLK_1)), 0);
  EXPECT_EQ(translator.textInput("1"), std::vector<uint16_t>{pc::keys::forChar('1')});
  // The two UTF-8 bytes of é give one key, 0x82, its place in code page 437, with no scan code.
  EXPECT_EQ(translator.textInput("\xC3\xA9!"), (std::vector<uint16_t>{0x82, pc::keys::forChar('!')}));
  // The euro sign has no place in code page 437 and 0xFF is never valid UTF-8, so neither gives a
  // key.
  EXPECT_EQ(translator.textInput("\xE2\x82\xAC\xFF"), std::vector<uint16_t>{});
}

}  // namespace
