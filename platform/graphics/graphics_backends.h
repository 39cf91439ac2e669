#pragma once
#include "platform/backend.h"

namespace pc {

// The back ends this build gives a graphics program: the window, the picture terminal
// and the PNG dump writer natively, the page's canvas in the browser. initgraph hands
// them to the machine; referring to them from here is what links them in.
const GraphicsBackends& graphicsBackends();

}  // namespace pc
