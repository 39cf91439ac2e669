/*
 * Supplies a built-in set of control strings, cleans and expands capability strings, and works out
 * from names which colours a terminal takes and which character set a locale uses. The helpers
 * that clean strings or judge names are static and need no filled-in object. The methods at the
 * end pass one stored string and their numbers to expandParameters(), so what they return depends
 * on the strings the object holds at that moment.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

#include "platform/terminal/parameter_string.h"

namespace pc {
namespace {

constexpr const char* kAsciiCodeset = "ANSI_X3.4-1968";

bool isDelayCharacter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// The length of the padding at the start of text: "$<", a delay in milliseconds (digits
// and a decimal point), the flags '*' and '/', then ">"; 0 when text starts otherwise.
size_t paddingLength(std::string_view text) {
  // The third character must belong to a number, so text such as "$<>" or "$<*>" is no padding and
  // stays as it is.
  if (!text.starts_with("$<") || text.size() < 3 || !isDelayCharacter(text[2])) return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view delay = text.substr(2, close - 2);
  const bool valid =
      std::all_of(delay.begin(), delay.end(), [](char c) { return isDelayCharacter(c) || c == '*' || c == '/'; });
  return valid ? close + 1 : 0;
}

// The codeset of a locale name without one ("en_US"), from the locale's own data; the
// statically linked programs cannot load locales and get ASCII.
std::string codesetOfLocale(const char* name) {
  // A locale object of its own leaves the program's current locale untouched.
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{});
  if (locale == locale_t{}) return kAsciiCodeset;
  // The codeset is copied into a string before the locale it comes from is freed.
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

}  // namespace

// The line-drawing and key strings are not set here and stay empty, so they count as lacking; the
// codeset keeps its default, UTF-8.
TerminalCapabilities TerminalCapabilities::ansi() {
  TerminalCapabilities caps;
  // %i adds one to both parameters, as callers count from 0 and the terminal from 1: row 0, column
  // 0 becomes "1;1".
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.columnAddress = "\x1b[%i%p1%dG";
  caps.cursorRight = "\x1b[%p1%dC";
  caps.cursorLeft = "\x1b[%p1%dD";
  caps.carriageReturn = "\r";
  caps.lineDown = "\n";
  // Colours below 8 go out as 3n and the bright ones as 9n with 8 taken off: 3 gives 33, 12 gives
  // 94. The background string does the same with 4 and 10: 43 and 104.
  caps.setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  caps.setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
  caps.resetAttributes = "\x1b[m";
  caps.boldOn = "\x1b[1m";
  caps.underlineOn = "\x1b[4m";
  caps.reverseOn = "\x1b[7m";
  // Erasing does not move the cursor, so a move home comes first.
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

// Padding is looked for at every position, not just at the end: "\x1b[K$<5>" comes out as
// "\x1b[K". A "$" that starts no valid padding is copied like other characters.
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
      "xterm",  "rxvt",      "urxvt",       "screen",  "tmux",    "vte",     "gnome", "konsole",
      "kitty",  "alacritty", "putty",       "st",      "foot",    "wezterm", "iterm", "iterm2",
      "mlterm", "eterm",     "terminology", "contour", "ghostty", "mintty",  "xfce",  "terminator"};
  // The family is the name up to its first '-' or '.', in lower case, and must equal an entry
  // whole: "rxvt-unicode" gives "rxvt" and matches, "xterm2" does not. A name with neither
  // character is taken entire, since npos as a length means the rest.
  std::string family(term.substr(0, term.find_first_of("-.")));
  std::transform(family.begin(), family.end(), family.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return std::find(std::begin(kFamilies), std::end(kFamilies), family) != std::end(kFamilies);
}

std::string TerminalCapabilities::localeCodeset(std::string_view lcAll, std::string_view lcCtype,
                                                std::string_view lang) {
  const std::string_view locale = !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : !lang.empty() ? lang : "C";
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) {
    // In "de_DE.ISO-8859-15@euro" the dot is at 5 and the '@' at 17, so 11 characters are kept:
    // "ISO-8859-15". Without a modifier npos takes all that follows the dot.
    const size_t modifier = locale.find('@', dot);
    return std::string(locale.substr(dot + 1, modifier == std::string_view::npos ? modifier : modifier - dot - 1));
  }
  if (locale == "C" || locale == "POSIX") return kAsciiCodeset;
  // A string_view need not end in a null character, which the C library call requires, hence the
  // copy.
  return codesetOfLocale(std::string(locale).c_str());
}

std::string TerminalCapabilities::moveTo(int row, int column) const {
  return expandParameters(cursorAddress, row, column);
}
std::string TerminalCapabilities::toColumn(int column) const { return expandParameters(columnAddress, column); }
std::string TerminalCapabilities::right(int n) const { return expandParameters(cursorRight, n); }
std::string TerminalCapabilities::left(int n) const { return expandParameters(cursorLeft, n); }
std::string TerminalCapabilities::foreground(int colour) const { return expandParameters(setForeground, colour); }
std::string TerminalCapabilities::background(int colour) const { return expandParameters(setBackground, colour); }
// Both rows are inclusive and count from 0: with the ansi() string, 0 and 23 give "\x1b[1;24r".
std::string TerminalCapabilities::region(int top, int bottom) const {
  return expandParameters(scrollRegion, top, bottom);
}
// Counts, unlike positions, go out unchanged: 3 gives "\x1b[3S" with the ansi() string.
std::string TerminalCapabilities::forwardBy(int n) const { return expandParameters(scrollForwardBy, n); }
std::string TerminalCapabilities::reverseBy(int n) const { return expandParameters(scrollReverseBy, n); }
std::string TerminalCapabilities::insertBy(int n) const { return expandParameters(insertLines, n); }
std::string TerminalCapabilities::deleteBy(int n) const { return expandParameters(deleteLines, n); }

}  // namespace pc
