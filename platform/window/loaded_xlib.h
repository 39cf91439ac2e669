#pragma once

namespace pc {

// A function of Xlib as SDL brought it into the process, by name; nullptr while no Xlib
// is loaded or it has no such function. Loads nothing itself: a program that opens no
// window maps none of the X libraries.
void* loadedXlibFunction(const char* name);

template <typename Function>
Function loadedXlib(const char* name) {
  return reinterpret_cast<Function>(loadedXlibFunction(name));
}

}  // namespace pc
