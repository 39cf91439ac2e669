/*
 * Checks the path from a changed framebuffer to the kitty images on a terminal, first in pieces
 * and then as a whole. The chunk writer is compared with a separate base64 routine, and a PNG is
 * decoded by libpng and compared pixel by pixel. The fixture joins tracker, encoder and a test
 * terminal: each draw turns the tracker's regions into bytes and feeds them to the terminal, whose
 * picture must match the framebuffer. These objects keep their state between draws, so the image
 * counts depend on the order of draws. Two tests use a zlib allocator that fails.
 */
#include "platform/picture/kitty_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "platform/graphics/graphics_screen.h"
#include "platform/picture/indexed_png.h"
#include "platform/picture/kitty_chunks.h"
#include "platform/picture/picture_tracker.h"
#include "tests/support/picture/picture_screen.h"

namespace pc {
namespace {

// Returning Z_NULL is how a zlib allocator reports that it has no memory, so setting up the
// compressor fails at its first request.
voidpf failingAllocate(voidpf, uInt, uInt) { return Z_NULL; }
void noRelease(voidpf, voidpf) {}
const ZlibMemory kNoMemory{failingAllocate, noRelease, Z_NULL};

struct Chunk {
  std::string keys;
  std::string data;
};

// Splits the output at each graphics sequence, ESC _ G keys ; data ESC \, and keeps keys and data
// without the framing. It expects the semicolon and the terminator to be there, and skips bytes
// between sequences.
std::vector<Chunk> chunksOf(const std::string& out) {
  std::vector<Chunk> chunks;
  // The search resumes at the terminator of the chunk just read, so the same start is not found
  // twice.
  for (size_t at = 0; (at = out.find("\x1b_G", at)) != std::string::npos;) {
    const size_t semicolon = out.find(';', at), end = out.find("\x1b\\", at);
    chunks.push_back({out.substr(at + 3, semicolon - at - 3), out.substr(semicolon + 1, end - semicolon - 1)});
    at = end;
  }
  return chunks;
}

// The expected text, worked out apart from the writer under test. Three bytes give four digits,
// and missing bytes count as zero bits with '=' in their place: the bytes 0 and 7 give "AAc=".
std::string base64Of(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t bits =
        bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += kDigits[bits >> 18 & 63];
    text += kDigits[bits >> 12 & 63];
    text += i + 1 < bytes.size() ? kDigits[bits >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[bits & 63] : '=';
  }
  return text;
}

// Payloads around the 3,072-byte chunk, fed in pieces of 1,000: full chunks of 4,096
// characters go with m=1, and the last is never empty, even when the payload fills its
// chunks exactly.
TEST(KittyChunks, FullChunksThenALastOneNeverEmpty) {
  // 3,072 bytes are exactly 4,096 characters, so 3,072 still makes one chunk, marked m=0, while
  // 3,073 makes a full one and a second of four characters.
  const struct {
    size_t size;
    size_t chunks;
  } cases[] = {{1, 1}, {3071, 1}, {3072, 1}, {3073, 2}, {6144, 2}, {6145, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes");
    std::vector<uint8_t> payload(c.size);
    for (size_t i = 0; i < c.size; ++i) payload[i] = static_cast<uint8_t>(i * 7);
    std::string out;
    KittyChunks writer(out, "a=T,i=3");
    // 1,000 is not a multiple of 3, so the first piece ends one byte into a base64 group. The
    // writer has to join that byte with the next piece for the text to match.
    for (size_t at = 0; at < c.size; at += 1000) writer.add(payload.data() + at, std::min<size_t>(1000, c.size - at));
    writer.finish();
    const std::vector<Chunk> chunks = chunksOf(out);
    ASSERT_EQ(chunks.size(), c.chunks);
    std::string data;
    for (size_t i = 0; i < chunks.size(); ++i) {
      const bool last = i + 1 == chunks.size();
      // The control keys go with the first chunk alone; those after it carry just m.
      EXPECT_EQ(chunks[i].keys, (i == 0 ? "a=T,i=3," : "") + std::string(last ? "m=0" : "m=1"));
      EXPECT_TRUE(last || chunks[i].data.size() == 4096u) << chunks[i].data.size() << " characters";
      EXPECT_FALSE(chunks[i].data.empty());
      data += chunks[i].data;
    }
    // Joined, the chunks must read as one base64 text, so padding inside an earlier chunk would
    // fail here.
    EXPECT_EQ(data, base64Of(payload));
  }
}

// Encodes the indices row by row and collects what the writer hands out. The number of indices
// must be a multiple of the width, or the last row would be read past the end of the vector.
// Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::vector<uint8_t> pngOf(const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices, int width) {
  std::vector<uint8_t> png;
  IndexedPng writer;
  EXPECT_TRUE(writer.begin(width, static_cast<int>(indices.size()) / width, palette,
                           [&](const uint8_t* data, size_t size) { png.insert(png.end(), data, data + size); }));
  for (size_t row = 0; row < indices.size(); row += static_cast<size_t>(width))
    EXPECT_TRUE(writer.row(indices.data() + row));
  EXPECT_TRUE(writer.finish());
  return png;
}

TEST(IndexedPng, TakesTheSmallestBitDepthOfItsPaletteAndDecodesAsGiven) {
  // A depth of n bits holds 2^n palette entries, and the cases stand on both sides of each step: 2
  // colours fit 1 bit, 3 need 2 bits, 5 need 4.
  const struct {
    size_t colours;
    int depth;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours");
    const std::vector<uint32_t> palette(kGraphicsPalette.begin(), kGraphicsPalette.begin() + c.colours);
    constexpr int kWidth = 13;  // rows that end inside a byte
    std::vector<uint8_t> indices;
    for (int i = 0; i < kWidth * 5; ++i) indices.push_back(static_cast<uint8_t>(i * 3 % c.colours));
    const std::vector<uint8_t> png = pngOf(palette, indices, kWidth);
    ASSERT_GT(png.size(), 25u);
    // The signature takes 8 bytes, the length and type of IHDR 8, and width and height 4 each,
    // which puts the bit depth at byte 24.
    EXPECT_EQ(png[24], c.depth) << "IHDR's bit depth";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format has to be set before PNG_IMAGE_SIZE, which depends on it. RGB makes libpng look
    // up the palette, so the colours themselves are compared below.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (size_t i = 0; i < indices.size(); ++i)
      ASSERT_EQ(static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]), palette[indices[i]])
          << "pixel " << i;
  }
}

TEST(IndexedPng, WithoutMemoryForZlibItSaysSoAndWritesNothing) {
  IndexedPng writer(kNoMemory);
  size_t written = 0;
  EXPECT_FALSE(writer.begin(8, 8, {0, 0xFFFFFF}, [&](const uint8_t*, size_t size) { written += size; }));
  // The failure has to come before any output, even the PNG signature.
  EXPECT_EQ(written, 0u);
}

// Holds one picture through several draws: the framebuffer is what should be shown, the tracker
// knows what was last sent, and the terminal keeps the images it was given.
class KittyEncoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_.cellWidth = 9;
    layout_.cellHeight = 18;
    // The grid comes from the encoder and depends on the cell size, so the layout must be filled
    // in first.
    tracker_.setLayout(layout_, encoder_.gridWidth(layout_), encoder_.gridHeight(layout_));
  }

  // Draws a rectangle, sends the frame, feeds it to the terminal.
  void draw(const PixelRect& area, uint8_t colour) {
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) framebuffer_.row(y)[x] = colour;
    std::string bytes;
    // The tracker is both the source of the regions and an argument of encode, which must run
    // before the next update changes the tracker's frame.
    ASSERT_TRUE(encoder_.encode(tracker_, tracker_.update({&framebuffer_, area, {}}), bytes));
    terminal_.feed(bytes);
    ASSERT_EQ(terminal_.error(), "");
  }

  // Compares every pixel of the 640 x 480 picture, not just the last area, so an image wrongly
  // removed or covered shows up too.
  bool showsTheScreen() const {
    const std::vector<uint32_t> shown = terminal_.picture(640, 480);
    for (int i = 0; i < 640 * 480; ++i)
      if (shown[i] != kGraphicsPalette[framebuffer_.pixels()[i]]) return false;
    return true;
  }

  PictureLayout layout_;
  Framebuffer framebuffer_;
  PictureTracker tracker_;
  KittyEncoder encoder_;
  // 100 x 40 cells of 9 x 18 are 900 x 720 pixels, which leaves room for the whole picture.
  test::PictureScreen terminal_{9 * 100, 18 * 40, 9, 18};
};

// Each change a placement above the others, at its cell with a pixel offset; one that
// hides the ones before takes them off.
TEST_F(KittyEncoderTest, ChangesArePlacedAboveTheImagesTheyCoverWhichGo) {
  draw(Framebuffer::bounds(), 1);
  EXPECT_EQ(terminal_.kittyImages(), 1u);
  draw({100, 100, 100, 100}, 4);
  EXPECT_TRUE(showsTheScreen());
  // Cells are 9 pixels wide, so column 96 is 10 * 9 + 6. The area starts left of pixel 100 because
  // regions are widened to the encoder's grid.
  EXPECT_EQ(terminal_.lastArea().left, 96) << "at cell 10 with an offset of 6";
  EXPECT_EQ(terminal_.kittyImages(), 2u);
  draw({90, 90, 130, 130}, 14);
  EXPECT_TRUE(showsTheScreen());
  EXPECT_EQ(terminal_.kittyImages(), 2u) << "the first change is under the second";
  // 401 of the 480 rows change, enough for the tracker to report the whole picture, and that image
  // hides both earlier ones.
  draw({0, 0, 639, 400}, 2);
  EXPECT_TRUE(showsTheScreen());
  EXPECT_EQ(terminal_.kittyImages(), 1u) << "the whole picture again";
}

TEST_F(KittyEncoderTest, TheTerminalHoldsAFewImagesAtMost) {
  draw(Framebuffer::bounds(), 1);
  // Single pixels scattered over the screen seldom cover each other, so images would pile up
  // without a limit. When i & 15 is 1 the pixel already has that colour, and the encoder must also
  // succeed with nothing to send.
  for (int i = 0; i < 200; ++i)
    draw({i * 3 % 600, i * 37 % 460, i * 3 % 600, i * 37 % 460}, static_cast<uint8_t>(i & 15));
  EXPECT_TRUE(showsTheScreen());
  EXPECT_LE(terminal_.kittyImages(), KittyEncoder::kMostImages + 1);
}

TEST(KittyEncoder, WithoutMemoryForZlibItFailsAtOnce) {
  Framebuffer framebuffer;
  PictureTracker tracker;
  KittyEncoder encoder(kNoMemory);
  tracker.setLayout({}, 0, 0);
  std::string bytes;
  EXPECT_FALSE(encoder.encode(tracker, tracker.update({&framebuffer, Framebuffer::bounds(), {}}), bytes));
}

}  // namespace
}  // namespace pc
