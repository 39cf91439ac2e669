/*
 * Reads files of the source tree and, before each test, fills tracked from git ls-files and
 * derives paths from it; without git or a checkout the test is skipped and its body does not run.
 */
#include "tests/docs/source_tree.h"

#include <fstream>
#include <sstream>

#include "tests/docs/doc_tree.h"
#include "tests/support/process/child_process.h"

namespace docs {
namespace {

constexpr int kGitTimeoutMs = 60000;

}  // namespace

std::string sourceText(const std::string& path) {
  std::ifstream in(std::string(PCSUITE_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void SourceTreeTest::SetUp() {
  if (!test::onPath("git")) GTEST_SKIP() << "git is not installed: the tracked files cannot be listed";
  const test::RunResult listing =
      test::runToEnd({"/usr/bin/env", "git", "-C", PCSUITE_SOURCE_DIR, "ls-files", "-z"}, {}, kGitTimeoutMs);
  if (listing.status != 0)
    GTEST_SKIP() << "git ls-files ended with status " << listing.status << ": " << PCSUITE_SOURCE_DIR
                 << " is not a git checkout";
  // With -z git ends each name with a zero byte and does not quote it, so unusual names stay
  // whole.
  std::istringstream names(listing.output);
  for (std::string name; std::getline(names, name, '\0');) tracked.push_back(name);
  paths = withFolders(tracked);
}

}  // namespace docs
