#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/panel_screen.h"
#include "tests/support/terminal/vterm_terminal.h"

// How a program takes the terminal it runs in: mouse reports only for programs that use
// the mouse, the controlling terminal when the standard streams are redirected, a clear
// end when a graphics program finds no display, and a word about settings that cannot
// apply.
namespace {

using test::VtermTerminal;

std::string tempPath(const std::string& name) {
  return testing::TempDir() + "session_" + name + "_" + std::to_string(getpid());
}

const std::string& sampleFile() {
  static const test::FixtureFile file("session_sample.txt", test::numberedLines(40, true, " of a file to show"));
  return file.path();
}

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program run by a shell that first applies redirection ("> file", "2> file", ...).
bool startRedirected(VtermTerminal& term, const std::string& program, const std::string& redirection,
                     const std::vector<std::string>& args = {}, const VtermTerminal::Options& options = {}) {
  std::vector<std::string> shellArgs = {"-c", "exec \"$0\" \"$@\" " + redirection, test::programPath(program)};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  return term.start("/bin/sh", shellArgs, options);
}

bool drawn(VtermTerminal& term) {
  return term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; }) && term.waitSettled(150);
}

TEST(Session, OnlyAProgramThatResetsItsMouseDriverTurnsOnMouseReporting) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    int mode;
  } cases[] = {
      {"browse", {sampleFile()}, 0},
      {"flipview", {sampleFile()}, 0},
      {"textwin", {}, 0},
      {"twowins", {}, 0},
      {"winlines", {}, 0},
      {"mousetest", {}, 3},
      {"movewin", {}, 3},
  };
  for (const auto& c : cases) {
    VtermTerminal term;
    ASSERT_TRUE(term.start(test::programPath(c.program), c.args) && drawn(term)) << c.program << term.describe();
    EXPECT_EQ(term.mouseMode(), c.mode) << c.program << "\n" << term.describe();
  }
}

// As less and vim do: the picture goes to the terminal, keys come from it, and at the
// end it has its modes back; the redirected stream gets nothing.
TEST(Session, WithAStreamRedirectedAFullScreenProgramUsesTheControllingTerminal) {
  const std::string output = tempPath("out.txt");
  for (const std::string& redirection :
       std::vector<std::string>{"> " + output, "< /dev/null", "< /dev/null > " + output}) {
    std::ofstream(output).close();
    VtermTerminal term;
    ASSERT_TRUE(startRedirected(term, "movewin", redirection)) << term.describe();
    ASSERT_TRUE(term.waitFor([&] { return test::frameAt(term, 5, 5, 32, 12, true); }))
        << redirection << term.describe();
    ASSERT_TRUE(term.waitSettled());
    term.pressKey(VTERM_KEY_RIGHT, VTERM_MOD_SHIFT);
    EXPECT_TRUE(test::waitForFrameAt(term, 6, 5, 32, 12, true)) << redirection << "\n" << term.describe();
    term.pressKey(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(term.waitExit()) << redirection << "\n" << term.describe();
    EXPECT_EQ(term.exitStatus().code, 0) << redirection;
    EXPECT_TRUE(term.modes().echo) << redirection;
    EXPECT_FALSE(term.altScreen()) << redirection;
    EXPECT_EQ(contents(output), "") << redirection;
  }
  unlink(output.c_str());
}

// A stale display over SSH, or a window asked for without any display: the program ends
// at once with its graphics error, and standard error says what to set.
TEST(Session, AGraphicsProgramWithoutADisplayEndsAtOnceSayingWhatToSet) {
  const std::string errors = tempPath("errors.txt");
  const std::vector<std::vector<std::pair<std::string, std::string>>> environments = {
      {{"DISPLAY", ":4242"}, {"WAYLAND_DISPLAY", ""}},
      {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"VPC_DISPLAY", "window"}},
      {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
  };
  for (const auto& env : environments) {
    VtermTerminal::Options options;
    options.env = env;
    // The desktop-bus library SDL loads keeps a block to the end, which a sanitizer
    // build would report as the program's leak.
    options.env.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
    VtermTerminal term;
    ASSERT_TRUE(startRedirected(term, "gscroll", "2> " + errors, {}, options)) << term.describe();
    ASSERT_TRUE(term.waitExit(3000)) << env[0].second << "\n" << term.describe();
    EXPECT_EQ(term.exitStatus().code, 1) << env[0].second;
    EXPECT_TRUE(term.contains("Graphics error")) << term.describe();
    EXPECT_NE(contents(errors).find("set DISPLAY"), std::string::npos) << contents(errors);
    EXPECT_NE(contents(errors).find("VPC_DISPLAY=headless"), std::string::npos) << contents(errors);
  }
  unlink(errors.c_str());
}

TEST(Session, ASettingThatCannotApplyIsWarnedAboutInOneLine) {
  const std::string errors = tempPath("warnings.txt");
  const struct {
    const char* name;
    const char* value;
    const char* warning;  // empty: no warning
  } cases[] = {
      {"VPC_DISPLAY", "window", "VPC_DISPLAY=window does not apply"},
      {"VPC_DISPLAY", "tty", "VPC_DISPLAY=tty is not one of"},
      {"VPC_MOUSE", "no", "VPC_MOUSE=no is not one of"},
      {"VPC_VIDEO", "cga", "VPC_VIDEO=cga is not one of"},
      {"VPC_INPUT", "/tmp/script", "VPC_INPUT=/tmp/script does not apply"},
      {"VPC_MOUSE", "off", ""},
      {"VPC_VIDEO", "mono", ""},
  };
  for (const auto& c : cases) {
    VtermTerminal::Options options;
    options.env = {{c.name, c.value}};
    VtermTerminal term;
    ASSERT_TRUE(startRedirected(term, "textwin", "2> " + errors, {}, options) && drawn(term)) << term.describe();
    const std::string text = contents(errors);
    if (*c.warning) {
      EXPECT_NE(text.find(c.warning), std::string::npos) << c.name << "=" << c.value << ": " << text;
      EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    } else {
      EXPECT_EQ(text, "") << c.name << "=" << c.value;
    }
  }
  unlink(errors.c_str());
}

}  // namespace
