#pragma once
#include <string>
#include <string_view>

namespace pc {

// Expands a terminfo parameterised string (%p1 %d %i %{n} %? %t %e %; and the
// arithmetic and comparison operators) with up to two integer parameters, as
// tiparm does for the strings this platform uses. Padding ($<...>) is dropped.
std::string expandParameters(std::string_view format, int p1, int p2 = 0);

}  // namespace pc
