// Input scripts run by programs: steps that wait for the program to take in the last, and
// scripts the headless back end refuses, with status 2 and a line that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/headless/script_file.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/process/headless_run.h"

namespace {

// Clicking New in menubar's File menu opens a modal box, which then takes every click:
// one on Edit in the bar changes nothing. However few reads come between (the menu's
// own checks of the buttons take several), each click waits until the program has
// taken in the one before, as a hand clicks again once the box is up.
TEST(HeadlessScript, AClickWaitsUntilTheProgramHasTakenInTheOneBefore) {
  for (const std::string between : {"", "idle 3\n", "settle\n"}) {
    SCOPED_TRACE(between);
    const test::HeadlessRun run = test::runHeadless(
        "menubar", "click left 1 0\n" + between + "click left 3 2\n" + between + "click left 16 0\nsettle\n");
    ASSERT_EQ(run.exitCode(), 3) << run.describe();
    ASSERT_TRUE(run.screen) << run.describe();
    EXPECT_EQ(run.screen->text(31, 11, 10), "New Action") << run.dump;
  }
}

TEST(HeadlessScript, WhatIsNoScriptIsRefusedWithStatus2) {
  const std::string folder = testing::TempDir();
  const test::FixtureFile tooLarge("script_too_large", std::string(pc::kMaxScriptBytes + 1, '\n'));
  const std::string missing = testing::TempDir() + "no_such_script";
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {folder, "a folder, not a script"},
      {"/dev/zero", "a device, not a script"},
      {tooLarge.path(), "larger than 1 MB"},
      {missing, "No such file or directory"},
  };
  for (const auto& c : cases) {
    test::HeadlessOptions options;
    options.env = {{"VPC_INPUT", c.path}};
    const test::HeadlessRun run = test::runHeadless("textwin", "", options);
    EXPECT_EQ(run.exitCode(), 2) << c.path << ": " << run.describe();
    const std::string line = "VPC_INPUT: " + c.path + ": " + c.why;
    EXPECT_EQ(run.errors.rfind(line, 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
  }
}

TEST(HeadlessScript, APipeIsReadAsAScript) {
  const std::string fifo = testing::TempDir() + "script_fifo_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    std::ofstream(fifo) << "key Enter\n";
    _exit(0);
  }
  std::string error;
  const std::optional<std::string> text = pc::readScriptFile(fifo.c_str(), error);
  waitpid(writer, nullptr, 0);
  unlink(fifo.c_str());
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(*text, "key Enter\n");
}

}  // namespace
