#include "platform/terminal/terminal_capabilities.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

// term.h defines a macro for every long capability name (bell, columns, lines...):
// it comes last, and nothing below uses such a name.
#include <term.h>

namespace pc {
namespace {

std::string expand(const std::string& format, int a) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a);
  return text ? text : "";
}

std::string expand(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a, b);
  return text ? text : "";
}

constexpr const char* kAsciiCodeset = "ANSI_X3.4-1968";

std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return TerminalCapabilities::withoutPadding(value);
}

bool isDelayCharacter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// The length of the padding at the start of text: "$<", a delay in milliseconds (digits
// and a decimal point), the flags '*' and '/', then ">"; 0 when text starts otherwise.
size_t paddingLength(std::string_view text) {
  if (!text.starts_with("$<") || text.size() < 3 || !isDelayCharacter(text[2])) return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view delay = text.substr(2, close - 2);
  const bool valid =
      std::all_of(delay.begin(), delay.end(), [](char c) { return isDelayCharacter(c) || c == '*' || c == '/'; });
  return valid ? close + 1 : 0;
}

bool noColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value && *value;
}

// The codeset of a locale name without one ("en_US"), from the locale's own data; the
// statically linked programs cannot load locales and get ASCII.
std::string codesetOfLocale(const char* name) {
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{});
  if (locale == locale_t{}) return kAsciiCodeset;
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

// The entry of TERM, or ansi(), before the locale and the user's wishes apply.
TerminalCapabilities entryOfTerminal(int fd) {
  const TerminalCapabilities fallback = TerminalCapabilities::ansi();
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) return fallback;
  TerminalCapabilities caps;
  caps.cursorAddress = stringCapability("cup");
  caps.columnAddress = stringCapability("hpa");
  caps.cursorRight = stringCapability("cuf");
  caps.cursorLeft = stringCapability("cub");
  caps.carriageReturn = stringCapability("cr");
  caps.lineDown = stringCapability("cud1");
  caps.setForeground = stringCapability("setaf");
  caps.setBackground = stringCapability("setab");
  caps.resetAttributes = stringCapability("sgr0");
  caps.boldOn = stringCapability("bold");
  caps.underlineOn = stringCapability("smul");
  caps.reverseOn = stringCapability("rev");
  caps.clearAll = stringCapability("clear");
  caps.clearToLineEnd = stringCapability("el");
  caps.enterAltScreen = stringCapability("smcup");
  caps.leaveAltScreen = stringCapability("rmcup");
  caps.hideCursor = stringCapability("civis");
  caps.showCursor = stringCapability("cnorm");
  caps.autoWrapOff = stringCapability("rmam");
  caps.autoWrapOn = stringCapability("smam");
  caps.ringBell = stringCapability("bel");
  caps.lineDrawingMap = stringCapability("acsc");
  caps.enterLineDrawing = stringCapability("smacs");
  caps.leaveLineDrawing = stringCapability("rmacs");
  caps.enableLineDrawing = stringCapability("enacs");
  caps.scrollRegion = stringCapability("csr");
  caps.scrollForward = stringCapability("ind");
  caps.scrollReverse = stringCapability("ri");
  caps.scrollForwardBy = stringCapability("indn");
  caps.scrollReverseBy = stringCapability("rin");
  caps.insertLine = stringCapability("il1");
  caps.deleteLine = stringCapability("dl1");
  caps.insertLines = stringCapability("il");
  caps.deleteLines = stringCapability("dl");
  caps.backColourErase = tigetflag("bce") > 0;
  const int colours = tigetnum("colors");
  caps.colours = caps.setForeground.empty() || caps.setBackground.empty() || colours < 8 ? 0 : colours;
  const char* term = std::getenv("TERM");
  if (caps.colours == 8 && term && TerminalCapabilities::takesAixtermColours(term)) {
    caps.setForeground = fallback.setForeground;
    caps.setBackground = fallback.setBackground;
    caps.colours = 16;
  }
  // Everything is copied out: the entry is freed, so that reading it again leaks nothing.
  del_curterm(cur_term);
  if (caps.cursorAddress.empty()) caps.cursorAddress = fallback.cursorAddress;
  if (caps.resetAttributes.empty()) caps.resetAttributes = fallback.resetAttributes;
  if (caps.clearAll.empty()) caps.clearAll = fallback.clearAll;
  if (caps.ringBell.empty()) caps.ringBell = fallback.ringBell;
  return caps;
}

}  // namespace

TerminalCapabilities TerminalCapabilities::ansi() {
  TerminalCapabilities caps;
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.columnAddress = "\x1b[%i%p1%dG";
  caps.cursorRight = "\x1b[%p1%dC";
  caps.cursorLeft = "\x1b[%p1%dD";
  caps.carriageReturn = "\r";
  caps.lineDown = "\n";
  caps.setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  caps.setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
  caps.resetAttributes = "\x1b[m";
  caps.boldOn = "\x1b[1m";
  caps.underlineOn = "\x1b[4m";
  caps.reverseOn = "\x1b[7m";
  caps.clearAll = "\x1b[H\x1b[2J";
  caps.clearToLineEnd = "\x1b[K";
  caps.enterAltScreen = "\x1b[?1049h";
  caps.leaveAltScreen = "\x1b[?1049l";
  caps.hideCursor = "\x1b[?25l";
  caps.showCursor = "\x1b[?25h";
  caps.autoWrapOff = "\x1b[?7l";
  caps.autoWrapOn = "\x1b[?7h";
  caps.ringBell = "\a";
  caps.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
  caps.scrollForward = "\n";
  caps.scrollReverse = "\x1bM";
  caps.scrollForwardBy = "\x1b[%p1%dS";
  caps.scrollReverseBy = "\x1b[%p1%dT";
  caps.insertLine = "\x1b[L";
  caps.deleteLine = "\x1b[M";
  caps.insertLines = "\x1b[%p1%dL";
  caps.deleteLines = "\x1b[%p1%dM";
  caps.colours = 16;
  caps.backColourErase = true;
  return caps;
}

TerminalCapabilities TerminalCapabilities::fromTerminfo(int fd) {
  TerminalCapabilities caps = entryOfTerminal(fd);
  caps.codeset = localeCodeset();
  if (noColourAsked()) caps.colours = 0;
  return caps;
}

std::string TerminalCapabilities::withoutPadding(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (const size_t padding = paddingLength(text.substr(i))) {
      i += padding;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool TerminalCapabilities::takesAixtermColours(std::string_view term) {
  static constexpr std::string_view kFamilies[] = {
      "xterm",   "rxvt",  "urxvt", "screen",  "tmux",      "vte",     "gnome",       "konsole", "kitty",
      "alacritty", "putty", "st",  "foot",    "wezterm",   "iterm",   "iterm2",      "mlterm",  "eterm",
      "terminology", "contour", "ghostty", "mintty", "xfce", "terminator"};
  std::string family(term.substr(0, term.find_first_of("-.")));
  std::transform(family.begin(), family.end(), family.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return std::find(std::begin(kFamilies), std::end(kFamilies), family) != std::end(kFamilies);
}

std::string TerminalCapabilities::localeCodeset() {
  const char* name = "C";
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  }
  const std::string_view locale = name;
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) {
    const size_t modifier = locale.find('@', dot);
    return std::string(locale.substr(dot + 1, modifier == std::string_view::npos ? modifier : modifier - dot - 1));
  }
  if (locale == "C" || locale == "POSIX") return kAsciiCodeset;
  return codesetOfLocale(name);
}

std::string TerminalCapabilities::moveTo(int row, int column) const { return expand(cursorAddress, row, column); }
std::string TerminalCapabilities::toColumn(int column) const { return expand(columnAddress, column); }
std::string TerminalCapabilities::right(int n) const { return expand(cursorRight, n); }
std::string TerminalCapabilities::left(int n) const { return expand(cursorLeft, n); }
std::string TerminalCapabilities::foreground(int ansiColour) const { return expand(setForeground, ansiColour); }
std::string TerminalCapabilities::background(int ansiColour) const { return expand(setBackground, ansiColour); }
std::string TerminalCapabilities::region(int top, int bottom) const { return expand(scrollRegion, top, bottom); }
std::string TerminalCapabilities::forwardBy(int n) const { return expand(scrollForwardBy, n); }
std::string TerminalCapabilities::reverseBy(int n) const { return expand(scrollReverseBy, n); }
std::string TerminalCapabilities::insertBy(int n) const { return expand(insertLines, n); }
std::string TerminalCapabilities::deleteBy(int n) const { return expand(deleteLines, n); }

}  // namespace pc
