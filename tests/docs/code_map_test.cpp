// The code map names every tracked file and folder, and nothing that is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/docs/doc_tree.h"
#include "tests/docs/source_tree.h"

namespace docs {
namespace {

constexpr const char* kCodeMap = "docs/architecture.md";

// Puts each item on an indented line of its own for the failure messages; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += "  " + item + "\n";
  return out;
}

// Parses the code map afresh for each test, so both tests compare the same kind of tree with the
// fixture's paths.
class CodeMapTest : public SourceTreeTest {
 protected:
  void SetUp() override {
    SourceTreeTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it has to be checked here
    // before the map is read.
    if (IsSkipped()) return;
    std::vector<std::string> errors;
    map = DocTree::parse(sourceText(kCodeMap), errors);
    ASSERT_TRUE(errors.empty()) << kCodeMap << ":\n" << joined(errors);
    // A map without lines could name nothing stale, and the second test would pass without
    // checking anything.
    ASSERT_FALSE(map.lines().empty()) << kCodeMap << " has no tree";
  }

  DocTree map;
};

TEST_F(CodeMapTest, NamesEveryTrackedFileAndFolder) {
  const std::vector<std::string> unnamed = map.unnamed(paths);
  EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " tracked paths have no line in " << kCodeMap << ":\n"
                               << joined(unnamed)
                               << "Add these lines (a folder's CMakeLists.txt goes with the folder):\n"
                               << map.suggestions(unnamed);
}

// The reverse of the test above: here the map's lines are looked up among the paths.
TEST_F(CodeMapTest, NamesNothingThatIsNotThere) {
  const std::vector<std::string> stale = map.stale(paths);
  EXPECT_TRUE(stale.empty()) << kCodeMap << " names what git does not track:\n" << joined(stale);
}

}  // namespace
}  // namespace docs
