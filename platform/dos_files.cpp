/*
 * Answers file queries through POSIX calls on a path or a stream's descriptor. The stream calls
 * bypass stdio's buffer, so output not yet flushed is missing from sizes and data.
 */
#include "platform/dos_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace pc {

bool findNormalFile(const char* path, FindData& found) {
  struct stat info {};
  if (path == nullptr || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  found.size = static_cast<int64_t>(info.st_size);
  // access tests the real user's rights, not the effective user's.
  found.attribute = access(path, W_OK) == 0 ? 0 : kReadOnlyAttribute;
  return true;
}

bool fileTime(std::FILE* file, FileTime& time) {
  time = FileTime{};
  struct stat info {};
  if (file == nullptr || fstat(fileno(file), &info) != 0) return false;
  std::tm local{};
  if (localtime_r(&info.st_mtime, &local) == nullptr) return false;
  // tm_year counts from 1900 and tm_mon from 0: 95 and 0 become 1995 and 1.
  time.year = static_cast<uint16_t>(local.tm_year + 1900);
  time.month = static_cast<uint8_t>(local.tm_mon + 1);
  time.day = static_cast<uint8_t>(local.tm_mday);
  time.hour = static_cast<uint8_t>(local.tm_hour);
  time.minute = static_cast<uint8_t>(local.tm_min);
  time.second = static_cast<uint8_t>(local.tm_sec);
  return true;
}

int64_t openFileSize(std::FILE* file) {
  struct stat info {};
  if (file == nullptr || fstat(fileno(file), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

// pread leaves the file position alone. If 10 bytes at 100 first yield 4, the next pass asks for 6
// at 104; a short count means end of file or an error.
size_t readFileAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (file == nullptr || offset < 0) return 0;
  auto* bytes = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t got =
        pread(fileno(file), bytes + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace pc
