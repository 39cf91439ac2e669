// A terminal's answers to the picture queries, with keys typed among them, cut into
// chunks with time gaps, through the picture protocol detector. Besides surviving
// anything, what it makes of the bytes must not depend on how they were cut, as long as
// they came before its time-out; what it keeps as typed is never more than came.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picture/picture_protocol_detector.h"

namespace {

using pc::PictureProtocolDetector;
using pc::PictureSupport;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "picture protocol detector: %s\n", what);
  std::abort();
}

bool same(const PictureSupport& a, const PictureSupport& b) {
  return a.protocol == b.protocol && a.pixelPointer == b.pixelPointer && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight && a.answered == b.answered && a.typed == b.typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  PictureProtocolDetector cut(0);
  std::string all;
  int64_t now = 0;
  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange<int64_t>(0, 20);
    const std::string bytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 32));
    cut.expire(now);
    if (cut.done()) break;
    cut.feed(bytes, now);
    all += bytes;
  }
  if (now >= PictureProtocolDetector::kTimeoutMs && !cut.done()) fail("not done after the time-out");
  cut.expire(PictureProtocolDetector::kTimeoutMs);
  if (!cut.done()) fail("not done at the time-out");
  const PictureSupport result = cut.result();
  if (result.typed.size() > all.size()) fail("more typed than came");

  PictureProtocolDetector whole(0);
  whole.feed(all, 0);
  whole.expire(PictureProtocolDetector::kTimeoutMs);
  if (!same(whole.result(), result)) fail("the result depends on how the bytes were cut");
  return 0;
}
