#pragma once
#include <string>

#include "platform/text_screen.h"

namespace pc {

// The text dump format: 25 lines of the 80 characters as UTF-8, an empty line, then
// 25 lines of 80 attribute bytes as two hexadecimal digits each.
std::string formatTextDump(const TextScreen& screen);
// False, with errno saying why, when the file cannot be written whole.
bool writeTextDump(const char* path, const TextScreen& screen);

}  // namespace pc
