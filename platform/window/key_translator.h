#pragma once
#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <vector>

namespace pc {

// SDL keyboard events to BIOS key codes, the same codes the terminal gives. Typed
// characters come from text input (so the desktop's layout applies); keys that type
// nothing, and Ctrl or Alt with a key, come from key-down events. A key-down that
// yields a code swallows the text input SDL may send for the same key.
class KeyTranslator {
 public:
  // The code for a key-down, or 0 when the key is left to text input or has none.
  uint16_t keyDown(const SDL_Keysym& key);
  // The codes for the UTF-8 text of one text-input event.
  std::vector<uint16_t> textInput(const char* utf8);

 private:
  bool swallowText_ = false;
};

}  // namespace pc
