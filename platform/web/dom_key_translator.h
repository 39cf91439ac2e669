#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

// A browser key press (KeyboardEvent.key and its modifiers, keys::Modifier bits) as
// the BIOS code the same key gives in the terminal and the window; 0 when the key
// types nothing (a lone modifier, a dead key) or has no code.
uint16_t biosCodeOfDomKey(std::string_view key, uint8_t modifiers);

}  // namespace pc
