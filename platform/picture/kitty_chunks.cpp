/*
 * Wraps a payload in kitty graphics sequences appended to a string: add stages the bytes, and
 * write turns each staged chunk into one sequence.
 */
#include "platform/picture/kitty_chunks.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

void appendBase64(std::string& out, const uint8_t* data, size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < size; i += 3) {
    // Missing bytes count as 0 and show as '=': the single byte 0x4D gives "TQ==". As 3072 divides
    // by 3, only the last chunk can be padded.
    const uint32_t bits =
        static_cast<uint32_t>(data[i]) << 16 | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
    out += kDigits[bits >> 18 & 63];
    out += kDigits[bits >> 12 & 63];
    out += i + 1 < size ? kDigits[bits >> 6 & 63] : '=';
    out += i + 2 < size ? kDigits[bits & 63] : '=';
  }
}

}  // namespace

// A full chunk waits until more payload comes: only then is it known not to be the last.
void KittyChunks::add(const uint8_t* data, size_t size) {
  while (size > 0) {
    if (stagedSize_ == kChunkBytes) write(true);
    // Of 5000 bytes, 3072 go out with m=1 and 1928 stay staged for finish.
    const size_t taken = std::min(size, kChunkBytes - stagedSize_);
    std::memcpy(staged_ + stagedSize_, data, taken);
    stagedSize_ += taken;
    data += taken;
    size -= taken;
  }
}

void KittyChunks::write(bool more) {
  out_ += "\x1b_G";
  if (!keys_.empty()) out_ += keys_ + ',';
  keys_.clear();
  out_ += more ? "m=1;" : "m=0;";
  appendBase64(out_, staged_, stagedSize_);
  out_ += "\x1b\\";
  stagedSize_ = 0;
}

}  // namespace pc
