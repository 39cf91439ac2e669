/*
 * Draws a check box from one stored string and toggles it by rewriting the single cell between the
 * brackets.
 */
#include "toolkit/controls/check_box.h"

#include <cstdio>
#include <cstring>

#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kBracketCells = 3;
constexpr int16_t kMarkColumn = 1;
constexpr char kMark[] = "X";
constexpr char kNoMark[] = " ";
constexpr uint8_t kAttributePlane = 1;

}  // namespace

CheckBox::CheckBox(const char* text, const uint8_t* palette) : Panel(0, 0, palette) {
  // Four cells, 35 characters and the terminator fill the 40 bytes exactly; a longer text is cut
  // there.
  std::snprintf(label, sizeof label, "[ ] %.35s", text);
  resize(static_cast<int16_t>(std::strlen(label)), 1);
}

CheckBox::CheckBox(const char* text, const uint8_t* palette, bool preset) : CheckBox(text, palette) {
  if (!preset) return;
  marked = 1;
  label[kMarkColumn] = kMark[0];
}

CheckBox::~CheckBox() = default;

void CheckBox::paint() { window->putChars(0, 0, label); }

void CheckBox::activate() {
  // A repeated call must not run Panel::activate again.
  if (active) return;
  Panel::activate();
  // Changing the attribute plane alone recolours the brackets without touching the cross.
  window->fillPlane(0, 0, kBracketCells, 1, window->palette()[3], kAttributePlane);
}

void CheckBox::deactivate() {
  if (active != 1) return;
  window->fillPlane(0, 0, kBracketCells, 1, window->palette()[1], kAttributePlane);
  Panel::deactivate();
}

void CheckBox::onEnter(Event*) {
  marked = marked == 1 ? 0 : 1;
  window->putChars(kMarkColumn, 0, marked ? kMark : kNoMark);
}
