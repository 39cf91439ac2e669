#include "platform/picture/picture_protocol_detector.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int kMaxParameterValue = 99999;
// A 1 x 1 image that is only checked, never stored or shown; the answer names its id.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyOk = "Gi=31;OK";
constexpr int kSixelAttribute = 4;
constexpr int kPixelPointerMode = 1016;

}  // namespace

std::string_view PictureProtocolDetector::queries() {
  static const std::string all = std::string(kKittyQuery) + "\x1b[?1016$p" + "\x1b[14t" + "\x1b[c";
  return all;
}

void PictureProtocolDetector::feed(std::string_view bytes, int64_t nowMs) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (support_.answered) {
      typed_.append(bytes.substr(i));  // the replies are over: the rest was typed
      break;
    }
    step(static_cast<uint8_t>(bytes[i]));
  }
  expire(nowMs);
}

void PictureProtocolDetector::step(uint8_t byte) {
  switch (state_) {
    case State::Ground:
      if (byte == kEsc) {
        state_ = State::Escape;
        sequence_.assign(1, static_cast<char>(kEsc));
      } else {
        typed_ += static_cast<char>(byte);
      }
      return;
    case State::Escape: return escape(byte);
    case State::Csi: return controlSequence(byte);
    case State::String:
    case State::StringEscape: return applicationString(byte);
  }
}

void PictureProtocolDetector::escape(uint8_t byte) {
  state_ = State::Ground;
  if (byte == '[') {
    state_ = State::Csi;
    sequence_ += '[';
    parameterCount_ = 0;
    value_ = -1;
    privateMarker_ = 0;
    intermediate_ = 0;
    listsSixel_ = false;
    length_ = 0;
  } else if (byte == '_' || byte == ']' || byte == 'P') {
    state_ = State::String;  // an answer in a string (kitty's, or a colour or a status report)
    string_.clear();
  } else {
    typed_ += sequence_;  // Alt with a key, or a lone Esc
    if (byte == kEsc) {
      state_ = State::Escape;
    } else {
      typed_ += static_cast<char>(byte);
    }
  }
}

void PictureProtocolDetector::endParameter() {
  const int value = std::max(value_, 0);
  if (parameterCount_ < kMaxParameters) parameters_[parameterCount_] = value;
  if (parameterCount_ > 0 && value == kSixelAttribute) listsSixel_ = true;
  ++parameterCount_;
  value_ = -1;
}

void PictureProtocolDetector::controlSequence(uint8_t byte) {
  if (byte == kEsc || ++length_ > kMaxReplyLength) {
    state_ = byte == kEsc ? State::Escape : State::Ground;
    sequence_.assign(1, static_cast<char>(kEsc));
    return;
  }
  sequence_ += static_cast<char>(byte);
  if (byte >= '0' && byte <= '9') {
    value_ = std::min(std::max(value_, 0) * 10 + (byte - '0'), kMaxParameterValue);
  } else if (byte == ';') {
    endParameter();
  } else if (byte >= 0x3C && byte <= 0x3F) {
    privateMarker_ = byte;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediate_ = byte;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    if (value_ >= 0 || parameterCount_ > 0) endParameter();
    state_ = State::Ground;
    if (!finishControlSequence(byte)) typed_ += sequence_;
  } else {
    state_ = State::Ground;
  }
}

// False for what is no reply, a key or a mouse report typed meanwhile. Replies are the
// sequences with '?' and window reports; keys have neither.
bool PictureProtocolDetector::finishControlSequence(uint8_t final) {
  if (privateMarker_ != '?' && final != 't') return false;
  if (privateMarker_ == '?' && final == 'c' && intermediate_ == 0) {
    if (listsSixel_ && support_.protocol == PictureProtocol::None) support_.protocol = PictureProtocol::Sixel;
    support_.answered = true;
  } else if (privateMarker_ == '?' && final == 'y' && intermediate_ == '$' && parameterCount_ == 2) {
    // The mode's state: 1 set, 2 reset (3, 4 permanently so; 0 unknown).
    if (parameters_[0] == kPixelPointerMode) support_.pixelPointer = parameters_[1] == 1 || parameters_[1] == 2;
  } else if (privateMarker_ == 0 && final == 't' && parameterCount_ == 3 && parameters_[0] == 4) {
    support_.pixelHeight = parameters_[1];
    support_.pixelWidth = parameters_[2];
  }
  return true;
}

PictureSupport PictureProtocolDetector::result() const {
  PictureSupport result = support_;
  const bool pending = state_ == State::Escape || state_ == State::Csi;
  result.typed = pending ? typed_ + sequence_ : typed_;
  return result;
}

void PictureProtocolDetector::applicationString(uint8_t byte) {
  if (state_ == State::StringEscape) {
    // ST ends the answer; kitty is preferred to sixel where a terminal has both.
    if (byte == '\\' && string_.starts_with(kKittyOk)) support_.protocol = PictureProtocol::Kitty;
    state_ = byte == '\\' ? State::Ground : State::Escape;
    sequence_.assign(1, static_cast<char>(kEsc));
    if (byte != '\\') step(byte);
    return;
  }
  if (byte == kEsc) {
    state_ = State::StringEscape;
  } else if (byte == 0x07) {
    state_ = State::Ground;
  } else if (string_.size() < kMaxReplyLength) {
    string_.push_back(static_cast<char>(byte));
  } else {
    state_ = State::Ground;
  }
}

}  // namespace pc
