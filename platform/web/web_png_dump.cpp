#include <cstdio>

#include "platform/graphics/png_dump.h"

namespace pc {

// A page shows its graphics screen on the canvas; it has no file to dump it to.
bool writePngDump(const char* path, const Framebuffer&) {
  std::fprintf(stderr, "VPC_DUMP: %s: the web build writes no PNG dumps\n", path);
  return false;
}

}  // namespace pc
