/*
 * Checks loading, line indexing and character access of the text document, using real fixture
 * files. A test loads a file and, where it wants lines, calls buildIndex before asking for
 * lineCount, lineStart or getLine. Failed loads are judged by the messages they leave on the
 * headless screen.
 */
#include "programs/flipview/text_document.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/headless/headless_control.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/text/video_text.h"

namespace {

class TextDocument : public ::testing::Test {
 protected:
  // The clear screen matters to the failure test, which expects its messages from row 0 on.
  void SetUp() override {
    pc::headless::reset();
    pc::clearScreen();
  }
  flipview::TextDocument document;
};

TEST_F(TextDocument, KeepsTheWholeNameAndTheWholeExpandedLine) {
  const test::FixtureFile fixture("a_file_name_much_longer_than_twelve_characters.txt",
                                  "\t" + std::string(120, 'w') + "\r\nnext\r\n");
  ASSERT_TRUE(document.load(fixture.path().c_str()));
  document.buildIndex();
  EXPECT_EQ(document.name(), fixture.path());
  // The line break at the end of the file opens a third, empty line.
  ASSERT_EQ(document.lineCount(), 3);
  std::string line;
  document.getLine(line, document.lineStart(0));
  EXPECT_EQ(line, std::string(5, ' ') + std::string(120, 'w'));
  document.getLine(line, document.lineStart(1));
  EXPECT_EQ(line, "next");
  document.getLine(line, document.lineStart(2));
  EXPECT_EQ(line, "");
}

TEST_F(TextDocument, CharAtAnswersTheEndMarkPastTheText) {
  // The literal is split because c and d are hex digits and would otherwise be read as part of the
  // \x1A escape.
  const test::FixtureFile fixture("short.txt",
                                  "ab\x1A"
                                  "cd");
  ASSERT_TRUE(document.load(fixture.path().c_str()));
  EXPECT_EQ(document.charAt(0), 'a');
  EXPECT_EQ(document.charAt(1), 'b');
  EXPECT_EQ(document.charAt(2), 0x1A);
  EXPECT_EQ(document.charAt(100000), 0x1A);
  EXPECT_EQ(document.fileSize(), 5);
}

TEST_F(TextDocument, EveryLineIsIndexed) {
  const test::FixtureFile fixture("many.txt", test::numberedLines(5000, true));
  ASSERT_TRUE(document.load(fixture.path().c_str()));
  document.buildIndex();
  ASSERT_EQ(document.lineCount(), 5001);
  std::string line;
  document.getLine(line, document.lineStart(4999));
  EXPECT_EQ(line, "line 5000");
}

TEST_F(TextDocument, FailuresPrintTheirMessages) {
  // One byte more than the 65519 that the hex row test loads successfully.
  const test::FixtureFile tooLarge("large.txt", std::string(65520, 'L'));
  EXPECT_FALSE(document.load("/no/such/file"));
  EXPECT_FALSE(document.load(tooLarge.path().c_str()));
  EXPECT_FALSE(document.ownsBuffer());
  EXPECT_EQ(test::screenText(0, 2), "Can't find file /no/such/file\nFile is too large");
}

}  // namespace
