/*
 * Compares NeedleFinder with the standard find and rfind on 300 random texts and needles, from a
 * fixed seed so that a failure repeats. Needles have one to six characters; texts may be empty.
 */
#include "programs/common/viewer_common/needle_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

std::span<const uint8_t> span(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<size_t> found(size_t at) { return at == std::string::npos ? std::nullopt : std::optional<size_t>(at); }

TEST(NeedleFinder, FindsWhatFindAndRfindFindFromEitherEnd) {
  std::mt19937 random(1);
  for (int i = 0; i < 300; ++i) {
    std::string text(random() % 200, ' ');
    // Few letters, with a and b twice, make partial and overlapping matches common, and the zero
    // shows that the search does not stop there.
    for (char& c : text) c = "abcab\0"[random() % 6];
    std::string needle(1 + random() % 6, ' ');
    for (char& c : needle) c = "abcab\0"[random() % 6];
    const viewer::NeedleFinder finder(needle);
    // Both limits can be one past the text's size, where a forward search must find nothing.
    const size_t from = random() % (text.size() + 2);
    const size_t end = random() % (text.size() + 2);
    ASSERT_EQ(finder.first(span(text), from), found(std::string_view(text).find(needle, from)))
        << testing::PrintToString(needle) << " in " << testing::PrintToString(text) << " from " << from;
    // Cutting the text first means a match must end by end, not merely start before it.
    const std::string_view before = std::string_view(text).substr(0, std::min(end, text.size()));
    ASSERT_EQ(finder.last(span(text), end), found(before.rfind(needle)))
        << testing::PrintToString(needle) << " in " << testing::PrintToString(text) << " before " << end;
  }
}

}  // namespace
