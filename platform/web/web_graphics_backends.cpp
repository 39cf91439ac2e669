#include "platform/graphics/graphics_backends.h"
#include "platform/window/make_window_backend.h"

namespace pc {

// The page's canvas stands in for the window; the page shows no pictures in its
// terminal and writes no dumps.
const GraphicsBackends& graphicsBackends() {
  static constexpr GraphicsBackends kBackends{makeWindowBackend, nullptr, nullptr};
  return kBackends;
}

}  // namespace pc
