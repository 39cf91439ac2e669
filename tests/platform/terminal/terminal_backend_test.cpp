#include "platform/terminal/terminal_backend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "platform/bios_keyboard.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/terminal/plain_backend.h"
#include "tests/support/fakes/fake_terminal_port.h"
#include "tests/support/terminal/installed_entry.h"
#include "tests/support/terminal/vterm_screen.h"

namespace pc {
namespace {

constexpr uint32_t kColourVideo = 0xB8000;

MouseRegisters callDriver(uint16_t function) {
  MouseRegisters regs{};
  regs.ax = function;
  mouseInterrupt(regs);
  return regs;
}

std::vector<uint16_t> drainKeys(Machine& machine) {
  std::vector<uint16_t> keys;
  while (!machine.keyboard().empty()) keys.push_back(machine.keyboard().pop());
  return keys;
}

// The driver's answer to a position query: buttons and place.
struct PointerState {
  uint16_t buttons, x, y;
  bool operator==(const PointerState&) const = default;
};

void PrintTo(const PointerState& p, std::ostream* out) {
  *out << "buttons " << p.buttons << " at " << p.x << "," << p.y;
}

PointerState queryPointer() {
  const MouseRegisters regs = callDriver(3);
  return {regs.bx, regs.cx, regs.dx};
}

// A loop polling the pointer until its answer changes from `from`, as a program waits
// for the next thing the mouse does.
PointerState pollPointerChange(const PointerState& from) {
  PointerState now = queryPointer();
  for (int polls = 0; now == from && polls < 1000; ++polls) now = queryPointer();
  return now;
}

class TerminalBackendTest : public ::testing::Test {
 protected:
  Machine& start(bool mouseAllowed = true, int rows = 25) {
    auto port = std::make_unique<test::FakeTerminalPort>();
    port_ = port.get();
    port_->setSize(80, rows);
    vterm_.resize(80, rows);
    played_ = 0;
    MachineSettings settings;
    settings.mouseAllowed = mouseAllowed;
    return Machine::install(std::make_unique<TerminalBackend>(std::move(port), TerminalCapabilities::ansi()), settings);
  }

  // What a terminal shows after all the output so far.
  test::VtermScreen& terminal() {
    const std::string& output = port_->output();
    vterm_.write(std::string_view(output).substr(played_));
    played_ = output.size();
    return vterm_;
  }

  // The user resizes the terminal; the program reads its input.
  void resizeTo(Machine& machine, int columns, int rows) {
    port_->setSize(columns, rows);
    port_->requestRedraw();
    terminal().resize(columns, rows);
    machine.pumpInput(0);
  }

  void put(Machine& machine, int column, int row, uint8_t ch, uint8_t attr) {
    uint8_t* cell = machine.memory(kColourVideo + (row * 80 + column) * 2);
    cell[0] = ch;
    cell[1] = attr;
  }

  test::FakeTerminalPort* port_ = nullptr;
  test::VtermScreen vterm_{80, 25};
  size_t played_ = 0;
};

TEST_F(TerminalBackendTest, EntersTheAlternateScreenWithTheCursorHiddenAndEscPrefixedMeta) {
  start();
  EXPECT_TRUE(port_->inSession());
  EXPECT_TRUE(terminal().altScreen());
  EXPECT_FALSE(terminal().cursorVisible());
  EXPECT_NE(port_->output().find("\x1b[?1036;1039s\x1b[?1036;1039h"), std::string::npos)
      << "meta and alt modes saved, then set";
  EXPECT_NE(port_->prepared().leave.find("\x1b[?1036;1039r"), std::string::npos) << "and restored on the way out";
}

// Reporting would keep the user from selecting text with the mouse: it is asked for only
// once the program resets its driver, and never without a driver.
TEST_F(TerminalBackendTest, MouseReportingStartsAtTheFirstDriverReset) {
  const struct {
    bool mouseAllowed;
    bool reset;
    int mode;
  } cases[] = {{true, false, 0}, {true, true, 3}, {false, true, 0}};
  for (const auto& c : cases) {
    start(c.mouseAllowed);
    if (c.reset) callDriver(0);
    test::VtermScreen screen(80, 25);
    screen.write(port_->output());
    EXPECT_EQ(screen.mouseMode(), c.mode) << "mouse allowed " << c.mouseAllowed << ", reset " << c.reset;
  }
}

TEST_F(TerminalBackendTest, ShowsVideoMemoryAsItChanges) {
  Machine& machine = start();
  put(machine, 0, 0, 0xC9, 0x1F);
  put(machine, 79, 24, 'Z', 0x4E);
  machine.presentIfChanged();
  EXPECT_EQ(terminal().cell(0, 0).ch, U'\u2554');
  EXPECT_EQ(terminal().cell(0, 0).background, 4);
  EXPECT_EQ(terminal().cell(79, 24).ch, U'Z');
  EXPECT_EQ(terminal().cell(79, 24).foreground, 11);
  EXPECT_EQ(terminal().cell(40, 12).ch, U' ');
  EXPECT_EQ(terminal().cell(40, 12).foreground, 7);
  EXPECT_EQ(terminal().cell(40, 12).background, 0);
}

TEST_F(TerminalBackendTest, KeysSplitAcrossReadsArriveInOrder) {
  Machine& machine = start();
  port_->arrive(0, "q\x1b[1;");
  port_->arrive(2, "2A\xe2\x96");
  port_->arrive(4, "\x91\x1b");
  port_->arrive(6, "x\r");
  for (int i = 0; i < 4; ++i) machine.pumpInput(10);
  EXPECT_EQ(drainKeys(machine), (std::vector<uint16_t>{0x1071, keys::ShiftUp, 0x00B0, keys::AltX, keys::Enter}));
}

TEST_F(TerminalBackendTest, ALoneEscArrivesWhenItsTimeIsUpNotAtTheEndOfTheWait) {
  Machine& machine = start();
  port_->arrive(100, "\x1b");
  port_->setNow(100);
  EXPECT_FALSE(machine.pumpInput(0));
  EXPECT_TRUE(machine.keyboard().empty());
  EXPECT_TRUE(machine.pumpInput(500));
  EXPECT_EQ(drainKeys(machine), std::vector<uint16_t>{keys::Esc});
  EXPECT_EQ(port_->nowMs(), 100 + InputDecoder::kEscapeTimeoutMs);
}

TEST_F(TerminalBackendTest, ASequenceReadLateIsStillOneKey) {
  Machine& machine = start();
  port_->arrive(0, "\x1b");
  port_->arrive(1, "[B");
  machine.pumpInput(0);
  port_->setNow(300);  // the program was busy; both parts were waiting
  machine.pumpInput(0);
  EXPECT_EQ(drainKeys(machine), std::vector<uint16_t>{keys::Down});
}

TEST_F(TerminalBackendTest, MouseReportsMoveTheDriverInEightUnitsACell) {
  Machine& machine = start();
  port_->arrive(0, "\x1b[<35;11;6M");
  port_->arrive(10, "\x1b[<0;21;4M");
  port_->arrive(20, "\x1b[<0;200;100m\x1b[<2;1;1M");
  PointerState pointer = queryPointer();
  EXPECT_EQ(pointer, (PointerState{0, 80, 40}));
  pointer = pollPointerChange(pointer);
  EXPECT_EQ(pointer, (PointerState{1, 160, 24}));
  pointer = pollPointerChange(pointer);
  EXPECT_EQ(pointer.buttons, 0) << "left up";
  pointer = pollPointerChange(pointer);
  EXPECT_EQ(pointer, (PointerState{2, 0, 0})) << "then right down";
  MouseRegisters regs{};
  regs.ax = 6;  // left releases: one, where the pointer was clamped to the screen
  machine.mouse().handle(regs);
  EXPECT_EQ(regs.bx, 1);
  EXPECT_EQ(regs.cx, 632);
  EXPECT_EQ(regs.dx, 192);
}

// Reports that arrive in one read reach the program as at a hand's pace: a press or
// release alone, the motions between them together, each step until the program polling
// them has gone idle on it, and the last until it waits for input.
TEST_F(TerminalBackendTest, ABurstOfMouseReportsIsSeenStepByStep) {
  constexpr int64_t kLaterKeyMs = 1000;  // the key that ends the wait after the burst
  const struct {
    const char* name;
    const char* burst;
    std::vector<PointerState> steps;
  } cases[] = {
      {"drag", "\x1b[<0;3;3M\x1b[<32;5;4M\x1b[<32;9;6M\x1b[<0;9;6m", {{1, 16, 16}, {1, 64, 40}, {0, 64, 40}}},
      {"double click",
       "\x1b[<0;2;2M\x1b[<0;2;2m\x1b[<0;2;2M\x1b[<0;2;2m",
       {{1, 8, 8}, {0, 8, 8}, {1, 8, 8}, {0, 8, 8}}},
      {"move then click", "\x1b[<35;4;4M\x1b[<35;7;2M\x1b[<2;7;2M\x1b[<2;7;2m", {{0, 48, 8}, {2, 48, 8}, {0, 48, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    port_->arrive(0, c.burst);
    port_->arrive(kLaterKeyMs, "q");
    std::vector<PointerState> seen;
    std::vector<int> queriesOfStep;
    for (int polls = 0; port_->nowMs() < kLaterKeyMs && polls < 10000; ++polls) {
      const PointerState pointer = queryPointer();
      if (seen.empty() || !(pointer == seen.back())) {
        seen.push_back(pointer);
        queriesOfStep.push_back(0);
      }
      ++queriesOfStep.back();
    }
    EXPECT_EQ(seen, c.steps);
    for (size_t i = 0; i < queriesOfStep.size(); ++i) EXPECT_GT(queriesOfStep[i], 2) << "step " << i;
  }
}

// Keys keep their place among the mouse reports; a program that polls only keys, or
// waits for one, is not held up by reports nobody looks at.
TEST_F(TerminalBackendTest, KeysKeepTheirPlaceAmongMouseReports) {
  Machine& machine = start();
  port_->arrive(0, "a\x1b[<0;3;3Mb\x1b[<0;3;3mc");
  EXPECT_EQ(bioskey(1), 0x1E61);
  EXPECT_EQ(bioskey(0), 0x1E61);
  EXPECT_EQ(bioskey(1), 0) << "b comes after the press, which the program has not taken in";
  EXPECT_EQ(callDriver(3).bx, 1);
  for (int polls = 0; bioskey(1) == 0 && polls < 1000; ++polls) callDriver(3);
  EXPECT_EQ(bioskey(0), 0x3062) << "once the program polling keys and pointer went idle";
  machine.waitForKey();
  EXPECT_EQ(drainKeys(machine), std::vector<uint16_t>{0x2E63}) << "a wait for a key passes the release";
  EXPECT_EQ(callDriver(3).bx, 0);
}

TEST_F(TerminalBackendTest, TheMouseCursorIsDrawnInvertedAndNeverWrittenToMemory) {
  Machine& machine = start();
  MouseRegisters regs{};
  regs.ax = 1;  // show
  machine.mouse().handle(regs);
  port_->arrive(0, "\x1b[<35;6;3M");
  machine.serviceInput();
  EXPECT_EQ(terminal().cell(5, 2).foreground, 0);
  EXPECT_EQ(terminal().cell(5, 2).background, 7);
  EXPECT_EQ(*machine.memory(kColourVideo + (2 * 80 + 5) * 2 + 1), 0x07);
  port_->arrive(0, "\x1b[<35;7;3M");
  machine.serviceInput();
  EXPECT_EQ(terminal().cell(5, 2).background, 0);
  EXPECT_EQ(terminal().cell(6, 2).background, 7);
}

TEST_F(TerminalBackendTest, AResizeRedrawsForTheNewSizeWithANoticeWhenTooSmall) {
  Machine& machine = start();
  for (int column = 0; column < 80; ++column) put(machine, column, 0, static_cast<uint8_t>('a' + column % 26), 0x1E);
  machine.presentIfChanged();
  resizeTo(machine, 50, 10);
  EXPECT_EQ(terminal().trimmedRow(0), "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx");
  EXPECT_EQ(terminal().trimmedRow(9), std::string(ScreenEncoder::kTooSmallNotice));
  resizeTo(machine, 80, 25);
  EXPECT_EQ(terminal().trimmedRow(0).size(), 80u);
  EXPECT_EQ(terminal().trimmedRow(9), "");
}

// Keys typed while the notice shows wait until the terminal fits again, none lost;
// pointer reports point at what is shown and pass.
TEST_F(TerminalBackendTest, KeysWaitWhileTheTerminalIsTooSmall) {
  Machine& machine = start();
  callDriver(0);
  port_->setSize(50, 10);
  port_->requestRedraw();
  port_->arrive(0, "a\x1b[<35;3;2Mb");
  machine.pumpInput(0);
  EXPECT_TRUE(machine.keyboard().empty());
  EXPECT_EQ(machine.mouse().x(), 16);
  port_->arrive(1, "c");
  port_->setNow(1);
  machine.pumpInput(0);
  EXPECT_TRUE(machine.keyboard().empty());
  port_->setSize(80, 25);
  port_->requestRedraw();
  machine.pumpInput(0);
  EXPECT_EQ(drainKeys(machine), (std::vector<uint16_t>{0x1E61, 0x3062, 0x2E63}));
}

// A program waiting for a key waits long; a resize meanwhile is drawn when it happens.
TEST_F(TerminalBackendTest, AResizeDuringAWaitForAKeyIsDrawnAtOnce) {
  Machine& machine = start();
  put(machine, 0, 0, 'x', 0x1E);
  machine.presentIfChanged();
  port_->resizeAt(300, 50, 10);
  port_->arrive(5000, "a");
  EXPECT_FALSE(machine.pumpInput(1000));
  EXPECT_EQ(port_->nowMs(), 300) << "the wait ends at the resize";
  machine.pumpInput(0);
  terminal().resize(50, 10);
  EXPECT_EQ(terminal().trimmedRow(9), std::string(ScreenEncoder::kTooSmallNotice)) << "and the next look redraws";
}

// Rows 0 to 24 of the PC screen begin with 'A' to 'Y'.
void letterRows(Machine& machine) {
  for (int row = 0; row < 25; ++row) {
    uint8_t* cell = machine.memory(kColourVideo + row * 160);
    cell[0] = static_cast<uint8_t>('A' + row);
    cell[1] = 0x07;
  }
}

constexpr std::string_view kGrowRequest = "\x1b[8;25;80t";
constexpr std::string_view kShrinkRequest = "\x1b[8;24;80t";

// A terminal of 24 rows that stays so (it refused to grow) shows the screen through the
// view: from row 0 with the hint over the last row until the first key; the pointer on
// the last row turns the view down and then points one row lower.
TEST_F(TerminalBackendTest, ATerminalOfTwentyFourRowsIsAskedToGrowAndShowsAViewMeanwhile) {
  Machine& machine = start(true, 24);
  EXPECT_NE(port_->output().find(kGrowRequest), std::string::npos);
  callDriver(0);
  letterRows(machine);
  machine.presentIfChanged();
  EXPECT_EQ(terminal().trimmedRow(0), "A");
  EXPECT_EQ(terminal().trimmedRow(22), "W");
  EXPECT_EQ(terminal().trimmedRow(23), std::string(TerminalBackend::kViewHint));
  port_->arrive(0, "q");
  machine.serviceInput();
  EXPECT_EQ(drainKeys(machine), std::vector<uint16_t>{0x1071}) << "keys pass at once";
  EXPECT_EQ(terminal().trimmedRow(23), "X") << "the first key ends the hint";

  port_->arrive(0, "\x1b[<35;6;24M");
  EXPECT_EQ(callDriver(3).dx, 23 * 8) << "the pointer where the user saw row 23";
  EXPECT_EQ(terminal().trimmedRow(0), "B") << "the view turned down";
  EXPECT_EQ(terminal().trimmedRow(23), "Y");
  port_->arrive(10, "\x1b[<35;7;24M");
  port_->setNow(10);
  EXPECT_EQ(callDriver(3).dx, 24 * 8) << "the last row is row 24 now";
  machine.finish();
  EXPECT_EQ(port_->output().find(kShrinkRequest), std::string::npos) << "a terminal that did not grow is left alone";
}

// A terminal that grows shows the whole screen without the hint, and gets its row back
// after the last picture.
TEST_F(TerminalBackendTest, ATerminalThatGrewShowsEveryRowAndGetsItsRowBackAtTheEnd) {
  Machine& machine = start(true, 24);
  letterRows(machine);
  machine.presentIfChanged();
  resizeTo(machine, 80, 25);
  EXPECT_EQ(terminal().trimmedRow(23), "X");
  EXPECT_EQ(terminal().trimmedRow(24), "Y");
  machine.finish();
  EXPECT_TRUE(port_->output().ends_with(kShrinkRequest));
  EXPECT_EQ(port_->output().find(kGrowRequest), port_->output().rfind(kGrowRequest)) << "asked once";
}

// Under tmux the first Alt key that comes as an 8-bit character brings the hint over
// the last row, once, until the next key; outside a multiplexer it never shows.
TEST_F(TerminalBackendTest, UnderAMultiplexerAltAsAnEightBitCharacterBringsAHintOnce) {
  for (const bool multiplexed : {true, false}) {
    SCOPED_TRACE(multiplexed ? "in tmux" : "in a terminal of its own");
    const test::ScopedEnvironment env{
        {"TMUX", multiplexed ? std::optional<std::string>("/tmp/tmux/default,1,0") : std::nullopt},
        {"STY", std::nullopt}};
    Machine& machine = start();
    letterRows(machine);
    machine.presentIfChanged();
    port_->arrive(0, "\xc3\xb8");  // Alt-X from an xterm that sends the eighth bit: no key
    port_->arrive(3'600'000, "q\xc3\xb8");
    machine.pumpInput(Backend::kNoTimeout);
    if (multiplexed) {
      EXPECT_EQ(port_->nowMs(), 0) << "a wait for input ends at once to show it";
      EXPECT_EQ(terminal().trimmedRow(24), std::string(TerminalBackend::kMetaHint));
      machine.pumpInput(Backend::kNoTimeout);
    }
    EXPECT_EQ(terminal().trimmedRow(24), "Y") << "the next key ends it, and it comes once";
  }
}

// A wait without a time-out ends at what comes first: a key however late, a lone Esc
// when its time is up, a resize to be drawn.
TEST_F(TerminalBackendTest, AWaitWithoutATimeOutEndsAtInputOrAResize) {
  const struct {
    const char* what;
    int64_t arrivesMs;
    const char* bytes;
    int64_t resizeMs;  // 0: none
    int64_t endsMs;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"a key an hour on", 3'600'000, "a", 0, 3'600'000, {0x1E61}},
      {"a lone Esc", 700, "\x1b", 0, 700 + InputDecoder::kEscapeTimeoutMs, {keys::Esc}},
      {"a resize before the key", 9000, "a", 400, 400, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Machine& machine = start();
    port_->arrive(c.arrivesMs, c.bytes);
    if (c.resizeMs) port_->resizeAt(c.resizeMs, 90, 30);
    machine.pumpInput(Backend::kNoTimeout);
    EXPECT_EQ(port_->nowMs(), c.endsMs);
    EXPECT_EQ(drainKeys(machine), c.keys);
  }
}

TEST_F(TerminalBackendTest, OutputCutShortIsRepairedByTheNextPresentation) {
  Machine& machine = start();
  for (int row = 0; row < 25; ++row) put(machine, 3, row, 'A', 0x2F);
  port_->failNextWrite();
  machine.presentIfChanged();
  put(machine, 70, 20, 'B', 0x2F);
  machine.presentIfChanged();
  for (int row = 0; row < 25; ++row) EXPECT_EQ(terminal().cell(3, row).ch, U'A') << "row " << row;
  EXPECT_EQ(terminal().cell(70, 20).ch, U'B');
}

TEST_F(TerminalBackendTest, TheBellRings) {
  Machine& machine = start();
  machine.backend().bell();
  EXPECT_EQ(terminal().bellCount(), 1);
}

TEST_F(TerminalBackendTest, ADelayTakesItsTimeAndKeepsWhatIsTyped) {
  Machine& machine = start();
  port_->arrive(30, "k");
  port_->setNow(0);
  machine.delay(200);
  EXPECT_EQ(port_->nowMs(), 200);
  EXPECT_EQ(drainKeys(machine), std::vector<uint16_t>{0x256B});
}

TEST_F(TerminalBackendTest, LeavingRestoresTheTerminalAndLeavesThePictureOnTheNormalScreen) {
  Machine& machine = start();
  put(machine, 0, 0, 'O', 0x1F);
  put(machine, 1, 0, 'K', 0x1F);
  put(machine, 2, 1, 0xDB, 0x0C);
  machine.finish();
  EXPECT_FALSE(port_->inSession());
  EXPECT_FALSE(terminal().altScreen());
  EXPECT_TRUE(terminal().cursorVisible());
  EXPECT_EQ(terminal().mouseMode(), 0);
  EXPECT_EQ(terminal().trimmedRow(0), "OK");
  EXPECT_EQ(terminal().cell(0, 0).background, 4);
  EXPECT_EQ(terminal().trimmedRow(1), "  \u2588");
  const std::string before = port_->output();
  machine.backend().finish(machine.textScreen());
  EXPECT_EQ(port_->output(), before) << "a second finish does nothing";
}

TEST_F(TerminalBackendTest, WhatASignalWouldWriteFollowsTheLastPresentation) {
  Machine& machine = start();
  callDriver(0);
  put(machine, 4, 0, 'S', 0x70);
  machine.presentIfChanged();
  test::VtermScreen normal(80, 26);
  normal.write(port_->prepared().leave);
  normal.write(port_->prepared().picture);
  EXPECT_EQ(normal.trimmedRow(0), "    S");
  EXPECT_EQ(normal.cell(4, 0).background, 7);
  EXPECT_EQ(normal.mouseMode(), 0);
  test::VtermScreen resumed(80, 25);
  resumed.write(port_->prepared().enter);
  EXPECT_TRUE(resumed.altScreen());
  EXPECT_EQ(resumed.mouseMode(), 3) << "a resume after Ctrl-Z turns mouse reporting back on";
}

TEST_F(TerminalBackendTest, AHangUpEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        Machine& machine = start();
        port_->endInput();
        machine.waitForKey();
      },
      ::testing::ExitedWithCode(Machine::kInputEndedStatus), "");
}

TEST_F(TerminalBackendTest, KeysBeforeTheHangUpAreStillDelivered) {
  Machine& machine = start();
  port_->arrive(0, "ab\x1b");
  port_->endInput();
  EXPECT_TRUE(machine.pumpInput(0));
  EXPECT_EQ(drainKeys(machine), (std::vector<uint16_t>{0x1E61, 0x3062, keys::Esc}));
}

class PlainBackendTest : public ::testing::Test {
 protected:
  Machine& start() {
    auto port = std::make_unique<test::FakeTerminalPort>();
    port_ = port.get();
    return Machine::install(std::make_unique<PlainBackend>(std::move(port)), MachineSettings{});
  }
  test::FakeTerminalPort* port_ = nullptr;
};

TEST_F(PlainBackendTest, HasNoMouseAndDecodesKeysFromTheInputBytes) {
  Machine& machine = start();
  EXPECT_FALSE(machine.mouse().installed());
  port_->arrive(0, "y\x1b[A\x1b[<0;1;1M\xc3\xa9\n");
  port_->endInput();
  machine.pumpInput(0);
  EXPECT_EQ(drainKeys(machine), (std::vector<uint16_t>{0x1579, keys::Up, 0x0082, keys::Enter}));
  EXPECT_EQ(machine.mouse().buttons(), 0);
  EXPECT_FALSE(machine.pumpInput(0)) << "a poll at the end of input just finds nothing";
}

TEST_F(PlainBackendTest, AProgramWaitingForAKeyAtTheEndOfInputEnds) {
  EXPECT_EXIT(
      {
        Machine& machine = start();
        port_->arrive(0, "z");
        port_->endInput();
        machine.waitForKey();
        machine.keyboard().pop();
        machine.waitForKey();
      },
      ::testing::ExitedWithCode(Machine::kInputEndedStatus), "");
}

}  // namespace
}  // namespace pc
