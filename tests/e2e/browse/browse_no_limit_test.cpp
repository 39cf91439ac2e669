/*
 * Drives the viewer by keys and reads the result off the terminal's screen. Row 0 is the status
 * line, rows 1 to 23 hold the page and row 24 the key line, so the last page of n lines starts at
 * line n - 22. Expected rows go to a helper that waits for them and are then compared, since the
 * program redraws in its own time. Within a test each step starts from the page the step before it
 * left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/programs/large_files.h"
#include "tests/support/programs/viewer_terminal.h"

// browse --no-limit in a real terminal, on files past the limit: a mebibyte of lines, a
// sparse file of 4 GiB, a file that shrinks and grows while shown.
namespace {

using test::VtermTerminal;

// 2 to the power of 32, one more than 32 bits can hold; the ull keeps the shift out of int, where
// it would overflow.
constexpr uint64_t k4GiB = 4ull << 30;

std::vector<std::string> numbered(const char* word, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(word + std::string(" ") + std::to_string(i));
  return out;
}

class BrowseNoLimit : public ::testing::Test {
 protected:
  void open(const test::FixtureFile& file) {
    ASSERT_TRUE(test::startViewer(term_, "browse", {"--no-limit", file.path()}));
  }
  std::vector<std::string> shown(int first, const std::vector<std::string>& expected) {
    return test::rowsOnceShown(term_, first, expected);
  }
  std::vector<std::string> afterKey(VTermKey key, const std::vector<std::string>& page) {
    term_.pressKey(key);
    return shown(1, page);
  }
  std::vector<int> search(char key, const std::string& text, const std::vector<int>& expected) {
    return test::searchWithAlt(term_, key, text, expected);
  }
  void endHighlight() { test::endHighlight(term_); }

  VtermTerminal term_;
};

TEST_F(BrowseNoLimit, StartUpFailuresNameTheFileAsWithinTheLimit) {
  for (const char* path : {"/no/such/file.txt", "/tmp"}) {
    VtermTerminal term;
    EXPECT_EQ(test::runToExit(term, "browse", {"--no-limit", path}), 1) << term.describe();
    const std::string message = std::string("Can't find the file ") + path;
    EXPECT_EQ(term.rowText(0, 0, static_cast<int>(message.size())), message) << term.describe();
  }
}

TEST_F(BrowseNoLimit, AMebibyteOfLinesPagesAndSearchesToBothEnds) {
  const std::string text = test::numberedLines(test::kMebibyteLines);
  ASSERT_GE(text.size(), 1u << 20);
  const test::FixtureFile file("mebibyte.txt", text);
  open(file);
  EXPECT_EQ(term_.rowText(0).substr(47, 13), "Size: " + std::to_string(text.size()));
  EXPECT_EQ(afterKey(VTERM_KEY_END, numbered("line", 96378, 96400)), numbered("line", 96378, 96400));
  EXPECT_EQ(afterKey(VTERM_KEY_PAGEUP, numbered("line", 96355, 96377)), numbered("line", 96355, 96377));
  EXPECT_EQ(afterKey(VTERM_KEY_HOME, numbered("line", 1, 23)), numbered("line", 1, 23));

  // The s search goes down from the page and makes a match below it row 23; the r search goes up
  // and puts its match on row 1.
  EXPECT_EQ(search('s', "line 96400", {23}), std::vector<int>{23});
  EXPECT_EQ(shown(22, {"line 96399", "line 96400"}), (std::vector<std::string>{"line 96399", "line 96400"}))
      << "the last line found from the first page becomes the last row";
  endHighlight();
  EXPECT_EQ(search('r', "line 1", {1}), std::vector<int>{1});
  EXPECT_EQ(shown(1, {"line 19999"}), std::vector<std::string>{"line 19999"}) << "the nearest line above the page";
  endHighlight();
  term_.pressKey(VTERM_KEY_HOME);
  EXPECT_EQ(search('r', "line", {}), std::vector<int>{}) << "nothing above the first line";
  const std::string keyRow = " <Home=Top>  <End=Bot>  <PgUp=Prev>  <PgDn=Next> <Alt-S=Search>  <Esc=Quit>";
  EXPECT_EQ(shown(24, {keyRow}), std::vector<std::string>{keyRow}) << "no key is waited for";
}

TEST_F(BrowseNoLimit, ASparse4GiBFileOpensAtOnceReachesItsLastLineAndStaysSmall) {
  const test::FixtureFile file("sparse.txt", "");
  // The zero bytes between the two texts make one line of almost 4 GiB; the line feed ahead of the
  // tail ends it.
  const std::string made = test::sparseFile(file, "first line\n", "\n" + test::tailLines(100), k4GiB);
  if (!made.empty()) GTEST_SKIP() << "no sparse file of 4 GiB here: " << made;
  open(file);
  EXPECT_EQ(term_.rowText(0).substr(47, 16), "Size: 4294967296");
  // The size takes 16 characters here, columns 47 to 62, and so covers column 62, where the
  // attribute stands after a shorter size.
  EXPECT_EQ(term_.rowText(0).substr(64, 9), "Attr: R-W") << "moved on past the size";
  EXPECT_EQ(test::trimmedRows(term_, 1, 2), (std::vector<std::string>{"first line", ""})) << "zero bytes are blank";

  EXPECT_EQ(afterKey(VTERM_KEY_END, numbered("tail", 78, 100)), numbered("tail", 78, 100));
  term_.pressKey(VTERM_KEY_PAGEUP);
  EXPECT_EQ(shown(23, {"tail 77"}), std::vector<std::string>{"tail 77"});
  EXPECT_EQ(search('s', "tail 100", {23}), std::vector<int>{23});
  endHighlight();
  EXPECT_EQ(shown(1, numbered("tail", 78, 100)), numbered("tail", 78, 100));
  EXPECT_EQ(afterKey(VTERM_KEY_HOME, {"first line"}), std::vector<std::string>{"first line"});

  const long peak = test::peakMemoryKb(term_.pid());
  ASSERT_GT(peak, 0);
  // Sanitizers use memory of their own, so the limit of 8 MiB is checked in plain builds only.
  if (!test::kSanitized) {
    EXPECT_LT(peak, 8 * 1024) << "KiB at the peak";
  }
}

TEST_F(BrowseNoLimit, AFileThatShrinksOrGrowsWhileShownIsFollowedAtTheNextKey) {
  const test::FixtureFile file("changing.txt", test::numberedLines(200));
  open(file);
  term_.pressKey(VTERM_KEY_END);
  EXPECT_EQ(shown(1, numbered("line", 178, 200)), numbered("line", 178, 200));

  std::filesystem::resize_file(file.path(), test::numberedLines(50, true).size());
  term_.pressKey(VTERM_KEY_DOWN);
  const std::vector<std::string> lastPage = [] {
    std::vector<std::string> page = numbered("line", 29, 50);
    page.push_back("");  // the empty last line after the final line feed
    return page;
  }();
  EXPECT_EQ(shown(1, lastPage), lastPage) << "no line past the new end";
  EXPECT_EQ(term_.rowText(0).substr(47), "Size: 391      Attr: R-W shrunk  ") << term_.describe();

  std::ofstream(file.path(), std::ios::app) << "line 51\nline 52";
  term_.pressKey(VTERM_KEY_END);
  EXPECT_EQ(shown(1, numbered("line", 30, 52)), numbered("line", 30, 52));
  EXPECT_EQ(term_.rowText(0).substr(47, 24), "Size: 406      Attr: R-W");
  EXPECT_EQ(term_.rowText(0).substr(71), std::string(9, ' ')) << "the notice goes once the file grows";
}

}  // namespace
