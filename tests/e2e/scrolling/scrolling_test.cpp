#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/viewer_terminal.h"
#include "tests/support/text/text_format.h"

// Screens that scroll line by line, the viewers' and console text at the bottom, in a
// pseudo-terminal and with tmux between the program and the terminal.
namespace {

using test::VtermTerminal;

// Every row's text and attributes.
struct Screen {
  std::vector<std::string> text;
  std::vector<std::string> attrs;
  bool operator==(const Screen&) const = default;
};

Screen screenOf(const VtermTerminal& term) {
  Screen screen;
  for (int row = 0; row < term.rows(); ++row) {
    screen.text.push_back(term.rowText(row));
    screen.attrs.push_back(term.attrRun(0, row, term.columns()));
  }
  return screen;
}

std::string attrRun(uint8_t attr, int width) { return test::repeated(test::hexByte(attr), width, " "); }

// Lines of words, each of a length of its own, "line N" first.
std::string wordyLines(int n) {
  const std::string words = "a file of words that page by line in the viewer and scroll with the terminal's help";
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + " " + words.substr(0, 5 + i * 13 % 70) + "\n";
  return text;
}

constexpr const char* kTmux = "/usr/bin/tmux";

class Scrolling : public ::testing::TestWithParam<const char*> {
 protected:
  bool underTmux() const { return std::string(GetParam()) == "tmux"; }

  // Starts program with args in the terminal, through tmux when the parameter says so.
  void start(const std::string& program, const std::vector<std::string>& args) {
    if (!underTmux()) {
      ASSERT_TRUE(term_.start(test::programPath(program), args)) << term_.describe();
      return;
    }
    ASSERT_EQ(access(kTmux, X_OK), 0) << kTmux << " is missing: scripts/install-deps installs it";
    socket_ = ::testing::TempDir() + "scrolling_tmux_" + std::to_string(getpid()) + ".socket";
    config_ = std::make_unique<test::FixtureFile>("tmux.conf",
                                                  "set -g default-terminal tmux-256color\n"
                                                  "set -g status off\nset -g escape-time 0\n");
    std::vector<std::string> tmuxArgs = {"-S", socket_, "-f", config_->path(),           "new-session", "-x",
                                         "80", "-y",    "25", test::programPath(program)};
    tmuxArgs.insert(tmuxArgs.end(), args.begin(), args.end());
    VtermTerminal::Options options;
    options.env = {{"TMUX", ""}};
    ASSERT_TRUE(term_.start(kTmux, tmuxArgs, options)) << term_.describe();
  }
  void TearDown() override {
    if (!socket_.empty()) std::system((std::string(kTmux) + " -S '" + socket_ + "' kill-server 2>/dev/null").c_str());
  }

  // Presses key and waits until the screen is as shown() wants it; gives that screen.
  // In a pseudo-terminal of its own the program sends a line's scroll in few bytes.
  Screen pressUntil(VTermKey key, const std::function<bool(const Screen&)>& shown) {
    const uint64_t before = term_.bytesReceived();
    term_.pressKey(key);
    term_.waitFor([&] { return shown(screenOf(term_)); });
    term_.waitSettled(30);
    if (!underTmux()) {
      EXPECT_LT(term_.bytesReceived() - before, 200u) << "one line's move";
    }
    return screenOf(term_);
  }

  // Down moves the text rows (1 to 23, all of one colour) up one, the next line entering
  // at the bottom; Up brings back each screen seen on the way down, cell for cell.
  void pageDownAndBack(const std::function<std::string(int)>& bottomRowAfter) {
    constexpr int kPresses = 30;
    std::vector<Screen> way = {screenOf(term_)};
    for (int i = 1; i <= kPresses; ++i) {
      Screen expected = way.back();
      expected.text.erase(expected.text.begin() + 1);
      expected.text.insert(expected.text.begin() + 23, bottomRowAfter(i));
      expected.attrs.erase(expected.attrs.begin() + 1);
      expected.attrs.insert(expected.attrs.begin() + 23, expected.attrs[22]);
      way.push_back(pressUntil(VTERM_KEY_DOWN, [&](const Screen& s) { return s.text[23] == bottomRowAfter(i); }));
      ASSERT_EQ(way.back(), expected) << "Down " << i << "\n" << term_.describe();
    }
    for (int i = kPresses - 1; i >= 0; --i) {
      ASSERT_EQ(pressUntil(VTERM_KEY_UP, [&](const Screen& s) { return s == way[i]; }), way[i]) << "Up to " << i << "\n"
                                                                                                << term_.describe();
    }
  }

  VtermTerminal term_;
  std::string socket_;
  std::unique_ptr<test::FixtureFile> config_;
};

TEST_P(Scrolling, BrowsePagesLineByLine) {
  const test::FixtureFile file("lines.txt", wordyLines(80));
  start("browse", {file.path()});
  ASSERT_TRUE(term_.waitForText("<Home=Top>") && term_.waitSettled()) << term_.describe();
  const std::string text = wordyLines(80);
  std::vector<std::string> lines;
  for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  pageDownAndBack([&](int downs) { return test::padded(lines[22 + downs]); });
}

// A hex row: 16 bytes as digits, then as glyphs.
std::string hexRow(const std::string& bytes, size_t offset) {
  std::string digits;
  std::string glyphs;
  for (size_t i = offset; i < offset + 16; ++i) {
    const auto byte = static_cast<uint8_t>(i < bytes.size() ? bytes[i] : 0x1A);
    digits += test::hexByte(byte) + " ";
    glyphs += pc::cp437::utf8(byte);
  }
  return digits + "| " + glyphs + std::string(80 - 50 - 16, ' ');
}

TEST_P(Scrolling, FlipviewsHexViewPagesLineByLine) {
  const std::string text = wordyLines(80);
  const test::FixtureFile file("hex.txt", text);
  start("flipview", {file.path()});
  ASSERT_TRUE(term_.waitForText("<F1=Flip>") && term_.waitSettled()) << term_.describe();
  term_.pressFunctionKey(1);
  ASSERT_TRUE(term_.waitFor([&] { return term_.rowText(1) == hexRow(text, 0); })) << term_.describe();
  term_.waitSettled(30);
  pageDownAndBack([&](int downs) { return hexRow(text, static_cast<size_t>(22 + downs) * 16); });
}

// What consolelines shows after `printed` lines: the last 24 above the cursor's row,
// each line's tail in the colours of the row it was printed on, the rows that scrolled
// in blank in the colours of the line whose end scrolled them.
Screen consoleScreen(int printed) {
  const std::string words = "the quick brown fox jumps over the lazy dog while the console keeps on scrolling";
  const auto attrOf = [](int n) { return static_cast<uint8_t>((n % 8) << 4 | (1 + n % 15)); };
  Screen screen;
  const int first = std::max(0, printed - 24) + 1;
  for (int row = 0; row < 25; ++row) {
    const int n = first + row;
    if (n > printed) {
      screen.text.push_back(std::string(80, ' '));
      screen.attrs.push_back(attrRun(printed >= 25 && row == 24 ? attrOf(printed) : 0x07, 80));
      continue;
    }
    const std::string line = "line " + std::to_string(n) + ": " + words.substr(0, 10 + n * 7 % 60);
    screen.text.push_back(test::padded(line));
    const uint8_t tail = n >= 26 ? attrOf(n - 1) : 0x07;
    std::string attrs = attrRun(attrOf(n), static_cast<int>(line.size()));
    attrs += " " + attrRun(tail, 80 - static_cast<int>(line.size()));
    screen.attrs.push_back(attrs);
  }
  return screen;
}

TEST_P(Scrolling, ConsoleTextScrollsAtTheBottom) {
  start("consolelines", {});
  ASSERT_TRUE(term_.waitSettled(100)) << term_.describe();
  int printed = 0;
  for (const char key : std::string(30, '1') + "359") {
    printed += key - '0';
    const uint64_t before = term_.bytesReceived();
    term_.typeChar(static_cast<char32_t>(key));
    const Screen wanted = consoleScreen(printed);
    term_.waitFor([&] { return screenOf(term_) == wanted; });
    ASSERT_EQ(screenOf(term_), wanted) << printed << " lines\n" << term_.describe();
    if (key == '1' && !underTmux()) {
      EXPECT_LT(term_.bytesReceived() - before, 200u) << printed << " lines";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Scrolling, ::testing::Values("pty", "tmux"));

}  // namespace
