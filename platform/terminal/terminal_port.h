#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

struct TerminalSize {
  int columns = 0;  // 0: unknown
  int rows = 0;
  int pixelWidth = 0;  // the text area in pixels; 0: the terminal does not say
  int pixelHeight = 0;
};

// What the port writes by itself: on entering the session and on resuming after a
// stop (enter); on a stop, at the end and before a fatal signal ends the program
// (leave); after leave at the end and on a fatal signal (picture: the last screen,
// for the normal screen).
struct SessionBytes {
  std::string enter;
  std::string leave;
  std::string picture;
};

// The terminal as the terminal back end reaches it: a clock, reads, writes, its size
// and a session in raw mode that signals cannot leave behind. A narrow seam so that
// the back end runs against a fake in tests.
class TerminalPort {
 public:
  virtual ~TerminalPort() = default;

  virtual int64_t nowMs() const = 0;
  virtual TerminalSize size() const = 0;

  // Waits up to timeoutMs (0: not at all, negative: without limit) for input and
  // reads what is ready, at most capacity bytes. Returns the byte count, 0 when
  // nothing came, -1 when the input has ended (end of file, hang-up).
  virtual int read(char* buffer, int capacity, int timeoutMs) = 0;
  // Writes all of bytes, waiting while the terminal is slow; false when it could not
  // (the terminal is gone, or took nothing for seconds).
  virtual bool write(std::string_view bytes) = 0;

  // Raw mode, then bytes.enter; from now on every way out writes bytes.leave (and the
  // picture) and puts the modes back.
  virtual void beginSession(const SessionBytes& bytes) = 0;
  // Replaces the bytes the port writes by itself.
  virtual void prepare(const SessionBytes& bytes) = 0;
  // Writes leave and picture, puts the modes back and ends the session.
  virtual void endSession() = 0;
  // True once after the terminal was resized or the program resumed after a stop:
  // what it shows must be drawn again.
  virtual bool takeRedrawRequest() = 0;
  // True while such a request waits; a wait for input ends early for it.
  virtual bool redrawPending() const { return false; }
  // False where the pointer's place is unknown until it first reports (Backend's own).
  virtual bool knowsPointerAtStart() const { return true; }

  // Outside a session, for reading keys: raw input until endKeyMode puts the modes
  // back, the terminal's own interrupt, quit and suspend keys still acting as in line
  // mode. False when there are no modes to change (no terminal, or a page's).
  virtual bool beginKeyMode() { return false; }
  virtual void endKeyMode() {}
};

}  // namespace pc
