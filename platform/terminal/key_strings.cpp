/*
 * Builds a sorted list of key strings from a terminfo entry and tells whether the bytes read so
 * far are one of them, begin a longer one, or both. The constructor looks up the names of
 * capabilityTable in the entry, keeps the strings that pass its tests and sorts them. match
 * depends on that order and on no string being held twice. Its key and longer results are
 * independent, so a caller that gets both needs the next byte to tell which string is coming.
 */
#include "platform/terminal/key_strings.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace pc {
namespace {

constexpr char kEsc = '\x1b';

struct Capability {
  std::string name;
  uint16_t key;
  bool named;
};

// In the order their strings count when an entry gives two of them the same string.
const std::vector<Capability>& capabilityTable() {
  static const std::vector<Capability> table = [] {
    const std::pair<const char*, uint16_t> cursorKeys[] = {
        {"UP", keys::Up},   {"DN", keys::Down},    {"RIT", keys::Right},    {"LFT", keys::Left},  {"HOM", keys::Home},
        {"END", keys::End}, {"PRV", keys::PageUp}, {"NXT", keys::PageDown}, {"IC", keys::Insert}, {"DC", keys::Delete},
    };
    // The unmodified keys' own names, in the order of cursorKeys.
    const char* const plainNames[] = {"kcuu1", "kcud1", "kcuf1", "kcub1", "khome",
                                      "kend",  "kpp",   "knp",   "kich1", "kdch1"};
    std::vector<Capability> all;
    for (size_t i = 0; i < std::size(cursorKeys); ++i) all.push_back({plainNames[i], cursorKeys[i].second, true});
    all.push_back({"kcbt", keys::ShiftTab, true});
    for (int n = 1; n <= 12; ++n) all.push_back({"kf" + std::to_string(n), keys::function(n), true});
    for (const auto& [suffix, key] : cursorKeys) {
      all.push_back({std::string("k") + suffix, keys::cursor(key, keys::Shift), true});
      all.push_back({std::string("k") + suffix + "5", keys::cursor(key, keys::Ctrl), true});
    }
    // kf13 to kf24 become Shift+F1 to Shift+F12, kf25 to kf36 become Ctrl+F1 to Ctrl+F12: kf25 has
    // base 25 - 24 = 1.
    for (int n = 13; n <= 36; ++n) {
      const int base = n <= 24 ? n - 12 : n - 24;
      all.push_back({"kf" + std::to_string(n), keys::function(base, n <= 24 ? keys::Shift : keys::Ctrl), false});
    }
    return all;
  }();
  return table;
}

}  // namespace

KeyStrings::KeyStrings(const Entry& entry) {
  // Walking the table, not the entry, lets the table's order settle duplicates.
  for (const Capability& capability : capabilityTable()) {
    const auto given =
        std::find_if(entry.begin(), entry.end(), [&](const auto& e) { return e.first == capability.name; });
    if (given == entry.end()) continue;
    const std::string& bytes = given->second;
    // The size test comes first, so bytes[0] is read only when it exists.
    if (bytes.size() < 2 || bytes.size() > kMaxLength || bytes[0] != kEsc) continue;
    const bool taken =
        std::any_of(strings_.begin(), strings_.end(), [&](const KeyString& s) { return s.bytes == bytes; });
    if (!taken) strings_.push_back({bytes, capability.key, capability.named});
  }
  // In byte order, a string's longer ones right after it.
  std::sort(strings_.begin(), strings_.end(), [](const KeyString& a, const KeyString& b) { return a.bytes < b.bytes; });
}

const std::vector<std::string>& KeyStrings::capabilities() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Capability& capability : capabilityTable()) all.push_back(capability.name);
    return all;
  }();
  return names;
}

KeyStrings::Match KeyStrings::match(std::string_view bytes) const {
  Match match;
  auto at = std::lower_bound(strings_.begin(), strings_.end(), bytes,
                             [](const KeyString& s, std::string_view b) { return s.bytes < b; });
  if (at != strings_.end() && at->bytes == bytes) {
    match.key = at->key;
    match.named = at->named;
    ++at;
  }
  // Strings that begin with bytes sort together from here on, so one look is enough: with ESC O 5
  // P and ESC O P held, ESC O lands on ESC O 5 P and gives longer with key 0.
  match.longer = at != strings_.end() && at->bytes.starts_with(bytes);
  return match;
}

}  // namespace pc
