#pragma once
#include <string>
#include <string_view>

namespace pc {

// VPC_DISPLAY when it names a known place for the screen (terminal, window, headless,
// plain), else empty.
std::string_view displaySetting();
// VPC_GRAPHICS when it names a picture protocol (sixel, kitty), else empty.
std::string_view graphicsSetting();
// The file VPC_DUMP names for the final screen, empty when none.
std::string dumpPath();
// The input script VPC_INPUT names for the headless back end, empty when none.
std::string inputScriptPath();
// The directory VPC_BGI_DIR names in place of the graphics programs' driver directory,
// empty when none.
std::string driverDirectorySetting();
// True when the variable is set to value.
bool settingIs(const char* name, std::string_view value);
// One line on standard error for each VPC_* value that cannot apply: an unknown
// value, or VPC_INPUT without the headless display. Warns once a process.
void warnAboutSettings();

}  // namespace pc
