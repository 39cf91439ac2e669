#include <gtest/gtest.h>

#include <string>

#include "tests/support/process/headless_run.h"
#include "tests/support/programs/winlines_screens.h"

// winlines on the headless back end: the video memory it leaves after each number
// of keys, the shadow's 0x08 attributes included.
namespace {

const char* const kKeys[] = {"key x", "key Down", "key F10"};

TEST(Winlines, VideoMemoryAfterEachKey) {
  for (int keys = 0; keys <= test::kWinlinesKeys; ++keys) {
    std::string script;
    for (int i = 0; i < keys; ++i) script += std::string(kKeys[i]) + "\n";
    const test::HeadlessRun run = test::runHeadless("winlines", script);
    ASSERT_TRUE(run.screen.has_value()) << keys << " keys";
    EXPECT_EQ(run.exitCode(), keys < test::kWinlinesKeys ? 3 : 0) << keys << " keys";
    const std::string differences = test::winlinesScreen(keys).mismatches([&](int column, int row) {
      return std::pair<int, uint8_t>(run.screen->at(column, row).glyph, run.screen->at(column, row).attr);
    });
    EXPECT_EQ(differences, "") << keys << " keys";
  }
}

}  // namespace
