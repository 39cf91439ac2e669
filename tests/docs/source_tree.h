#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docs {

// The text of a file of the source tree, by its path in the tree; empty when it cannot
// be read.
std::string sourceText(const std::string& path);

// Tests of what the docs say against the source tree as git tracks it; skipped where
// git cannot list it (no git, or a tree that is not a checkout).
class SourceTreeTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::vector<std::string> tracked;  // the tracked files, as git ls-files names them
  std::vector<std::string> paths;    // those files and their folders (withFolders)
};

}  // namespace docs
