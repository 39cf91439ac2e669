/*
 * Gathers the window, terminal and PNG dump functions in one constant table that lives as long as
 * the program.
 */
#include "platform/graphics/graphics_backends.h"

#include "platform/graphics/png_dump.h"
#include "platform/picture/graphics_terminal_backend.h"
#include "platform/window/make_window_backend.h"

namespace pc {

const GraphicsBackends& graphicsBackends() {
  static constexpr GraphicsBackends kBackends{makeWindowBackend, makeGraphicsTerminalBackend, writePngDump};
  return kBackends;
}

}  // namespace pc
