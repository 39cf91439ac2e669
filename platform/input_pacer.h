#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/input_event.h"
#include "platform/input_replay.h"
#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/mouse_driver_state.h"

namespace pc {

// The program's input queries against the back end's input: reads what is ready, hands
// it to the keyboard buffer and the mouse driver in order and as the program may see it
// (InputReplay), and decides when a query waits on the input and for how long. Right
// after input a program polls at full speed for a while; after a run of queries that
// found nothing it waits, briefly when it read the clock since its last input, else
// until input comes. Before the program goes on from a read, the screen is shown.
class InputPacer {
 public:
  // A program whose input has ended while it waits for input ends with this status.
  static constexpr int kInputEndedStatus = 3;

  // present shows the screen as it now is.
  InputPacer(KeyboardBuffer& keyboard, MouseDriverState& mouse, std::function<void()> present);

  // Reads this back end from now on, with fresh state.
  void start(Backend& backend);
  // Scripted pointer reports come in cells in text modes and in pixels in graphics mode.
  void setGraphicsMode(bool on) { graphicsMode_ = on; }

  // True while input read from the back end waits to be delivered.
  bool pending() const { return !replay_.empty(); }
  // False until a pointer report has placed the pointer, where the back end does not know
  // its place at start: the driver's cursor is not drawn before.
  bool pointerPlaced() const { return pointerPlaced_; }

  // A key poll, and the start of every wait for a key.
  void pollKeys();
  // The driver's position query (function 3), with the driver read in between.
  void queryMouse(MouseRegisters& regs);
  // An input query found nothing; after a run of them the program has taken in what it
  // was given: this hands out the next step held back, or else waits on the input.
  void noteEmptyQuery();
  // The program read the clock: idle waits keep a time-out until its next input.
  void noteClockRead() { clockRead_ = true; }
  // Waits until a key is in the keyboard buffer.
  void waitForKey();
  // Reads input for up to timeoutMs and delivers what it may; true when any came or went.
  // While a step is held back, nothing is read: what came could only queue behind it.
  bool readAndDeliver(int timeoutMs);
  // Lets ms milliseconds of the back end's clock pass, delivering input meanwhile.
  void delay(unsigned ms);

 private:
  // What the back end read; false when nothing came. Ends the program when its window
  // was closed, or when a wait (timeoutMs not 0) finds the input ended and nothing pending.
  bool readBackend(int timeoutMs);
  // Queues what the back end appended to incoming_, then ends the program if status says so.
  void queueIncoming(InputStatus status, bool waitedInVain);
  // Hands out pending input as far as the program has taken in the steps before it; true
  // when any went.
  bool deliverAtHandsPace();
  // Hands out all pending input, for a program that does not watch the pointer.
  bool deliverAll();
  bool deliver(bool paced);
  // A key into the keyboard buffer, a pointer report to the mouse driver.
  void handToDevices(const InputEvent& event);
  // The program acted on what came: it gets a full run of queries before the next wait.
  void restartRunOfQueries();

  // Right after input a program polls at full speed for a while (it may be setting up a
  // drag that reads the pointer next), and only then has it taken the input in; once a
  // wait has found nothing, one empty pass of about two queries is enough. Input ends
  // any wait at once, so the waits bound only the idle passes of a program that read the
  // clock: about ten a second.
  static constexpr int kQueriesAfterInput = 20;
  static constexpr int kQueriesAfterFruitlessWait = 2;
  static constexpr int kTimedIdleWaitMs = 100;
  // A delay passes in slices, with the input that came during one delivered after it.
  static constexpr unsigned kDelaySliceMs = 50;

  KeyboardBuffer& keyboard_;
  MouseDriverState& mouse_;
  std::function<void()> present_;
  Backend* backend_ = nullptr;
  bool graphicsMode_ = false;
  int emptyQueries_ = 0;
  bool idle_ = false;       // the last wait found nothing, and nothing happened since
  bool clockRead_ = false;  // since the last input delivered
  bool pointerPlaced_ = true;
  InputReplay replay_;  // read, not yet delivered
  std::vector<InputEvent> incoming_;
  int keyOnlyPolls_ = 0;
  uint32_t lastQueriedSerial_ = 0;
};

}  // namespace pc
