/*
 * Feeds terminal input to the decoder and compares the key and pointer events that come out, in
 * order. Bytes go in with a time in milliseconds; complete sequences give their events at once,
 * while an unfinished one stays in the decoder until more bytes, an expiry or a flush settles it.
 * The tables of cases serve twice, once read whole and once cut at every place, so an entry added
 * there is tested both ways. The later tests drive the clock by hand or put load on the decoder.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/text/text_format.h"

namespace pc {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of InputEvent; inside the unnamed namespace below, a failed comparison would not print readable
// events.
void PrintTo(const InputEvent& event, std::ostream* os) {
  if (event.kind == InputEvent::Key) {
    *os << "key " << keys::name(event.key);
    return;
  }
  // Indexed by the action's numeric value, so the order of the names must follow that of the
  // enumerators.
  static const char* const kActions[] = {"motion", "press", "release"};
  *os << kActions[event.pointer.action] << " button " << int(event.pointer.button) << " at (" << event.pointer.column
      << ", " << event.pointer.row << ")";
}

namespace {

using Events = std::vector<InputEvent>;

InputEvent key(uint16_t code) { return InputEvent::ofKey(code); }

// Takes zero-based cells, while the terminal's reports count from one: the release reported at
// 10;5 is expected here at (9, 4).
InputEvent pointer(PointerReport::Action action, int column, int row, int button = 0) {
  PointerReport report;
  report.action = action;
  report.column = static_cast<int16_t>(column);
  report.row = static_cast<int16_t>(row);
  report.button = static_cast<uint8_t>(button);
  return InputEvent::ofPointer(report);
}

InputEvent press(int column, int row, int button) { return pointer(PointerReport::Press, column, row, button); }
InputEvent release(int column, int row, int button) { return pointer(PointerReport::Release, column, row, button); }
InputEvent motion(int column, int row) { return pointer(PointerReport::Motion, column, row); }

// These are the numbers events carry, not those of xterm, which has 1 for the middle button and 2
// for the right; the decoder swaps the two.
constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

// Everything the bytes give once the input has gone quiet.
Events decodeSettled(const std::vector<std::string>& chunks, const KeyStrings& keyStrings = {}) {
  // A new decoder for each call keeps held buttons and unfinished sequences of one case out of the
  // next. All chunks arrive at time 0, so no timeout can fall between them, and the expiry at 1000
  // must lie beyond kEscapeTimeoutMs for a trailing Esc to come out.
  InputDecoder decoder(80, 25, keyStrings);
  Events events;
  for (const std::string& chunk : chunks) decoder.feed(chunk, 0, events);
  decoder.expire(1000, events);
  return events;
}

// An empty expected list is a claim of its own: the bytes must be swallowed without giving any
// event.
struct Case {
  std::string bytes;
  Events expected;
};

// The byte sequences of terminals of today (xterm, tmux, rxvt, the Linux console)
// and the BIOS codes or pointer reports they stand for.
const std::vector<Case>& cases() {
  // A key code has the scan code in its high byte and the character in its low byte: a is 0x1E61
  // and A is 0x1E41, one key with two characters. In X10 reports a coordinate byte is 33 more than
  // the zero-based cell, so the bytes 0x2A and 0x26 mean column 9, row 5. Places outside the 80 by
  // 25 screen are clamped, as 200;100 to (79, 24). Literals such as Esc followed by 1 are written
  // in two pieces because a hex escape would take the digit as its own.
  static const std::vector<Case> table = {
      // Characters and control keys
      {"a", {key(0x1E61)}},
      {"A", {key(0x1E41)}},
      {"1", {key(0x0231)}},
      {" ", {key(keys::Space)}},
      {"~", {key(0x297E)}},
      {"\r", {key(keys::Enter)}},
      {"\n", {key(keys::Enter)}},
      {"\x7f", {key(keys::Backspace)}},
      {"\x08", {key(keys::Backspace)}},
      {"\t", {key(keys::Tab)}},
      {"\x01", {key(0x1E01)}},
      {"\x1a", {key(0x2C1A)}},
      {"ab", {key(0x1E61), key(0x3062)}},
      // Cursor keys in both cursor-key modes
      {"\x1b[A", {key(keys::Up)}},
      {"\x1b[B", {key(keys::Down)}},
      {"\x1b[C", {key(keys::Right)}},
      {"\x1b[D", {key(keys::Left)}},
      {"\x1bOA", {key(keys::Up)}},
      {"\x1bOB", {key(keys::Down)}},
      {"\x1bOC", {key(keys::Right)}},
      {"\x1bOD", {key(keys::Left)}},
      // Home and End of xterm, tmux, rxvt and the Linux console
      {"\x1b[H", {key(keys::Home)}},
      {"\x1b[F", {key(keys::End)}},
      {"\x1bOH", {key(keys::Home)}},
      {"\x1bOF", {key(keys::End)}},
      {"\x1b[1~", {key(keys::Home)}},
      {"\x1b[4~", {key(keys::End)}},
      {"\x1b[7~", {key(keys::Home)}},
      {"\x1b[8~", {key(keys::End)}},
      {"\x1b[2~", {key(keys::Insert)}},
      {"\x1b[3~", {key(keys::Delete)}},
      {"\x1b[5~", {key(keys::PageUp)}},
      {"\x1b[6~", {key(keys::PageDown)}},
      // Function keys
      {"\x1bOP", {key(0x3B00)}},
      {"\x1bOQ", {key(0x3C00)}},
      {"\x1bOR", {key(0x3D00)}},
      {"\x1bOS", {key(0x3E00)}},
      {"\x1b[11~", {key(0x3B00)}},
      {"\x1b[12~", {key(0x3C00)}},
      {"\x1b[15~", {key(0x3F00)}},
      {"\x1b[17~", {key(0x4000)}},
      {"\x1b[21~", {key(0x4400)}},
      {"\x1b[23~", {key(0x8500)}},
      {"\x1b[24~", {key(0x8600)}},
      {"\x1b[25~", {key(0x5600)}},  // the VT220 layout's F13 to F20: Shift+F3 to Shift+F10
      {"\x1b[34~", {key(0x5D00)}},
      {"\x1b[25^", {key(0x6000)}},
      {"\x1b[[A", {key(0x3B00)}},
      {"\x1b[[E", {key(0x3F00)}},
      // xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl
      {"\x1b[1;2A", {key(keys::ShiftUp)}},
      {"\x1b[1;2B", {key(keys::ShiftDown)}},
      {"\x1b[1;2C", {key(keys::ShiftRight)}},
      {"\x1b[1;2D", {key(keys::ShiftLeft)}},
      {"\x1b[1;2H", {key(keys::ShiftHome)}},
      {"\x1b[1;5C", {key(keys::CtrlRight)}},
      {"\x1b[1;5D", {key(keys::CtrlLeft)}},
      {"\x1b[1;6A", {key(keys::CtrlUp)}},
      {"\x1b[1;3A", {key(keys::Up)}},
      {"\x1b[5;5~", {key(keys::CtrlPageUp)}},
      {"\x1b[6;2~", {key(keys::ShiftPageDown)}},
      {"\x1b[1;2P", {key(0x5400)}},
      {"\x1b[1;5Q", {key(0x5F00)}},
      {"\x1b[1;3P", {key(0x6800)}},
      {"\x1b[15;5~", {key(0x6200)}},
      {"\x1b[24;2~", {key(0x8800)}},
      // rxvt's own modifier forms
      {"\x1b[a", {key(keys::ShiftUp)}},
      {"\x1b[d", {key(keys::ShiftLeft)}},
      {"\x1bOa", {key(keys::CtrlUp)}},
      {"\x1bOc", {key(keys::CtrlRight)}},
      {"\x1b[2$", {key(0x5230)}},
      {"\x1b[5^", {key(keys::CtrlPageUp)}},
      {"\x1b[7$", {key(keys::ShiftHome)}},
      // The numeric keypad in application mode
      {"\x1bOx", {key(0x4838)}},
      {"\x1bOp", {key(0x5230)}},
      {"\x1bOM", {key(keys::Enter)}},
      // Shift-Tab and Alt as an Esc prefix
      {"\x1b[Z", {key(keys::ShiftTab)}},
      {"\x1bx", {key(keys::AltX)}},
      {"\x1bX", {key(keys::AltX)}},
      {"\x1bs", {key(keys::AltS)}},
      {"\x1b"
       "1",
       {key(0x7800)}},
      {"\x1b\x7f", {key(0x0E00)}},
      {"\x1b\x1b", {key(keys::Esc), key(keys::Esc)}},
      {"\x1b\x1b[A", {key(keys::Esc), key(keys::Up)}},
      {"\x1b", {key(keys::Esc)}},
      // UTF-8 characters that code page 437 has, as that byte with scan code 0
      {"\xc3\xa9", {key(0x0082)}},
      {"\xc3\xbc", {key(0x0081)}},
      {"\xe2\x96\x91", {key(0x00B0)}},
      {"\xe2\x95\x94", {key(0x00C9)}},
      {"\xe2\x98\xba", {key(0x0001)}},
      {"\xce\xb1", {key(0x00E0)}},
      {"\x1b\xc3\xa9", {key(0x0082)}},
      // SGR mouse reports: xterm's buttons 0 left, 1 middle, 2 right
      {"\x1b[<0;1;1M", {press(0, 0, kLeft)}},
      {"\x1b[<0;10;5m", {release(9, 4, kLeft)}},
      {"\x1b[<2;3;4M", {press(2, 3, kRight)}},
      {"\x1b[<1;3;4M", {press(2, 3, kMiddle)}},
      {"\x1b[<32;5;6M", {motion(4, 5)}},
      {"\x1b[<35;80;25M", {motion(79, 24)}},
      {"\x1b[<0;200;100M", {press(79, 24, kLeft)}},
      {"\x1b[<35;0;0M", {motion(0, 0)}},
      {"\x1b[<64;5;5M", {}},
      {"\x1b[<65;5;5M", {}},
      {"\x1b[<0;5M", {}},
      // X10 mouse reports: button, column and row as bytes offset by 32
      {"\x1b[M !!", {press(0, 0, kLeft)}},
      {"\x1b[M \x2a\x26\x1b[M#**", {press(9, 5, kLeft), release(9, 9, kLeft)}},
      {"\x1b[M\x22**\x1b[M#**", {press(9, 9, kRight), release(9, 9, kRight)}},
      {"\x1b[MC**", {motion(9, 9)}},
      {"\x1b[M\xff\xff\xff", {}},
      {"\x1b[M \xff\xff", {press(79, 24, kLeft)}},
      // Unknown and malformed sequences are dropped whole
      {"\x1b[99~", {}},
      {"\x1b[200~", {}},
      {"\x1b[?1;2c", {}},
      {"\x1b[>0;276;0c", {}},
      {"\x1b[1;2;3;4;5A", {}},
      {"\x1b[5A", {}},
      {"\x1b[1 q", {}},
      {"\x1b[I", {}},
      {"\x1bOz", {}},
      {"\x1bO9a", {key(0x1E61)}},
      {"\x1b[[Z", {}},
      {"\x1b[<0;1;1;1M", {}},
      {"\x1b[1;5", {}},
      {"\x1b[1;5\x1b[B", {key(keys::Down)}},
      {"\x1b[12\x01", {key(0x1E01)}},
      {"\x1b[M \x01", {key(0x1E01)}},
      {"\x1b]", {}},
      {"\xe2\x82\xac", {}},
      {"\xc0\xaf", {}},
      {"\xe0\x80\xaf", {}},
      {"\xed\xa0\x80", {}},
      {"\x80\xbf", {}},
      {"\xe2\x96q", {key(0x1071)}},
      {"\x1bO", {key(0x1800)}},
      // Terminals' replies to queries are never keys, even when they come late
      {"\x1b[?1016;2$y", {}},
      {"a\x1b[?1016;0$yb", {key(0x1E61), key(0x3062)}},
      {"\x1b[4;480;640t", {}},
      {"\x1b[?63;1;2;4;6;9;15;22c", {}},
      {"\x1b_Gi=31;OK\x1b\\", {}},
      {"\x1b_Gi=31;EINVAL:bad\x07"
       "a",
       {key(0x1E61)}},
      {"\x1b_G\x1b[A", {key(keys::Up)}},
  };
  return table;
}

TEST(InputDecoder, DecodesEveryTerminalEncoding) {
  for (const Case& c : cases()) {
    SCOPED_TRACE("input: " + test::visibleBytes(c.bytes));
    EXPECT_EQ(decodeSettled({c.bytes}), c.expected);
  }
}

// Cuts the input once after each byte but the last, then feeds it one byte at a time. Esc [ A is
// thus decoded three times: cut after 1, cut after 2, and in single bytes. Since no time passes
// between chunks, the result must equal that of a single read; an input of one byte skips the
// first loop.
void expectTheSameForAnySplit(const Case& c, const KeyStrings& keyStrings = {}) {
  for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
    SCOPED_TRACE("input: " + test::visibleBytes(c.bytes) + " cut after " + std::to_string(cut));
    EXPECT_EQ(decodeSettled({c.bytes.substr(0, cut), c.bytes.substr(cut)}, keyStrings), c.expected);
  }
  std::vector<std::string> singleBytes;
  for (char b : c.bytes) singleBytes.emplace_back(1, b);
  SCOPED_TRACE("input byte by byte: " + test::visibleBytes(c.bytes));
  EXPECT_EQ(decodeSettled(singleBytes, keyStrings), c.expected);
}

TEST(InputDecoder, AnySplitAcrossReadsGivesTheSameResult) {
  for (const Case& c : cases()) expectTheSameForAnySplit(c);
}

// An entry with strings of its own: konsole's Ctrl+F1, the Linux console's Shift-Tab,
// cons25's F1 where xterm's X10 mouse reports start, aixterm's Delete where the built-in
// rules see F1, an Eterm kf21 that those rules read better (Shift+F11), and strings that
// go on past what the rules take for Alt+N.
const KeyStrings kOwnStrings({{"kf25", "\x1bO5P"},
                              {"kcbt", "\x1b\t"},
                              {"kf1", "\x1b[M"},
                              {"kdch1", "\x1b[P"},
                              {"kf21", "\x1b[23$"},
                              {"kf14", "\x1bNj"},
                              {"kf15", "\x1bNk"},
                              {"kcuu1", "\x1b[A"},
                              {"kbs", "\x1b\x7f"}});

// Inputs where the entry's strings compete with the built-in rules. Esc [ M is F1 here, so the
// byte after it is an ordinary key and not the start of a mouse report, while SGR reports still
// decode. Where one string begins another, the decoder has to wait: Esc N could grow into Esc N j,
// so it becomes Alt+N only after the timeout or when a byte such as x rules the longer strings
// out, and that x then counts as a key.
const std::vector<Case>& ownStringCases() {
  static const std::vector<Case> table = {
      {"\x1bO5P", {key(0x5E00)}},
      {"\x1b\x1bO5P", {key(keys::Esc), key(0x5E00)}},
      {"\x1b\t", {key(keys::ShiftTab)}},
      {"\x1b[Ma", {key(0x3B00), key(0x1E61)}},
      {"\x1b[P", {key(keys::Delete)}},
      {"\x1b[23$", {key(0x8700)}},
      {"\x1bNj", {key(0x5500)}},
      {"\x1bN", {key(0x3100)}},
      {"\x1bNx", {key(0x3100), key(0x2D78)}},
      {"\x1bO5", {}},
      {"\x1bO5x", {key(0x2D78)}},
      {"\x1bO5\x1b[A", {key(keys::Up)}},
      {"\x1bO", {key(0x1800)}},
      {"\x1b\x7f", {key(0x0E00)}},
      {"\x1b[<0;1;1M", {press(0, 0, kLeft)}},
      {"\x1b[?62;22c", {}},
  };
  return table;
}

TEST(InputDecoder, ATerminalsOwnKeyStringsDecodeAsItsEntrySays) {
  for (const Case& c : ownStringCases()) {
    SCOPED_TRACE("input: " + test::visibleBytes(c.bytes));
    EXPECT_EQ(decodeSettled({c.bytes}, kOwnStrings), c.expected);
    // The split check needs the same strings passed again; without them it would use its empty
    // default and decode these inputs by the built-in rules alone.
    expectTheSameForAnySplit(c, kOwnStrings);
  }
}

TEST(InputDecoder, TellsWhenAltCameAsTheEighthBit) {
  // Meta as the eighth bit adds 0x80 to the character: x is 0x78 and becomes U+00F8, which UTF-8
  // sends as C3 B8. The same bytes are also a genuine letter, so the decoder can merely report
  // that such input was seen. U+00A0 would be a space with that bit, and a space does not count.
  const struct {
    const char* bytes;
    bool seen;
  } cases[] = {
      {"\xc3\xb8", true},        // Alt-X of an xterm sending 8-bit meta, in UTF-8
      {"\xc3\xb3", true},        // Alt-S
      {"\xc2\xb1", true},        // Alt-1
      {"ax\x1bx\x1b[A", false},  // characters, Esc-prefixed Alt, keys
      {"\xe2\x96\x91", false},   // a character beyond Latin-1
      {"\xc2\xa0", false},       // no letter or digit with the eighth bit
  };
  for (const auto& c : cases) {
    // Each case has its own decoder, so a flag raised by one cannot show in the next. It is read
    // straight after the feed, with no expiry.
    InputDecoder decoder;
    Events events;
    decoder.feed(c.bytes, 0, events);
    EXPECT_EQ(decoder.eightBitMetaSeen(), c.seen) << test::visibleBytes(c.bytes);
  }
}

// Keys and pointer reports share one event list, so a click between two keystrokes has to stay
// between them.
TEST(InputDecoder, KeysAndReportsInOneReadKeepTheirOrder) {
  EXPECT_EQ(decodeSettled({"a\x1b[A\x1bx\xc3\xa9\x1b[<0;3;4M\x1bOB\x1b[<32;5;4M\x1b[1;2D\x1b[<0;5;4m\r"}),
            (Events{key(0x1E61), key(keys::Up), key(keys::AltX), key(0x0082), press(2, 3, kLeft), key(keys::Down),
                    motion(4, 3), key(keys::ShiftLeft), release(4, 3, kLeft), key(keys::Enter)}));
}

TEST(InputDecoder, LoneEscOnlyAfterTheTimeout) {
  InputDecoder decoder;
  Events events;
  decoder.feed("\x1b", 100, events);
  EXPECT_TRUE(decoder.pending());
  // The deadline is counted from the time passed to feed, not from a clock the decoder reads
  // itself.
  EXPECT_EQ(decoder.deadline(), 100 + InputDecoder::kEscapeTimeoutMs);
  // The limit is inclusive: one millisecond before the deadline nothing comes out, and at the
  // deadline itself Esc does.
  decoder.expire(100 + InputDecoder::kEscapeTimeoutMs - 1, events);
  EXPECT_TRUE(events.empty());
  decoder.expire(100 + InputDecoder::kEscapeTimeoutMs, events);
  EXPECT_EQ(events, Events{key(keys::Esc)});
  EXPECT_FALSE(decoder.pending());
}

TEST(InputDecoder, EachByteOfASequenceRestartsTheTimeout) {
  InputDecoder decoder;
  Events events;
  decoder.feed("\x1b", 0, events);
  decoder.feed("[", 20, events);
  // The second byte arrives at 20, and the deadline moves with it instead of staying where the Esc
  // at 0 had put it.
  EXPECT_EQ(decoder.deadline(), 20 + InputDecoder::kEscapeTimeoutMs);
  // This expiry comes before the moved deadline and must leave Esc [ in place, or the rest of the
  // sequence would be read as plain characters.
  decoder.expire(30, events);
  decoder.feed("1;2A", 40, events);
  EXPECT_EQ(events, Events{key(keys::ShiftUp)});
}

TEST(InputDecoder, AKeyAfterATimedOutEscIsNotAlt) {
  InputDecoder decoder;
  Events events;
  decoder.feed("\x1b", 0, events);
  // The expiry is what separates the two keys: without it Esc and x would join into Alt+X, as they
  // do in the table of cases.
  decoder.expire(InputDecoder::kEscapeTimeoutMs, events);
  decoder.feed("x", 200, events);
  EXPECT_EQ(events, (Events{key(keys::Esc), key(0x2D78)}));
}

// Without the expiry the A would complete the sequence as a cursor key. The timed-out part gives
// no event, not even an Esc, so the A that follows is the sole result.
TEST(InputDecoder, ACutOffSequenceDoesNotSwallowTheNextKey) {
  InputDecoder decoder;
  Events events;
  decoder.feed("\x1b[1;", 0, events);
  decoder.expire(InputDecoder::kEscapeTimeoutMs, events);
  decoder.feed("A", 100, events);
  EXPECT_EQ(events, Events{key(0x1E41)});
}

TEST(InputDecoder, EndOfInputResolvesWhatIsPending) {
  InputDecoder decoder;
  Events events;
  decoder.feed("q\x1b", 0, events);
  // A flush takes no time because nothing more can arrive: the waiting Esc becomes a key at once,
  // before its deadline. The q had been delivered by the feed.
  decoder.flush(events);
  EXPECT_EQ(events, (Events{key(0x1071), key(keys::Esc)}));
  EXPECT_FALSE(decoder.pending());
}

// An X10 release does not say which button went up, so the decoder has to remember the presses
// across reads. The button byte less 32 is 0 for left, 2 for right and 3 for release, and the %
// bytes put the release at (4, 4). The releases are expected left before right.
TEST(InputDecoder, ReleaseOfAnX10ReportReleasesEveryHeldButton) {
  // Left and right held, then X10's button-less release.
  EXPECT_EQ(decodeSettled({"\x1b[M !!", "\x1b[M\"!!", "\x1b[M#%%"}),
            (Events{press(0, 0, kLeft), press(0, 0, kRight), release(4, 4, kLeft), release(4, 4, kRight)}));
}

TEST(InputDecoder, PointerReportsAreClampedToTheGivenScreen) {
  InputDecoder decoder(40, 10);
  Events events;
  // Column 41 and row 11 are cell (40, 10), one beyond each edge, and become (39, 9); the motion
  // lies inside and stays as reported.
  decoder.feed("\x1b[<0;41;11M\x1b[<35;20;5M", 0, events);
  EXPECT_EQ(events, (Events{press(39, 9, kLeft), motion(19, 4)}));
}

TEST(InputDecoder, AnEndlessParameterListIsDroppedAndTheDecoderRecovers) {
  InputDecoder decoder;
  Events events;
  decoder.feed("\x1b[<", 0, events);
  const std::string digits(200000, '7');
  // Each parameter is 200000 digits long, more than any integer type holds, and about a million
  // bytes go by before the final M. The whole report must vanish and the Up key behind it still
  // decode.
  for (int i = 0; i < 5; ++i) decoder.feed(digits + ";", 0, events);
  decoder.feed("M\x1b[A", 0, events);
  EXPECT_EQ(events, Events{key(keys::Up)});
}

TEST(InputDecoder, GarbageStormsGiveAtMostOneEventPerByteAndLeaveItWorking) {
  // Any byte at all, and only the bytes sequences are made of.
  constexpr std::string_view kSequenceBytes = "\x1b[O<;M~0123456789ABCDmPZ\x80\xc3\xe2";
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (const bool anyByte : {true, false}) {
    InputDecoder decoder;
    Events events;
    std::string storm(1 << 20, '\0');
    // The cast keeps the low eight bits of the random number, so any byte value can occur, zero
    // included. The second storm draws from sequence bytes and gets into the middle of sequences
    // far more often.
    for (char& b : storm) b = anyByte ? static_cast<char>(random()) : kSequenceBytes[random() % kSequenceBytes.size()];
    decoder.feed(storm, 0, events);
    EXPECT_LE(events.size(), storm.size());
    // The storm may end inside a sequence that would take in the bytes fed next. Expiring first
    // settles it, and the list is cleared afterwards because the expiry may itself add an event.
    decoder.expire(1000, events);
    events.clear();
    decoder.feed("\x1b[1;2D", 2000, events);
    decoder.expire(3000, events);
    EXPECT_EQ(events, Events{key(keys::ShiftLeft)}) << (anyByte ? "any byte" : "sequence bytes");
  }
}

}  // namespace
}  // namespace pc
