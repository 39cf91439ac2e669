#pragma once
#include "platform/graphics/framebuffer.h"

// A fresh headless machine in graphics mode, and its framebuffer; tests/support's
// screen pixels look at it.
namespace graphics_test {

void startGraphics();
const pc::Framebuffer& framebuffer();

}  // namespace graphics_test
