#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_backends.h"
#include "platform/machine.h"

namespace pc {
namespace {

std::string maps() {
  std::ifstream in("/proc/self/maps");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// SDL (and the X libraries it brings) is loaded only when a window opens: a headless
// session and one without a display (and no picture terminal), where initgraph fails,
// map neither.
TEST(WindowLibraries, AreNotLoadedWithoutAWindow) {
  for (const char* display : {"headless", ""}) {
    SCOPED_TRACE(display);
    setenv("VPC_DISPLAY", display, 1);
    if (!*display) unsetenv("VPC_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Machine& machine = Machine::install(makeBackend(&graphicsBackends()), {});
    int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), *display ? grOk : grNotDetected);
    machine.serviceInput();
    closegraph();
    const std::string mapped = maps();
    EXPECT_EQ(mapped.find("libSDL2"), std::string::npos);
    EXPECT_EQ(mapped.find("libX11"), std::string::npos);
  }
  unsetenv("VPC_DISPLAY");
}

}  // namespace
}  // namespace pc
