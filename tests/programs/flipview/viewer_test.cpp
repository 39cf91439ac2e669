/*
 * Drives the viewer with key codes and checks the result on a headless 80-column screen: status
 * line on row 0, 23 page rows, key line on row 24. The fixture loads a file into a text document,
 * lets the hex document share it, and gives the viewer pointers to both. Keys that a search will
 * read must be queued before the call that starts it. The tests then compare the top line, the
 * screen text and the attributes.
 */
#include "programs/flipview/viewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "platform/headless/headless_control.h"
#include "platform/key_codes.h"
#include "programs/flipview/hex_document.h"
#include "tests/support/process/fixture_file.h"
#include "tests/support/text/video_text.h"

namespace {

namespace keys = pc::keys;
constexpr uint16_t kF1 = 0x3B00;

// A viewer over a fixture file, as flipview's main builds it, on a fresh headless screen.
class Viewer : public ::testing::Test {
 protected:
  // May be called again within a test, which replaces the file, both documents' contents and the
  // viewer. A failed ASSERT in here returns from this helper, not from the test that called it.
  void open(const std::string& bytes) {
    pc::headless::reset();
    pc::clearScreen();
    // Destroys the old fixture first; the assignment alone would construct the new one, of the
    // same name, while the old one still existed.
    fixture_.reset();
    fixture_ = std::make_unique<test::FixtureFile>("viewer.txt", bytes);
    ASSERT_TRUE(text_.load(fixture_->path().c_str()));
    text_.buildIndex();
    hex_.copyFrom(text_);
    viewer_ = std::make_unique<flipview::Viewer>(&screen_, &text_, &hex_);
    pc::textColor(0);
    pc::textBackground(7);
    viewer_->drawStatusLine();
    viewer_->drawKeyLine();
    viewer_->resetPosition();
    viewer_->drawPage();
  }
  static void type(const std::string& text) {
    // The cast keeps characters above 127 from turning into negative values.
    for (const char c : text) pc::headless::pushKey(keys::forChar(static_cast<uint8_t>(c)));
  }
  // Alt-S, the text, Enter, then the key that ends the highlight of a match.
  void search(const std::string& text) {
    // The keys go into the queue before Alt-S, because onExtendedKey runs the whole search
    // dialogue before it returns.
    type(text);
    pc::headless::pushKey(keys::Enter);
    pc::headless::pushKey(keys::Space);
    viewer_->onExtendedKey(keys::AltS);
  }
  // The viewer holds pointers to these three members. They are declared before it and so are
  // destroyed after it.
  flipview::VideoScreen screen_;
  flipview::TextDocument text_;
  flipview::HexDocument hex_;
  std::unique_ptr<flipview::Viewer> viewer_;
  std::unique_ptr<test::FixtureFile> fixture_;
};

TEST_F(Viewer, DrawsTextRowsInLightGreyCutAt80Columns) {
  open("\t" + std::string(100, 'x') + "\nshort\n");
  // The tab takes 5 columns, which leaves room for 75 of the 100 letters.
  EXPECT_EQ(test::rowText(1), "     " + std::string(75, 'x'));
  EXPECT_EQ(test::rowText(2), "short" + std::string(75, ' '));
  EXPECT_EQ(test::rowText(3), std::string(80, ' '));
  for (int row = 1; row <= 23; ++row) {
    // ASSERT stops at the first wrong cell instead of reporting up to 23 * 80 = 1840 of them.
    for (int column = 0; column < 80; ++column) ASSERT_EQ(test::attrAt(column, row), 0x07) << column << "," << row;
  }
  EXPECT_EQ(test::rowText(24, 0, 79),
            "<Home=Top> <End=Bot> <PgUp=Prv> <PgDn=Next> <Alt-S=Search> <Esc=Quit> <F1=Flip>");
  // The key text is 79 characters long, so the last column is checked by its colour: black on
  // light grey, as set in open.
  EXPECT_EQ(test::attrAt(79, 24), 0x70);
}

TEST_F(Viewer, FlipShowsEachViewFromItsFirstRowAndKeepsTheStatusLine) {
  open(test::numberedLines(100));
  const std::string status = test::rowText(0);
  for (int i = 0; i < 40; ++i) viewer_->onExtendedKey(keys::Down);
  ASSERT_EQ(viewer_->topLine(), 40);
  EXPECT_EQ(test::rowText(1, 0, 7), "line 41");

  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(viewer_->document(), &hex_);
  EXPECT_EQ(viewer_->topLine(), 0);
  // The line feeds show as a glyph and do not break the row. The 66 characters of a hex row leave
  // 14 blank columns.
  EXPECT_EQ(test::rowText(1),
            "6C 69 6E 65 20 31 0A 6C 69 6E 65 20 32 0A 6C 69 | line 1◙line 2◙li" + std::string(14, ' '));
  EXPECT_EQ(test::rowText(0), status);

  // Moves the hex view off its first row, so that the flip back cannot pass merely because the
  // position was 0 already.
  viewer_->onExtendedKey(keys::PageDown);
  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(viewer_->document(), &text_);
  EXPECT_EQ(viewer_->topLine(), 0);
  EXPECT_EQ(test::rowText(1, 0, 7), "line 1 ");
  EXPECT_EQ(test::rowText(0), status);
}

TEST_F(Viewer, HexSearchFor4DFindsTheFirstRowWithTheByteOrTheCharacters) {
  // The second row holds the characters 4D and the third begins with M, whose digits are 4D. The
  // earlier row wins, whichever part of it matches.
  open(std::string(16, '.') + "....4D.........." + "M" + std::string(20, '.'));
  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(viewer_->firstMatch("4D"), 1) << "the characters 4D on the second row";

  open(std::string(16, '.') + std::string(16, '-') + "M" + "4D");
  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(viewer_->firstMatch("4D"), 2) << "the byte 0x4D on the third row";
  EXPECT_EQ(viewer_->firstMatch("2E | "), 0) << "the separator is part of the row";
  // The second row ends its digits with 2D and the third begins with 4D, but rows are searched one
  // at a time.
  EXPECT_EQ(viewer_->firstMatch("2D 4D"), std::nullopt) << "digits of bytes on different rows";

  for (int i = 0; i < 30; ++i) viewer_->onExtendedKey(keys::Down);
  EXPECT_EQ(viewer_->topLine(), 0) << "three rows cannot scroll";
}

TEST_F(Viewer, SearchStartsAtTheTopOfThePage) {
  open(test::numberedLines(100));
  EXPECT_EQ(viewer_->firstMatch("line 5"), 4);
  viewer_->onExtendedKey(keys::PageDown);
  EXPECT_EQ(viewer_->firstMatch("line 5"), 49) << "line 5 is above the page now";
  EXPECT_EQ(viewer_->firstMatch("line 24"), 23) << "the top row itself is searched";
  // An empty text matches the first row searched, which is the top one.
  EXPECT_EQ(viewer_->firstMatch(""), 23);
  EXPECT_EQ(viewer_->firstMatch("line 101"), std::nullopt) << "no wrap to the start";
}

TEST_F(Viewer, TextSearchSeesTheWholeExpandedLine) {
  open(test::numberedLines(10) + "\n" + std::string(100, '.') + "\tfar");
  // The match lies beyond column 80, where it is not drawn, and the tab counts as the 5 spaces it
  // expands to.
  EXPECT_EQ(viewer_->firstMatch(".     far"), 10);
  EXPECT_EQ(viewer_->firstMatch("\t"), std::nullopt);
}

TEST_F(Viewer, AMatchBelowThePageBecomesTheLastRowAndKeepsItsColourAfterTheKey) {
  open(test::numberedLines(100));
  search("line 41");
  EXPECT_EQ(viewer_->topLine(), 18);
  EXPECT_EQ(test::rowText(23, 0, 8), "line 41 ");
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(test::attrAt(0, row), 0x07) << "row " << row;
  EXPECT_EQ(test::rowText(24, 0, 79),
            "<Home=Top> <End=Bot> <PgUp=Prv> <PgDn=Next> <Alt-S=Search> <Esc=Quit> <F1=Flip>");
  // An argument of 1 looks at the queue without taking a key; 0 means it is empty.
  EXPECT_EQ(pc::bioskey(1), 0) << "the key after the match was taken";
}

TEST_F(Viewer, EscCancelsTheSearch) {
  open(test::numberedLines(50));
  type("line 49");
  pc::headless::pushKey(keys::Esc);
  // This key stays in the queue unless the cancelled search wrongly waits for one.
  pc::headless::pushKey(keys::Space);
  viewer_->onExtendedKey(keys::AltS);
  EXPECT_EQ(viewer_->topLine(), 0) << "nothing was searched";
  EXPECT_EQ(test::rowText(24, 0, 79),
            "<Home=Top> <End=Bot> <PgUp=Prv> <PgDn=Next> <Alt-S=Search> <Esc=Quit> <F1=Flip>");
  EXPECT_EQ(pc::bioskey(1), keys::Space) << "no key was waited for";
}

TEST_F(Viewer, AnEmptyFileShowsBlankPagesInBothViews) {
  open("");
  // 23 blank rows are joined by 22 line breaks.
  EXPECT_EQ(test::screenText(1, 23), std::string(22, '\n'));
  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(test::screenText(1, 23), std::string(22, '\n'));
  for (const uint16_t key : {keys::Home, keys::End, keys::PageUp, keys::PageDown, keys::Up, keys::Down}) {
    viewer_->onExtendedKey(key);
    EXPECT_EQ(viewer_->topLine(), 0);
  }
  EXPECT_EQ(viewer_->firstMatch(""), std::nullopt) << "the hex view of an empty file has no row";
  viewer_->onExtendedKey(kF1);
  EXPECT_EQ(viewer_->firstMatch(""), 0) << "the text view has its one empty line";
}

}  // namespace
