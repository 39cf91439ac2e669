/*
 * Reads the program's settings from environment variables, afresh at each call. Settings with a
 * fixed list of values are checked against a table, and a value outside its list reads as if the
 * variable were not set; paths are passed on unchecked. A separate pass over the same table
 * reports the values that were ignored.
 */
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

const Setting kDisplay = {"VPC_DISPLAY", {"terminal", "window", "headless", "plain"}};
const Setting kMouse = {"VPC_MOUSE", {"on", "off"}};
const Setting kVideo = {"VPC_VIDEO", {"color", "mono"}};
const Setting kGraphics = {"VPC_GRAPHICS", {"sixel", "kitty"}};
// The settings whose values are checked against their lists.
const Setting* const kSettings[] = {&kDisplay, &kMouse, &kVideo, &kGraphics};

bool known(const Setting& setting, std::string_view value) {
  // Empty entries only pad the array, so they are skipped; otherwise a variable set to nothing
  // would match the padding of a short list.
  for (const std::string_view v : setting.values)
    if (!v.empty() && v == value) return true;
  return false;
}

// The variable's value, empty when it is not set.
std::string_view valueOf(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of a setting with a list of values when it is one of them, else empty.
std::string_view knownValueOf(const Setting& setting) {
  const std::string_view value = valueOf(setting.name);
  return known(setting, value) ? value : "";
}

void warnIfUnknown(const Setting& setting) {
  const char* value = std::getenv(setting.name);
  // An unset variable is silent, but one set to an empty value is reported, since known() matches
  // no empty value.
  if (!value || known(setting, value)) return;
  std::string choices;
  for (const std::string_view v : setting.values)
    if (!v.empty()) choices += (choices.empty() ? "" : ", ") + std::string(v);
  std::fprintf(stderr, "%s: %s=%s is not one of %s; ignored\n", program_invocation_short_name, setting.name, value,
               choices.c_str());
}

}  // namespace

// The view points into the environment's own storage, so it must not be kept across a change of
// the variable; the path functions below return copies instead.
std::string_view displaySetting() { return knownValueOf(kDisplay); }

std::string_view graphicsSetting() { return knownValueOf(kGraphics); }

std::string dumpPath() { return std::string(valueOf("VPC_DUMP")); }

std::string inputScriptPath() { return std::string(valueOf("VPC_INPUT")); }

std::string driverDirectorySetting() { return std::string(valueOf("VPC_BGI_DIR")); }

bool settingIs(const char* name, std::string_view value) {
  const char* v = std::getenv(name);
  return v && value == v;
}

void warnAboutSettings() {
  static bool warned = false;
  if (warned) return;
  warned = true;
  for (const Setting* setting : kSettings) warnIfUnknown(*setting);
  const std::string input = inputScriptPath();
  // An unknown display value reads as empty here, so a misspelt "headless" with a script set gives
  // two warnings: one for the display, one for the script.
  if (!input.empty() && displaySetting() != "headless")
    std::fprintf(stderr, "%s: VPC_INPUT=%s does not apply without VPC_DISPLAY=headless; ignored\n",
                 program_invocation_short_name, input.c_str());
}

}  // namespace pc
