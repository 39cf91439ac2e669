#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/dos_files.h"

namespace viewer {

// Files of this many bytes or more are refused: the text must fit one 64 KB segment.
constexpr int64_t kFileSizeLimit = 0xFFF0;

// What a viewer prints when it cannot load its file; a "%s" in a text takes the name.
struct LoadMessages {
  const char* notFound;
  const char* cannotOpen;
  const char* tooLarge;
  const char* noMemory;
};

// A file read in text mode: carriage returns dropped, the text ending before the first 0x1A.
struct TextFile {
  std::unique_ptr<uint8_t[]> text;  // fileSize bytes, of which textLength hold the text
  uint16_t textLength = 0;
  int32_t fileSize = 0;  // as the directory search reports it
  pc::FindData findData;
  pc::FileTime fileTime;
};

// Finds, opens, checks and reads the file at path. On failure prints the matching
// message (with path) through the console and returns false.
bool loadTextFile(const char* path, const LoadMessages& messages, TextFile& file);

// Text-mode reading over bytes in memory: drops every 0x0D and stops at the first 0x1A,
// compacting in place. Returns the number of bytes kept.
size_t keepTextModeBytes(uint8_t* bytes, size_t count);

}  // namespace viewer
