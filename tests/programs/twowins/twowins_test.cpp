#include <gtest/gtest.h>

#include <string>

#include "tests/support/process/headless_run.h"
#include "tests/support/programs/twowins_screens.h"

// twowins on the headless back end: the video memory it leaves after each number of
// keys. When the keys run out while it waits for one, the run ends with status 3.
namespace {

const char* const kKeys[] = {"key a", "key F1", "key Up", "key Shift+Left", "key Esc", "key Enter"};

std::string script(int keys) {
  std::string out;
  for (int i = 0; i < keys; ++i) out += std::string(kKeys[i]) + "\n";
  return out;
}

std::string mismatches(const test::ExpectedScreen& picture, const test::TextCells& screen) {
  return picture.mismatches([&](int column, int row) {
    return std::pair<int, uint8_t>(screen.at(column, row).glyph, screen.at(column, row).attr);
  });
}

TEST(Twowins, VideoMemoryAfterEachKey) {
  for (int keys = 0; keys <= test::kTwowinsSteps; ++keys) {
    const test::HeadlessRun run = test::runHeadless("twowins", script(keys));
    ASSERT_TRUE(run.screen.has_value()) << keys << " keys";
    EXPECT_EQ(run.exitCode(), keys < test::kTwowinsSteps ? 3 : 0) << keys << " keys";
    EXPECT_EQ(mismatches(test::twowinsScreen(keys), *run.screen), "") << keys << " keys";
  }
}

// In video mode 7 the windows are drawn into the monochrome buffer.
TEST(Twowins, DrawsIntoTheMonochromeBufferInModeSeven) {
  const test::HeadlessRun run = test::runHeadless("twowins", script(2), {.env = {{"VPC_VIDEO", "mono"}}});
  ASSERT_TRUE(run.screen.has_value());
  EXPECT_EQ(mismatches(test::twowinsScreen(2), *run.screen), "");
}

}  // namespace
