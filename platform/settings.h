#pragma once
#include <string_view>

namespace pc {

// VPC_DISPLAY when it names a known place for the screen (terminal, window, headless,
// plain), else empty.
std::string_view displaySetting();
// True when the variable is set to value.
bool settingIs(const char* name, std::string_view value);
// One line on standard error for each VPC_* value that cannot apply: an unknown
// value, or VPC_INPUT without the headless display. Warns once a process.
void warnAboutSettings();

}  // namespace pc
