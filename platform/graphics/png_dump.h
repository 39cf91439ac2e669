#pragma once
#include "platform/graphics/framebuffer.h"

namespace pc {

// Writes the framebuffer as a 4-bit palette PNG in the default 16 colours; false,
// with errno saying why, when the file cannot be written whole.
bool writePngDump(const char* path, const Framebuffer& framebuffer);

}  // namespace pc
