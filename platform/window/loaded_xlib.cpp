#include "platform/window/loaded_xlib.h"

#include <dlfcn.h>

namespace pc {

void* loadedXlibFunction(const char* name) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return nullptr;
  void* function = dlsym(xlib, name);
  dlclose(xlib);  // only drops the reference taken here: SDL keeps Xlib loaded
  return function;
}

}  // namespace pc
