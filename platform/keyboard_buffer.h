#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

// The BIOS type-ahead buffer: keys in arrival order. Like the BIOS buffer it is
// bounded; keys arriving while it is full are dropped (the BIOS beeps instead).
class KeyboardBuffer {
 public:
  static constexpr size_t kCapacity = 256;

  bool empty() const { return keys_.empty(); }
  uint16_t front() const { return keys_.front(); }
  void push(uint16_t code) {
    if (keys_.size() < kCapacity) keys_.push_back(code);
  }
  uint16_t pop() {
    const uint16_t code = keys_.front();
    keys_.pop_front();
    return code;
  }
  void clear() { keys_.clear(); }

 private:
  std::deque<uint16_t> keys_;
};

}  // namespace pc
