#pragma once
#include <cstdint>
#include <cstdio>

// The DOS file services the viewers rely on: the directory search for a normal file,
// the last-write date of an open file, and reading an open file of any size in pieces.
namespace pc {

constexpr uint8_t kReadOnlyAttribute = 0x01;

// What the directory search reports about the file it found.
struct FindData {
  uint8_t attribute = 0;  // kReadOnlyAttribute when the user may not write the file, else 0
  int64_t size = 0;       // bytes on disk
};

// Finds a regular file by its path. Directories, devices, sockets and missing paths
// are not found; a symbolic link counts as the file it names.
bool findNormalFile(const char* path, FindData& found);

// A last-write time in local time; a failed query leaves every field 0.
struct FileTime {
  uint16_t year = 0;
  uint8_t month = 0;  // 1 to 12
  uint8_t day = 0;    // 1 to 31
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
};

// The last-write time of a file opened with the standard library.
bool fileTime(std::FILE* file, FileTime& time);

// The size an open file has now; -1 when it cannot be told.
int64_t openFileSize(std::FILE* file);

// Reads up to count bytes at offset of an open file, leaving its position alone; fewer
// at its end, 0 past it or on an error.
size_t readFileAt(std::FILE* file, int64_t offset, void* buffer, size_t count);

}  // namespace pc
