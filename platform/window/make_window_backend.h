#pragma once
#include <memory>

#include "platform/backend.h"

namespace pc {

// The SDL2 window back end, behind a header that brings no SDL with it.
std::unique_ptr<Backend> makeWindowBackend(bool useDisplay);

}  // namespace pc
