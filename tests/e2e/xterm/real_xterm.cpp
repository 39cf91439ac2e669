/*
 * Runs xterm as a child process on a private X display, sends it input through xdotool commands
 * and reads its screen from files it prints. start has to succeed first, since it finds the window
 * id that pointAt and screen put in their commands. Prints land in a temporary directory of the
 * object's own, emptied before each request. waitForScreen polls screen and keeps the result for
 * describe.
 */
#include "tests/e2e/xterm/real_xterm.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr int kBorder = 2;  // xterm's internal border, by default
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 13;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // Inserting an empty buffer sets failbit on text, yet str() still gives "", so an empty file and
  // an unreadable one look alike.
  text << in.rdbuf();
  return text.str();
}

std::string RealXterm::missingTools() {
  for (const char* tool : {"xterm", "Xvfb", "xdotool"})
    if (!onPath(tool)) return std::string("needs ") + tool;
  return "";
}

RealXterm::RealXterm() : display_(std::make_unique<VirtualDisplay>()) {
  // The process id and the object's address keep objects alive at the same time in separate
  // directories.
  dir_ = fs::temp_directory_path() /
         ("real_xterm_" + std::to_string(getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  fs::create_directories(dir_);
}

RealXterm::~RealXterm() {
  xterm_.reset();
  fs::remove_all(dir_);
}

bool RealXterm::start(const std::string& command, const std::vector<std::string>& arguments) {
  if (!display_->open()) {
    error_ = "Xvfb did not start";
    return false;
  }
  // The word after the script becomes $0 and the rest "$@", so arguments are not split again. exec
  // keeps the shell's pid for xterm, which the window search by pid relies on.
  std::vector<std::string> argv = {"/bin/sh",
                                   "-c",
                                   "exec xterm \"$@\"",
                                   "xterm",
                                   "-fn",
                                   "6x13",
                                   "-xrm",
                                   "XTerm*printFileImmediate: " + (dir_ / "print").string(),
                                   "-xrm",
                                   "XTerm*printOptsImmediate: 1",
                                   "-xrm",
                                   "XTerm*vt100.translations: #override Ctrl Shift <Key>F12: print-immediate()"};
  // These must precede -e, because xterm takes everything after it as the command to run.
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  for (const char* word : {"-e", "/bin/sh", "-c"}) argv.push_back(word);
  argv.push_back(command);
  xterm_ = std::make_unique<ChildProcess>(argv, ChildEnv{{"DISPLAY", display_->name()},
                                                         {"VPC_DISPLAY", std::nullopt},
                                                         {"XENVIRONMENT", std::nullopt},
                                                         {"LANG", "C.UTF-8"},
                                                         {"LC_ALL", std::nullopt}});
  for (int tries = 0; tries < 500 && window_ == 0; ++tries) {
    const std::string found = xdotool("search --onlyvisible --pid " + std::to_string(xterm_->pid()));
    if (!found.empty()) window_ = std::stoul(found);
    if (window_ == 0) pause(10);
  }
  if (window_ == 0) {
    error_ = "no xterm window";
    return false;
  }
  // pressUntil names no window, so its keys go to whichever has the focus.
  xdotool("windowfocus --sync " + std::to_string(window_));
  return true;
}

std::string RealXterm::xdotool(const std::string& args) const {
  return shellOutput("DISPLAY=" + display_->name() + " xdotool " + args + " 2>/dev/null");
}

// The keys may arrive several times, so repeating them must do no harm. Time spent in done
// lengthens the gap between presses.
bool RealXterm::pressUntil(const std::string& keys, const std::function<bool()>& done) {
  for (int tries = 0; tries < 50; ++tries) {
    xdotool("key " + keys);
    for (int wait = 0; wait < 20; ++wait) {
      if (done()) return true;
      pause(10);
    }
  }
  return false;
}

void RealXterm::pointAt(int column, int row) {
  // Cells count from 0: column 15, row 5 gives x = 2 + 90 + 3 = 95 and y = 2 + 65 + 6 = 73.
  xdotool("mousemove --window " + std::to_string(window_) + " " +
          std::to_string(kBorder + column * kCellWidth + kCellWidth / 2) + " " +
          std::to_string(kBorder + row * kCellHeight + kCellHeight / 2));
}

// xterm names each print after the time it was made: the one file there once the old
// ones are gone, read when it stopped growing.
RealXterm::Rows RealXterm::screen() {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  xdotool("key --window " + std::to_string(window_) + " ctrl+shift+F12");
  std::string text;
  for (int wait = 0; wait < 300; ++wait) {
    pause(10);
    std::string now;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) now = fileText(entry.path());
    // Two equal, non-empty reads in a row are needed: "", "ab", "abcd", "abcd" is accepted at the
    // fourth.
    if (now.empty() || now != text) {
      text = now;
      continue;
    }
    Rows rows;
    std::istringstream lines(text);
    // On a blank row npos + 1 wraps to 0, which leaves "" and keeps later row numbers right.
    for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return rows;
  }
  return {};
}

bool RealXterm::waitForScreen(const std::function<bool(const Rows&)>& predicate, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Reads at least once, even with a timeout of 0; the deadline is checked only between reads, so
  // a slow one can overrun it.
  do {
    lastScreen_ = screen();
    if (predicate(lastScreen_)) return true;
    pause(50);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

std::string RealXterm::describe() const {
  std::ostringstream out;
  for (size_t row = 0; row < lastScreen_.size(); ++row) out << row << "|" << lastScreen_[row] << "\n";
  return out.str();
}

}  // namespace test
