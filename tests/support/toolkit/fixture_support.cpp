/*
 * Gives toolkit tests snapshots of the screen, window geometry as short strings, and input scripts
 * spaced out by idle steps.
 */
#include "tests/support/toolkit/fixture_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless_control.h"
#include "platform/pc_memory.h"
#include "tests/support/text/video_text.h"
#include "toolkit/core/interactor.h"
#include "toolkit/windows/window.h"

namespace test {

Screen screenCells() {
  Screen cells;
  // The array's 4000 bytes are 80 x 25 cells of two bytes. The copy starts at offset 0 of the
  // colour segment, whichever page is active.
  std::memcpy(cells.data(), pc::farPointer(pc::kColorTextSegment, 0), cells.size());
  return cells;
}

std::string describeScreen() {
  std::string out = screenText() + "\n";
  for (int row = 0; row < 25; ++row) out += attrRun(0, row, 80) + "\n";
  return out;
}

std::string placeOf(const Canvas* c) {
  return std::to_string(c->left()) + "," + std::to_string(c->top()) + " " + std::to_string(c->width()) + "x" +
         std::to_string(c->height());
}

std::string frameOf(const Interactor* i) { return placeOf(i->window->frame()); }

std::string clientOf(const Interactor* i) { return placeOf(i->window->client()); }

void queueSteppedScript(const std::string& lines, ScriptEnd scriptEnd) {
  std::string stepped;
  size_t start = 0;
  // Only lines ended by '\n' are taken. "a\nb\n" becomes "a\nidle 5\nb\n", with one more "idle
  // 5\n" for kAfterIdle.
  for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    if (!stepped.empty()) stepped += "idle 5\n";
    stepped += lines.substr(start, end - start) + "\n";
  }
  if (scriptEnd == ScriptEnd::kAfterIdle && !stepped.empty()) stepped += "idle 5\n";
  std::string error;
  // A failed assertion returns from this function only; the calling test runs on.
  ASSERT_TRUE(pc::headless::queueScript(stepped, &error)) << error;
}

}  // namespace test
