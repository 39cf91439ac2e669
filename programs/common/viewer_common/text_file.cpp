/*
 * Loads a whole small file into memory as text. loadTextFile finds the file, opens it, checks its
 * size and allocates in that order, stopping with a message at the first failure; only then does
 * it read, and keepTextModeBytes compacts the result.
 */
#include "programs/common/viewer_common/text_file.h"

#include <cstdio>
#include <new>

#include "programs/common/viewer_common/message.h"

namespace viewer {
namespace {

// Closes the stream on each way out of loadTextFile; unique_ptr does not call it for a null
// pointer, so a failed open never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool loadTextFile(const char* path, const LoadMessages& messages, TextFile& file) {
  if (!pc::findNormalFile(path, file.findData)) {
    printMessage(messages.notFound, path);
    return false;
  }
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path, "r"));
  if (!stream) {
    printMessage(messages.cannotOpen, path);
    return false;
  }
  // The size is checked before anything is allocated for it.
  if (file.findData.size >= kFileSizeLimit) {
    printMessage(messages.tooLarge, path);
    return false;
  }
  file.fileSize = static_cast<int32_t>(file.findData.size);
  file.text.reset(new (std::nothrow) uint8_t[static_cast<size_t>(file.fileSize)]);
  if (!file.text) {
    printMessage(messages.noMemory, path);
    return false;
  }
  pc::fileTime(stream.get(), file.fileTime);
  const size_t read = std::fread(file.text.get(), 1, static_cast<size_t>(file.fileSize), stream.get());
  // The size check keeps the count below 0xFFF0, so it fits 16 bits.
  file.textLength = static_cast<uint16_t>(keepTextModeBytes(file.text.get(), read));
  return true;
}

size_t keepTextModeBytes(uint8_t* bytes, size_t count) {
  size_t kept = 0;
  for (size_t i = 0; i < count && bytes[i] != 0x1A; ++i) {
    // kept never runs ahead of i, so no unread byte is overwritten. The bytes A, 0x0D, 0x0A, B,
    // 0x1A, C leave A, 0x0A, B and return 3.
    if (bytes[i] != 0x0D) bytes[kept++] = bytes[i];
  }
  return kept;
}

}  // namespace viewer
