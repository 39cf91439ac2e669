#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/terminal/vterm_terminal.h"

// windows under a real tmux. A stock xterm outside sends Alt as the eighth bit, since the
// program's request for Esc-prefixed Alt reaches tmux and not the xterm: the first such
// Alt-X brings a hint on the last row of what to set; with the outer terminal sending
// Esc-prefixed Alt, as set, Alt-X ends the program.
namespace {

using test::VtermTerminal;

constexpr const char* kTmux = "/usr/bin/tmux";

class Multiplexer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(kTmux, X_OK), 0) << kTmux << " is missing: scripts/install-deps installs it";
    socket_ = ::testing::TempDir() + "multiplexer_tmux_" + std::to_string(getpid()) + ".socket";
  }
  void TearDown() override {
    std::system((std::string(kTmux) + " -S '" + socket_ + "' kill-server 2>/dev/null").c_str());
  }

  std::string socket_;
  const test::FixtureFile config_{"tmux.conf", "set -g status off\nset -s escape-time 0\n"};
  VtermTerminal term_;
};

TEST_F(Multiplexer, AnEightBitAltBringsTheHintAndAnEscPrefixedAltXEnds) {
  VtermTerminal::Options options;
  options.env = {{"TMUX", ""}};
  const std::vector<std::string> args = {"-S", socket_, "-f", config_.path(), "new-session",
                                         "-x", "80",    "-y", "25",           test::programPath("windows")};
  ASSERT_TRUE(term_.start(kTmux, args, options)) << term_.describe();
  ASSERT_TRUE(term_.waitForText("Window 3") && term_.waitSettled()) << term_.describe();
  term_.sendRaw("\xc3\xb8");  // Alt-X with the eighth bit, in UTF-8
  ASSERT_TRUE(term_.waitFor([&] { return term_.rowText(24).starts_with("Alt came as an 8-bit character"); }))
      << term_.describe();
  EXPECT_TRUE(term_.running());
  term_.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term_.waitExit()) << term_.describe();
}

}  // namespace
