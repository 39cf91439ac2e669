#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// Event codes a scroll bar sends to its view (graphics build). The value travels in
// the event's x (SCROLL_X) or y (SCROLL_Y): the thumb's fraction of its travel times
// SCROLL_SCALE, the other coordinate 0.
constexpr int16_t SCROLL_X = static_cast<int16_t>(0xFE00);
constexpr int16_t SCROLL_Y = static_cast<int16_t>(0xFE01);
constexpr float SCROLL_SCALE = 10000.0f;

// A computed scroll value as an int16; what int16 cannot hold is cut to its range,
// and NaN (a fraction of an empty extent) gives 0, so no conversion is undefined.
inline int16_t saturate16(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int16_t>(std::clamp(value, float{INT16_MIN}, float{INT16_MAX}));
}

// The offset that fraction f of extent pixels reaches, rounded up.
inline int16_t scrollOffset(float f, int extent) { return saturate16(std::ceil(f * static_cast<float>(extent))); }
