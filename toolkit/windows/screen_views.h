#pragma once
#include <memory>

#include "toolkit/display/text_canvas.h"

// The three screen views of a text window over screenImage(), made in the order
// area, frame, client. Until resized and moved each covers the whole screen.
struct ScreenViews {
  ScreenViews();

  std::unique_ptr<TextCanvas> area;
  std::unique_ptr<TextCanvas> frame;
  std::unique_ptr<TextCanvas> client;
};
