#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/process/headless_run.h"
#include "tests/support/terminal/vterm_terminal.h"

// A screen dump that cannot be written (a full disk, a folder that is not there, a
// folder in the file's place) is said on standard error, and the program ends with
// status 2 instead of its own.
namespace {

struct Target {
  const char* name;
  std::string path;
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const std::string& existingFolder() {
  static const std::string path = testing::TempDir();
  return path;
}

const Target kTargets[] = {
    {"full_disk", "/dev/full"},
    {"missing_folder", "/nonexistent-folder/screen.txt"},
    {"a_folder", existingFolder()},
};

class UnwritableDump : public testing::TestWithParam<std::tuple<std::string, Target>> {};

// Headless, with an empty script: the program ends at its first wait for input, with
// status 3 when its dump (text for twowins, PNG for gscroll) is written.
TEST_P(UnwritableDump, IsReportedWithAFailingStatus) {
  const auto& [program, target] = GetParam();
  const test::HeadlessRun run = test::runHeadless(program, "", {.env = {{"VPC_DUMP", target.path}}});
  EXPECT_EQ(run.exitCode(), 2) << run.describe();
  EXPECT_NE(run.errors.find("VPC_DUMP: cannot write " + target.path + ": "), std::string::npos) << run.describe();
}

INSTANTIATE_TEST_SUITE_P(Programs, UnwritableDump,
                         testing::Combine(testing::Values("twowins", "gscroll"), testing::ValuesIn(kTargets)),
                         [](const testing::TestParamInfo<std::tuple<std::string, Target>>& info) {
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

// In a terminal the message comes once the terminal has its modes back, below the last
// picture, where the user sees it.
TEST(UnwritableDumpInATerminal, IsSaidBelowTheLastPicture) {
  test::VtermTerminal::Options options;
  options.env = {{"VPC_DUMP", "/dev/full"}};
  options.rows = 30;
  test::VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("movewin"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; }) && term.waitSettled())
      << term.describe();
  term.typeChar(U'x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited && term.exitStatus().code == 2) << term.describe();
  EXPECT_TRUE(term.modes().echo && term.modes().canonical);
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(term.rowText(25).starts_with("movewin: VPC_DUMP: cannot write /dev/full: ")) << term.describe();
}

}  // namespace
