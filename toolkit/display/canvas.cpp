/*
 * Hands the rectangle to Rect; scrolling does nothing unless a subclass overrides it.
 */
#include "toolkit/display/canvas.h"

Canvas::Canvas(int16_t left, int16_t top, int16_t width, int16_t height) : Rect(left, top, width, height) {}

void Canvas::scroll(int16_t, int16_t) {}
