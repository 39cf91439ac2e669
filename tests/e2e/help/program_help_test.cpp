#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/terminal/vterm_terminal.h"

namespace {

namespace fs = std::filesystem;
using test::VtermTerminal;

const char* const kPrograms[] = {"twowins",  "winlines",  "windows", "movewin",   "menubar",   "filemenu", "options",
                                 "msgbox",   "msgbutton", "gscroll", "gmenus",    "gbuttons",  "gcursors", "browse",
                                 "flipview", "triprate",  "trips",   "tripcheck", "mousetest", "textwin"};

// The bytes a terminal receives for text that is nothing but plain lines: each
// line's characters and the CR LF the pty makes of its line end.
uint64_t plainLineBytes(std::string_view text) {
  uint64_t bytes = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    bytes += end - start + 2;
    start = end + 1;
  }
  return bytes;
}

std::string withoutTrailingBlankRows(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class ProgramHelp : public testing::TestWithParam<const char*> {};

// The help is plain lines on standard output: no screen is set up, nothing drawn,
// and the program ends at once.
TEST_P(ProgramHelp, PrintsUsageKeysAndSettingsAsPlainLines) {
  const std::string name = GetParam();
  VtermTerminal term;
  VtermTerminal::Options options;
  options.rows = 60;
  ASSERT_TRUE(term.start(test::programPath(name), {"--help"}, options)) << term.describe();
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited && term.exitStatus().code == 0) << term.describe();
  const std::string text = withoutTrailingBlankRows(term.screenText());
  EXPECT_TRUE(text.starts_with("Usage: " + name + "\n") || text.starts_with("Usage: " + name + " ")) << text;
  EXPECT_NE(text.find("VPC_DISPLAY"), std::string::npos) << text;
  // Any escape sequence (a screen set up, modes asked for, a last picture) adds bytes.
  EXPECT_EQ(term.bytesReceived(), plainLineBytes(text)) << "more than the help's lines reached the terminal\n"
                                                        << term.describe();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramHelp, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A file really named --help is the viewer's file, not a question.
class ViewerOfAFileNamedHelp : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("help-file-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "--help") << "This file is named --help\n";
    previous_ = fs::current_path();
    fs::current_path(dir_);  // the program starts in the test's working directory
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
  fs::path previous_;
};

TEST_P(ViewerOfAFileNamedHelp, OpensIt) {
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath(GetParam()), {"--help"})) << term.describe();
  ASSERT_TRUE(term.waitForText("This file is named --help")) << term.describe();
  EXPECT_FALSE(term.contains("Usage:")) << term.describe();
  term.pressKey(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0) << term.describe();
}

INSTANTIATE_TEST_SUITE_P(BothViewers, ViewerOfAFileNamedHelp, testing::Values("browse", "flipview"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
