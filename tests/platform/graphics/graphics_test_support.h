#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/framebuffer.h"

// A fresh headless machine in graphics mode, and ways to look at its framebuffer.
namespace graphics_test {

void startGraphics();
const pc::Framebuffer& framebuffer();
std::vector<uint8_t> snapshot();
// Pixels of colour c inside the rectangle (inclusive).
int countColour(int left, int top, int right, int bottom, uint8_t c);
// The smallest rectangle holding every pixel that is not colour 0; empty if none.
pc::PixelRect inkBounds();

}  // namespace graphics_test
