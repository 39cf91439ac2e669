/*
 * Finds out which picture protocol a terminal offers by parsing its replies one byte at a time.
 * feed() drives step(), a state machine whose state lasts between calls, so a reply may be split
 * over several reads. Control sequences and application strings are collected separately, and
 * their results gather in support_ until the device attributes arrive.
 */
#include "platform/terminal/picture_protocol_detector.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint8_t kEsc = 0x1B;
// The cap keeps the next digit from overflowing an int: 99999 * 10 + 9 is 999999, which is cut
// back to 99999.
constexpr int kMaxParameterValue = 99999;
// A 1 x 1 image that is only checked, never stored or shown; the answer names its id.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyOk = "Gi=31;OK";
constexpr int kSixelAttribute = 4;
constexpr int kPixelPointerMode = 1016;

}  // namespace

std::string_view PictureProtocolDetector::queries() {
  // The device attributes request has to stay last, because its answer stops the parsing and
  // replies after it would be ignored. The string is static so that the returned view stays valid.
  static const std::string all = std::string(kKittyQuery) + "\x1b[?1016$p" + "\x1b[14t" + "\x1b[c";
  return all;
}

void PictureProtocolDetector::feed(std::string_view bytes, int64_t nowMs) {
  for (const char c : bytes) {
    if (support_.answered) break;
    step(static_cast<uint8_t>(c));
  }
  // The deadline is checked after the bytes, so replies that arrive in a late call are still taken
  // in.
  expire(nowMs);
}

void PictureProtocolDetector::step(uint8_t byte) {
  switch (state_) {
    case State::Ground:
      if (byte == kEsc) state_ = State::Escape;
      return;
    case State::Escape:
      state_ = State::Ground;
      if (byte == '[') {
        state_ = State::Csi;
        parameterCount_ = 0;
        // -1 means no digit yet, which tells an absent parameter from a 0.
        value_ = -1;
        privateMarker_ = 0;
        intermediate_ = 0;
        listsSixel_ = false;
        length_ = 0;
      } else if (byte == '_') {
        state_ = State::Apc;
        apc_.clear();
      } else if (byte == kEsc) {
        state_ = State::Escape;
      }
      return;
    case State::Csi: return controlSequence(byte);
    case State::Apc:
    case State::ApcEscape: return applicationString(byte);
  }
}

void PictureProtocolDetector::endParameter() {
  const int value = std::max(value_, 0);
  if (parameterCount_ < kMaxParameters) parameters_[parameterCount_] = value;
  // The first parameter is the terminal's class, not a feature: ?62;4c lists sixel, ?4c does not.
  // Parameters beyond the array are still checked here, since attribute lists can be long.
  if (parameterCount_ > 0 && value == kSixelAttribute) listsSixel_ = true;
  ++parameterCount_;
  value_ = -1;
}

void PictureProtocolDetector::controlSequence(uint8_t byte) {
  if (byte == kEsc || ++length_ > kMaxReplyLength) {
    state_ = byte == kEsc ? State::Escape : State::Ground;
    return;
  }
  if (byte >= '0' && byte <= '9') {
    value_ = std::min(std::max(value_, 0) * 10 + (byte - '0'), kMaxParameterValue);
  } else if (byte == ';') {
    endParameter();
  } else if (byte >= 0x3C && byte <= 0x3F) {
    privateMarker_ = byte;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediate_ = byte;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    // ESC [ c stores no parameter, while ESC [ 1 ; t stores two, the second as 0.
    if (value_ >= 0 || parameterCount_ > 0) endParameter();
    state_ = State::Ground;
    finishControlSequence(byte);
  } else {
    state_ = State::Ground;
  }
}

void PictureProtocolDetector::finishControlSequence(uint8_t final) {
  if (privateMarker_ == '?' && final == 'c' && intermediate_ == 0) {
    if (listsSixel_ && support_.protocol == PictureProtocol::None) support_.protocol = PictureProtocol::Sixel;
    support_.answered = true;
  } else if (privateMarker_ == '?' && final == 'y' && intermediate_ == '$' && parameterCount_ == 2) {
    // The mode's state: 1 set, 2 reset (3, 4 permanently so; 0 unknown).
    if (parameters_[0] == kPixelPointerMode) support_.pixelPointer = parameters_[1] == 1 || parameters_[1] == 2;
  } else if (privateMarker_ == 0 && final == 't' && parameterCount_ == 3 && parameters_[0] == 4) {
    // The height comes first: ESC [ 4 ; 600 ; 800 t means 800 wide and 600 high.
    support_.pixelHeight = parameters_[1];
    support_.pixelWidth = parameters_[2];
  }
}

void PictureProtocolDetector::applicationString(uint8_t byte) {
  if (state_ == State::ApcEscape) {
    // ST ends the answer; kitty is preferred to sixel where a terminal has both.
    if (byte == '\\' && apc_.starts_with(kKittyOk)) support_.protocol = PictureProtocol::Kitty;
    state_ = byte == '\\' ? State::Ground : State::Escape;
    // The ESC began a new sequence instead of ending the string, so this byte is read again in the
    // Escape state; otherwise a reply following a broken string would be lost.
    if (byte != '\\') step(byte);
    return;
  }
  if (byte == kEsc) {
    state_ = State::ApcEscape;
  } else if (apc_.size() < kMaxReplyLength) {
    apc_.push_back(static_cast<char>(byte));
  } else {
    state_ = State::Ground;
  }
}

}  // namespace pc
