#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

enum class PictureProtocol : uint8_t { None, Sixel, Kitty };

// What a terminal told about showing pictures.
struct PictureSupport {
  PictureProtocol protocol = PictureProtocol::None;
  bool pixelPointer = false;  // SGR pixel mouse reports (DECSET 1016) are known
  int pixelWidth = 0;         // the text area in pixels, from XTWINOPS; 0: unknown
  int pixelHeight = 0;
  bool answered = false;  // the device attributes came back: every reply is in
  std::string typed;      // keys and mouse reports that came meanwhile, for the program
};

// Reads a terminal's replies to queries(): a kitty graphics query, a mode request for
// pixel mouse reports, the text area's pixel size, then the primary device attributes,
// which every terminal answers and so ends the replies. Strings (APC, OSC, DCS) are
// answers too, and are dropped. A pure parser fed bytes and
// times; it gives up kTimeoutMs after it started. Bytes that are no reply (keys, mouse
// reports typed meanwhile) are kept for the program.
class PictureProtocolDetector {
 public:
  static constexpr int kTimeoutMs = 200;
  static std::string_view queries();

  explicit PictureProtocolDetector(int64_t startMs) : deadline_(startMs + kTimeoutMs) {}

  bool done() const { return support_.answered || timedOut_; }
  int64_t deadline() const { return deadline_; }
  // What the replies told, and what was typed meanwhile (in order, an unfinished
  // sequence at its end included).
  PictureSupport result() const;

  void feed(std::string_view bytes, int64_t nowMs);
  void expire(int64_t nowMs) { timedOut_ = timedOut_ || nowMs >= deadline_; }

 private:
  enum class State : uint8_t { Ground, Escape, Csi, String, StringEscape };
  static constexpr int kMaxParameters = 4;
  static constexpr int kMaxReplyLength = 256;

  void step(uint8_t byte);
  void escape(uint8_t byte);
  void controlSequence(uint8_t byte);
  void endParameter();
  bool finishControlSequence(uint8_t final);
  void applicationString(uint8_t byte);

  int64_t deadline_;
  bool timedOut_ = false;
  PictureSupport support_;
  State state_ = State::Ground;
  int parameters_[kMaxParameters] = {};
  int parameterCount_ = 0;   // all of them, also those past kMaxParameters
  int value_ = 0;            // the parameter under way
  bool listsSixel_ = false;  // a parameter after the first was 4
  uint8_t privateMarker_ = 0;
  uint8_t intermediate_ = 0;
  int length_ = 0;
  std::string string_;    // the start of an application string, enough to tell the answer
  std::string sequence_;  // the escape sequence under way, as it came
  std::string typed_;
};

}  // namespace pc
