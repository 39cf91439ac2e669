#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/stroke_font.h"
#include "platform/headless/headless_control.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const fs::path kBuiltFonts = PCSUITE_BGI_DIR;

TEST(StrokeFontFile, TheBuiltFontsReadBackAndSurviveARoundTrip) {
  for (const char* name : {"triplex.pcsf", "small.pcsf", "sans.pcsf", "gothic.pcsf"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = readFile(kBuiltFonts / name);
    const auto font = pc::StrokeFont::parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->serialize(), bytes);
    ASSERT_NE(font->glyph('H'), nullptr);
    EXPECT_FALSE(font->glyph('H')->strokes.empty());
    EXPECT_EQ(font->glyph(0x10), nullptr);
    EXPECT_GT(font->capHeight(), 10);
  }
}

TEST(StrokeFontFile, EveryTruncationAndAnyTrailingByteIsRejected) {
  const std::vector<uint8_t> bytes = readFile(kBuiltFonts / "sans.pcsf");
  ASSERT_GT(bytes.size(), 100u);
  for (size_t n = 0; n < bytes.size(); ++n)
    ASSERT_FALSE(pc::StrokeFont::parse(std::span(bytes.data(), n))) << "length " << n;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(pc::StrokeFont::parse(longer));
  std::vector<uint8_t> wrongVersion = bytes;
  wrongVersion[4] = 2;
  EXPECT_FALSE(pc::StrokeFont::parse(wrongVersion));
}

// The driver directory comes from VPC_BGI_DIR here, as a user would point it elsewhere.
class FontDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bgi-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    setenv("VPC_BGI_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VPC_BGI_DIR");
    fs::remove_all(dir_);
  }
  // Starts graphics, asks for the sans-serif font; returns graphresult.
  int16_t selectSans() {
    pc::headless::reset();
    int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "/nonexistent");
    EXPECT_EQ(graphresult(), grOk);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    return graphresult();
  }
  fs::path dir_;
};

TEST_F(FontDirectory, AMissingOrDamagedFontFileGivesAFontErrorAndKeepsTheStyle) {
  const std::vector<uint8_t> good = readFile(kBuiltFonts / "sans.pcsf");
  struct Case {
    const char* name;
    std::vector<uint8_t> contents;  // empty: no file at all
    int16_t expected;
  };
  const Case cases[] = {
      {"missing", {}, grFontNotFound},
      {"not a font", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, grInvalidFont},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), grInvalidFont},
      {"good", good, grOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "sans.pcsf");
    if (!c.contents.empty()) writeFile(dir_ / "sans.pcsf", c.contents);
    EXPECT_EQ(selectSans(), c.expected);
    if (c.expected != grOk) {
      EXPECT_EQ(textwidth("abc"), 24);
      outtextxy(0, 0, "still drawn");
    }
    closegraph();
  }
}

TEST_F(FontDirectory, AStrokeWithoutPointsIsSkippedAndTheRestOfTheGlyphDrawn) {
  // Cap height 8, one glyph 'A': a stroke of no points, then a stroke of one point (1, -1).
  const std::vector<uint8_t> font = {'P', 'C', 'S', 'F', 1, 8, 2, 'A', 1, 6, 2, 0, 1, 1, 0xFF};
  ASSERT_TRUE(pc::StrokeFont::parse(font));
  writeFile(dir_ / "sans.pcsf", font);
  ASSERT_EQ(selectSans(), grOk);
  setcolor(LIGHTRED);
  outtextxy(100, 100, "AA");
  // Size 4 draws 3 pixels per 4 font units: the point lands at (101, 105), and the second
  // glyph's, 6 units further, at (105, 105).
  int lit = 0;
  for (int16_t y = 90; y < 120; ++y)
    for (int16_t x = 90; x < 130; ++x) lit += getpixel(x, y) == LIGHTRED;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(getpixel(101, 105), LIGHTRED);
  EXPECT_EQ(getpixel(105, 105), LIGHTRED);
  closegraph();
}

}  // namespace
