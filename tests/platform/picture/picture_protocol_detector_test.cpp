/*
 * Checks how a terminal's replies decide between kitty, sixel and no pictures, and what becomes of
 * other input that arrives meanwhile. The first tests drive the detector alone, with times passed
 * in by hand. The later ones run the whole detection against a fake port with its own clock, then
 * read on through the normal input path, to show that typed keys are neither lost nor reordered
 * and that a late reply is not taken for keys.
 */
#include "platform/picture/picture_protocol_detector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/picture/graphics_terminal_backend.h"
#include "platform/terminal/terminal_input.h"
#include "tests/support/fakes/fake_terminal_port.h"

namespace pc {

// Found by GoogleTest through the argument's namespace, so it has to stand in pc and outside the
// unnamed namespace. The names are indexed by the enum's value and must follow its order.
void PrintTo(const PictureSupport& s, std::ostream* os) {
  static const char* const kNames[] = {"none", "sixel", "kitty"};
  *os << kNames[static_cast<int>(s.protocol)] << (s.pixelPointer ? ", pixel pointer" : "") << ", " << s.pixelWidth
      << " x " << s.pixelHeight << (s.answered ? ", answered" : ", no answer") << ", typed \"" << s.typed << '"';
}

bool operator==(const PictureSupport& a, const PictureSupport& b) {
  return a.protocol == b.protocol && a.pixelPointer == b.pixelPointer && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight && a.answered == b.answered && a.typed == b.typed;
}

namespace {

using Arrivals = std::vector<std::pair<int64_t, std::string>>;

constexpr auto kNone = PictureProtocol::None;
constexpr auto kSixel = PictureProtocol::Sixel;
constexpr auto kKitty = PictureProtocol::Kitty;

// Three replies in a row: mode 1016 is known but off (2), the window is 520 high and 720 wide, and
// the device attributes contain 4, which stands for sixel. Height comes before width here, the
// reverse of PictureSupport.
const std::string kXtermVt340 = "\x1b[?1016;2$y\x1b[4;520;720t\x1b[?63;1;2;4;6;9;15;16;22;28c";
// State 0 means that the mode is not known, so there is no pixel pointer, and the attributes lack
// the 4.
const std::string kVt220 = "\x1b[?1016;0$y\x1b[?62;1;2;6;9;15;22c";
const std::string kKittyOk = "\x1b_Gi=31;OK\x1b\\";

struct Case {
  const char* what;
  Arrivals arrivals;
  PictureSupport expected;
};

// What the detector makes of the replies once its time is up.
PictureSupport detected(const Arrivals& arrivals) {
  PictureProtocolDetector detector(0);
  for (const auto& [at, bytes] : arrivals) {
    // The clock moves before the bytes are handed over, so a reply that comes after the time-out
    // finds the detector done and is dropped.
    detector.expire(at);
    if (!detector.done()) detector.feed(bytes, at);
  }
  // Ends cases without device attributes; a sequence still incomplete is then given back as typed.
  detector.expire(PictureProtocolDetector::kTimeoutMs);
  EXPECT_TRUE(detector.done());
  return detector.result();
}

TEST(PictureProtocolDetector, ReadsEachTerminalsReplies) {
  // A 4 counts as sixel only among the device attributes, not as typed text or inside another
  // sequence. An accepted kitty query wins over it, and a refused one leaves the choice to the
  // attributes. In "half in time" the time-out falls between 150 and 250 ms, so the pixel pointer
  // is kept but the later sixel reply is not.
  const Case cases[] = {
      {"xterm -ti vt340", {{5, kXtermVt340}}, {kSixel, true, 720, 520, true, ""}},
      {"a VT220: no sixel", {{5, kVt220}}, {kNone, false, 0, 0, true, ""}},
      {"kitty", {{3, kKittyOk + "\x1b[?1016;2$y\x1b[4;800;1200t\x1b[?62;c"}}, {kKitty, true, 1200, 800, true, ""}},
      {"both: kitty wins", {{3, kKittyOk + "\x1b[?62;4c"}}, {kKitty, false, 0, 0, true, ""}},
      {"kitty refuses", {{3, "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c"}}, {kSixel, false, 0, 0, true, ""}},
      {"a reply byte by byte",
       [] {
         Arrivals one;
         // One byte each millisecond: the 51 bytes end at 50 ms, well before the time-out.
         for (size_t i = 0; i < kXtermVt340.size(); ++i)
           one.push_back({static_cast<int64_t>(i), kXtermVt340.substr(i, 1)});
         return one;
       }(),
       {kSixel, true, 720, 520, true, ""}},
      {"keys typed meanwhile, kept in order",
       {{2, "ab\x1b[A\x1bx"}, {3, "\x1b[<35;10;20M"}, {5, kXtermVt340 + "\x1b[B"}},
       {kSixel, true, 720, 520, true, "ab\x1b[A\x1bx\x1b[<35;10;20M\x1b[B"}},
      {"a key cut off by the time-out", {{5, "\x1b[1;2"}}, {kNone, false, 0, 0, false, "\x1b[1;2"}},
      {"pixel mouse mode set", {{5, "\x1b[?1016;1$y\x1b[?64;4c"}}, {kSixel, true, 0, 0, true, ""}},
      {"silence", {}, {kNone, false, 0, 0, false, ""}},
      {"too late", {{PictureProtocolDetector::kTimeoutMs + 1, kXtermVt340}}, {kNone, false, 0, 0, false, ""}},
      {"half in time", {{150, "\x1b[?1016;2$y"}, {250, "\x1b[?63;4c"}}, {kNone, true, 0, 0, false, ""}},
      {"garbage", {{5, "\x1b[?4;4;4\x1b_G\x1b\\\x1b[4;t\x1b]4c\x07\x1b[?62;1c"}}, {kNone, false, 0, 0, true, ""}},
      {"no attributes in the garbage",
       {{5, "4c\x1bP4c\x1b\\\x1b[4t\x1b]11;rgb:0/0/0\x07"}},
       {kNone, false, 0, 0, false, "4c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detected(c.arrivals), c.expected);
  }
}

TEST(PictureProtocolDetector, IsDoneAtTheDeviceAttributesOrAtItsTimeOut) {
  PictureProtocolDetector detector(1000);
  EXPECT_EQ(detector.deadline(), 1000 + PictureProtocolDetector::kTimeoutMs);
  detector.feed("\x1b[?1016;2$y", 1010);
  EXPECT_FALSE(detector.done());
  // One millisecond before the deadline it still waits; the mode reply alone does not end
  // detection, the device attributes do.
  detector.expire(1000 + PictureProtocolDetector::kTimeoutMs - 1);
  EXPECT_FALSE(detector.done());
  detector.feed("\x1b[?62c", 1050);
  EXPECT_TRUE(detector.done());
}

// Against a terminal that answers late: the wait ends at the time-out, and the reply,
// read later as input, gives no keys while a key after it still comes through.
TEST(PictureProtocolDetector, DetectionGivesUpInTimeAndALateReplyIsNoKey) {
  test::FakeTerminalPort port;
  // The reply comes 50 ms after detection has given up, with a real key right behind it.
  port.arrive(PictureProtocolDetector::kTimeoutMs + 50, kKittyOk + kXtermVt340 + "x");
  const PictureSupport support = GraphicsTerminalBackend::detect(port);
  EXPECT_EQ(support.protocol, kNone);
  EXPECT_LE(port.nowMs(), PictureProtocolDetector::kTimeoutMs);
  EXPECT_FALSE(port.inSession()) << "raw mode only while asking";
  EXPECT_EQ(port.output(), PictureProtocolDetector::queries());
  TerminalInput input(port);
  std::vector<InputEvent> events;
  input.read(100, events);
  input.read(100, events);
  // The high byte is the key's scan code, the low byte its character, 0x78 for 'x'. No other event
  // may come from the late replies.
  EXPECT_EQ(events, std::vector<InputEvent>{InputEvent::ofKey(0x2D78)});
}

// The wait ends at the reply; what was typed meanwhile reaches the program first.
TEST(PictureProtocolDetector, DetectionEndsAtTheReplyAndKeepsWhatWasTyped) {
  auto port = std::make_unique<test::FakeTerminalPort>();
  port->arrive(10, "a");
  // The "b" arrives in one piece with the reply, so detection has already read it and must return
  // it in typed. The "c" comes later and stays with the port.
  port->arrive(30, kXtermVt340 + "b");
  port->arrive(50, "c");
  const PictureSupport support = GraphicsTerminalBackend::detect(*port);
  EXPECT_EQ(support, (PictureSupport{kSixel, true, 720, 520, true, "ab"}));
  // Has to be checked before the port is moved into the backend below.
  EXPECT_EQ(port->nowMs(), 30);
  Machine& machine = Machine::install(
      std::make_unique<GraphicsTerminalBackend>(std::move(port), TerminalCapabilities::ansi(), support), {});
  machine.pumpInput(100);
  machine.pumpInput(100);
  std::vector<uint16_t> keys;
  while (!machine.keyboard().empty()) keys.push_back(machine.keyboard().pop());
  // "a" and "b" come from the support handed to the backend, "c" from the port, in the order they
  // were typed.
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x1E61, 0x3062, 0x2E63}));
}

}  // namespace
}  // namespace pc
