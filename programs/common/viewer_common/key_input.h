#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace viewer {

constexpr uint8_t kEscChar = 27;
constexpr uint8_t kEnterChar = 13;
// Room for the search text; each key typed beyond it rings the bell and is dropped.
constexpr size_t kSearchTextLimit = 81;

// Reads unechoed keys until Esc. An extended key goes to onExtendedKey as its BIOS
// code (scan code x 256); any other ordinary key rings the bell.
void runKeyLoop(const std::function<void(uint16_t)>& onExtendedKey);

// Waits for one key and drops it (both reads of an extended key).
void waitForKey();

// Reads the search text until Enter; nullopt when Esc cancels it. There is no editing:
// a backspace is taken like any other character. Extended keys are dropped. Each
// character taken shows as its glyph in the character bytes of row (80 cells) from
// column echoColumn (from 0) on, as far as the cell before the last, so the screen
// never scrolls.
std::optional<std::string> readSearchText(uint8_t* row, int echoColumn);

}  // namespace viewer
