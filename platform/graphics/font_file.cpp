#include "platform/graphics/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {
namespace {

// The file's bytes up to its end; false when a read fails or it outgrows the bound.
bool readAll(int fd, std::vector<uint8_t>& bytes) {
  uint8_t chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + static_cast<size_t>(n) > kMaxFontFileBytes) return false;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

}  // namespace

FontFileRead readFontFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return FontFileRead::Missing;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                       static_cast<uint64_t>(status.st_size) <= kMaxFontFileBytes;
  const bool read = regular && readAll(fd, bytes);
  ::close(fd);
  if (read) return FontFileRead::Read;
  bytes.clear();
  return FontFileRead::Unusable;
}

}  // namespace pc
