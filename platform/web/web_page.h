#pragma once
#include <emscripten.h>

#include <cstdint>

// What the page offers the program (the imports of module "page", defined by the site's
// runtime), and the calls the web back ends share.
namespace pc::web {

extern "C" {
// Suspends the program until the page has input, or ms have passed (negative: until
// input, with no timer). The runtime unwinds the wasm stack meanwhile (Asyncify).
__attribute__((import_module("page"), import_name("wait"))) void pageWait(int ms);
// Copies up to capacity bytes typed (or reported) into the terminal to buffer; the count.
__attribute__((import_module("page"), import_name("take_input"))) int pageTakeInput(char* buffer, int capacity);
__attribute__((import_module("page"), import_name("write"))) void pageWrite(const char* bytes, int length);
// The terminal's size in cells; whether it changed since the last call.
__attribute__((import_module("page"), import_name("columns"))) int pageColumns();
__attribute__((import_module("page"), import_name("rows"))) int pageRows();
__attribute__((import_module("page"), import_name("take_resize"))) int pageTakeResize();
// The next canvas event, or 0: values get x, y, DOM button and modifier bits; key the
// event's KeyboardEvent.key as UTF-8, cut at keyCapacity.
__attribute__((import_module("page"), import_name("take_event"))) int pageTakeEvent(int* values, char* key,
                                                                                    int keyCapacity);
// Paints a region of the 640 x 480 RGBA picture onto the canvas.
__attribute__((import_module("page"), import_name("paint"))) void pagePaint(const uint32_t* picture, int left, int top,
                                                                            int width, int height);
}

inline double nowMs() { return emscripten_get_now(); }
// Waits until the page has input or ms have passed (negative: until input).
inline void waitForInput(int ms) { pageWait(ms); }

}  // namespace pc::web
