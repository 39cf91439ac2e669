/*
 * Gives each window three separate canvases over one shared screen image.
 */
#include "toolkit/windows/screen_views.h"

ScreenViews::ScreenViews()
    : area(std::make_unique<TextCanvas>(&screenImage())),
      frame(std::make_unique<TextCanvas>(&screenImage())),
      client(std::make_unique<TextCanvas>(&screenImage())) {}
