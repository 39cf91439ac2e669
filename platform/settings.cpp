#include "platform/settings.h"

#include <errno.h>  // program_invocation_short_name

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pc {
namespace {

struct Setting {
  const char* name;
  std::array<std::string_view, 4> values;  // the unused ones empty
};

const Setting kSettings[] = {
    {"VPC_DISPLAY", {"terminal", "window", "headless", "plain"}},
    {"VPC_MOUSE", {"on", "off"}},
    {"VPC_VIDEO", {"color", "mono"}},
    {"VPC_GRAPHICS", {"sixel", "kitty"}},
};

bool known(const Setting& setting, std::string_view value) {
  for (const std::string_view v : setting.values)
    if (!v.empty() && v == value) return true;
  return false;
}

void warnIfUnknown(const Setting& setting) {
  const char* value = std::getenv(setting.name);
  if (!value || known(setting, value)) return;
  std::string choices;
  for (const std::string_view v : setting.values)
    if (!v.empty()) choices += (choices.empty() ? "" : ", ") + std::string(v);
  std::fprintf(stderr, "%s: %s=%s is not one of %s; ignored\n", program_invocation_short_name, setting.name, value,
               choices.c_str());
}

}  // namespace

std::string_view displaySetting() {
  const char* value = std::getenv("VPC_DISPLAY");
  return value && known(kSettings[0], value) ? value : "";
}

bool settingIs(const char* name, std::string_view value) {
  const char* v = std::getenv(name);
  return v && value == v;
}

void warnAboutSettings() {
  static bool warned = false;
  if (warned) return;
  warned = true;
  for (const Setting& setting : kSettings) warnIfUnknown(setting);
  const char* input = std::getenv("VPC_INPUT");
  if (input && *input && displaySetting() != "headless")
    std::fprintf(stderr, "%s: VPC_INPUT=%s does not apply without VPC_DISPLAY=headless; ignored\n",
                 program_invocation_short_name, input);
}

}  // namespace pc
