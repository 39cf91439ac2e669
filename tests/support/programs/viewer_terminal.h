#pragma once
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

// Running a viewer in the pseudo-terminal harness.
namespace test {

// Starts program on args and waits until its first page has settled.
inline ::testing::AssertionResult startViewer(VtermTerminal& term, std::string_view program,
                                              const std::vector<std::string>& args,
                                              const VtermTerminal::Options& options = {}) {
  if (!term.start(programPath(program), args, options)) return ::testing::AssertionFailure() << term.describe();
  if (!term.waitForText("<Home=Top>") || !term.waitSettled())
    return ::testing::AssertionFailure() << "no first page\n" << term.describe();
  return ::testing::AssertionSuccess();
}

// Runs program on args to its end and gives its status (-1 when it did not exit).
inline int runToExit(VtermTerminal& term, std::string_view program, const std::vector<std::string>& args) {
  if (!term.start(programPath(program), args) || !term.waitExit()) return -1;
  term.pump(50);
  return term.exitStatus().exited ? term.exitStatus().code : -1;
}

// True when every cell of the row has the colour attribute.
inline bool rowColoured(const VtermTerminal& term, int row, uint8_t attribute) {
  for (int column = 0; column < term.columns(); ++column) {
    if (term.attrAt(column, row) != attribute) return false;
  }
  return true;
}

// The rows (from 0) whose cells are all black on light grey, among the text rows 1 to 23.
inline std::vector<int> highlightedTextRows(const VtermTerminal& term) {
  std::vector<int> rows;
  for (int row = 1; row <= 23; ++row) {
    if (rowColoured(term, row, 0x70)) rows.push_back(row);
  }
  return rows;
}

// The rows first to last, each cut of trailing blanks.
inline std::vector<std::string> trimmedRows(const VtermTerminal& term, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string text = term.rowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}

// Wait until the screen shows what a check expects (or the wait times out), then give
// what it shows, so that the check reads a settled screen even on a busy machine.
inline std::vector<std::string> rowsOnceShown(VtermTerminal& term, int first,
                                              const std::vector<std::string>& expected) {
  const int last = first + static_cast<int>(expected.size()) - 1;
  term.waitFor([&] { return trimmedRows(term, first, last) == expected; });
  return trimmedRows(term, first, last);
}
inline std::vector<int> highlightOnceShown(VtermTerminal& term, const std::vector<int>& expected) {
  term.waitFor([&] { return highlightedTextRows(term) == expected; });
  return highlightedTextRows(term);
}

// Alt-S, then the text typed; Enter is left to the caller.
inline void startSearch(VtermTerminal& term, std::string_view text) {
  term.typeChar('s', VTERM_MOD_ALT);
  term.waitForText("Search for: ");
  term.typeText(text);
  term.waitSettled();
}

// Alt+key (s: search, r: search back), the text and Enter; then the highlighted text
// rows, once they are the ones expected or the wait has timed out.
inline std::vector<int> searchWithAlt(VtermTerminal& term, char key, std::string_view text,
                                      const std::vector<int>& expected) {
  term.typeChar(static_cast<char32_t>(key), VTERM_MOD_ALT);
  term.waitForText(key == 'r' ? "Search back: " : "Search for: ");
  term.typeText(text);
  term.pressKey(VTERM_KEY_ENTER);
  return highlightOnceShown(term, expected);
}

// A blank, the key that ends a match's highlight; then waits until it has gone.
inline void endHighlight(VtermTerminal& term) {
  term.typeChar(' ');
  highlightOnceShown(term, {});
}

// Sets the file's last-write time to noon of the given local date.
inline bool setFileDate(const std::string& path, int year, int month, int day) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = 12;
  when.tm_isdst = -1;
  const std::time_t time = std::mktime(&when);
  const utimbuf times{time, time};
  return utime(path.c_str(), &times) == 0;
}

// The peak resident memory of a running process in KiB (VmHWM), 0 when unknown.
inline long peakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string key; status >> key;) {
    long value = 0;
    if (key == "VmHWM:" && status >> value) return value;
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// True in a build with AddressSanitizer, whose shadow memory makes resident sizes
// say nothing about the program's own.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

}  // namespace test
