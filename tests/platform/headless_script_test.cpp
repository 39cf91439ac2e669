// Input scripts run by programs: settle between steps that depend on each other, and
// scripts the headless back end refuses, with status 2 and a line that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/headless/script_file.h"
#include "tests/support/headless_run.h"

namespace {

// Clicking New in menubar's File menu opens a modal box, which then takes every click:
// one on Edit in the bar changes nothing. Three idle reads after the click on New are
// not enough: the menu's hover checks take them, the click on Edit comes before the
// program saw New's release, and the driver never reports a release while a button is
// down, so no box opens and Edit's pull-down does. Settle waits for the program instead.
TEST(HeadlessScript, SettleLetsTheProgramCatchUpBeforeTheNextStep) {
  const struct {
    const char* between;
    bool boxOpen;
  } cases[] = {{"idle 3", false}, {"settle", true}};
  for (const auto& c : cases) {
    const std::string between = std::string(c.between) + "\n";
    const test::HeadlessRun run = test::runHeadless(
        "menubar", "click left 1 0\n" + between + "click left 3 2\n" + between + "click left 16 0\nsettle\n");
    ASSERT_EQ(run.exitCode(), 3) << run.describe();
    ASSERT_TRUE(run.screen) << run.describe();
    EXPECT_EQ(run.screen->text(31, 11, 10) == "New Action", c.boxOpen) << c.between << "\n" << run.dump;
  }
}

std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(HeadlessScript, WhatIsNoScriptIsRefusedWithStatus2) {
  const std::string folder = testing::TempDir();
  const std::string tooLarge = writeFile("script_too_large", std::string(pc::kMaxScriptBytes + 1, '\n'));
  const std::string missing = testing::TempDir() + "no_such_script";
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {folder, "a folder, not a script"},
      {"/dev/zero", "a device, not a script"},
      {tooLarge, "larger than 1 MB"},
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
  unlink(tooLarge.c_str());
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
