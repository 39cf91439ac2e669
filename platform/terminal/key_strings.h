#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

// The key strings of a terminal's own terminfo entry, the decoder's second source beside
// its built-in rules: an entry with strings of its own (ESC Tab for Shift-Tab, ESC O 5 P
// for Ctrl+F1) decodes as it says. A capability that names its key whatever the terminal
// (the cursor and editing keys, their Shift and Ctrl forms, kcbt, kf1 to kf12) wins over
// the built-in rules; kf13 to kf36, which terminal families number differently, count
// only where the built-in rules know nothing (as Shift+F1.. and Ctrl+F1.., as xterm
// numbers them). Only strings that start with Esc count: single bytes decode as typed.
class KeyStrings {
 public:
  // A capability name and its string, as the entry has it.
  using Entry = std::vector<std::pair<std::string, std::string>>;

  // What bytes read so far make of the strings.
  struct Match {
    uint16_t key = 0;     // the key of the string they are, 0 when they are none
    bool named = false;   // that key is the capability's own, whatever the terminal
    bool longer = false;  // they begin a longer string
  };

  // The longest string that counts; the decoder keeps no more of a sequence.
  static constexpr size_t kMaxLength = 16;

  KeyStrings() = default;
  explicit KeyStrings(const Entry& entry);

  // The capabilities an entry is read for.
  static const std::vector<std::string>& capabilities();

  bool empty() const { return strings_.empty(); }
  Match match(std::string_view bytes) const;

 private:
  struct KeyString {
    std::string bytes;
    uint16_t key;
    bool named;
  };
  std::vector<KeyString> strings_;
};

}  // namespace pc
