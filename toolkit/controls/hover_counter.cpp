/*
 * Takes the target when the pointer enters, gives it up when the pointer leaves, and shows a count
 * of idle passes in between.
 */
#include "toolkit/controls/hover_counter.h"

#include <cstdio>

#include "platform/console.h"
#include "toolkit/core/event.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kOneLineFrame = 0x11;
constexpr int16_t kWidth = 6;  // "-32768"

}  // namespace

HoverCounter::HoverCounter() : Panel(kOneLineFrame, windowFlags, appPalette) { resize(kWidth, 1); }

HoverCounter::~HoverCounter() = default;

void HoverCounter::mouseEnter(Event* e) { setTarget(e); }

void HoverCounter::mouseLeave(Event* e) { unselect(e); }

void HoverCounter::onIdle(Event* e) {
  // Over the frame lines the panel can still be the target, but such a pass is not counted.
  if (!window->clientContains(e->x, e->y)) return;
  count = static_cast<int16_t>(count + 1);
  pc::noteClockRead();  // the count goes on at the pace of idle passes
  char digits[kWidth + 1];
  std::snprintf(digits, sizeof digits, "%d", count);
  window->putString(0, 0, digits, 0);
}
