#pragma once
#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/terminal/terminal_port.h"

namespace pc {

enum class SessionKind : uint8_t;

// A terminal reached through file descriptors. Its session keeps the saved modes and
// the prepared bytes where signal handlers find them: every signal whose default action
// ends the program (SIGINT, SIGTERM, SIGHUP, the crash signals, SIGXCPU, SIGUSR1, SIGALRM,
// the real-time signals...) writes them, restores the modes and ends the program by
// that default action; Ctrl-Z leaves the terminal before stopping and enters it again
// on SIGCONT; SIGWINCH asks for a redraw. Key mode is a session of its own in the same
// way, for the time of one key read. One session at a time.
class PosixTerminalPort : public TerminalPort {
 public:
  // The terminal on standard input and output. Output goes through a descriptor of its
  // own in non-blocking mode, so that a slow terminal never blocks reading input and
  // the shell's descriptor keeps its flags.
  static std::unique_ptr<PosixTerminalPort> forStandardStreams();
  // The process's controlling terminal (/dev/tty), for when the standard streams are
  // redirected; null when it has none.
  static std::unique_ptr<PosixTerminalPort> forControllingTerminal();
  int outputFd() const { return outputFd_; }

  PosixTerminalPort(int inputFd, int outputFd, bool ownsOutput);
  ~PosixTerminalPort() override;
  PosixTerminalPort(const PosixTerminalPort&) = delete;
  PosixTerminalPort& operator=(const PosixTerminalPort&) = delete;

  int64_t nowMs() const override;
  TerminalSize size() const override;

  int read(char* buffer, int capacity, int timeoutMs) override;
  bool write(std::string_view bytes) override;

  // Key mode is raw input with the signal keys off too, so that no signal ends the
  // program while the modes are changed; read then gives them their effect. A signal
  // from outside finds the modes put back as in a screen session, but a handler the
  // program has of its own stays.
  bool beginKeyMode() override;
  void endKeyMode() override;

  void beginSession(const SessionBytes& bytes) override;
  void prepare(const SessionBytes& bytes) override;
  void endSession() override;
  bool takeRedrawRequest() override;
  bool redrawPending() const override;

 private:
  // Drops the terminal's signal keys from what was read, raising each signal as line
  // mode would; the count of bytes kept.
  int actOnSignalKeys(char* buffer, int count);
  static constexpr size_t kMaxHeldInput = 64 * 1024;
  static constexpr int kMaxStallMs = 3000;

  void holdReadyInput();
  void enterSession(SessionKind kind, const termios& saved, const termios& raw);
  // Ends the session of this kind on this terminal; false when there is none.
  bool leaveSession(SessionKind kind);

  int inputFd_;
  int outputFd_;
  bool ownsOutput_;
  bool ownsInput_ = false;
  termios keyModeSaved_{};
  bool inKeyMode_ = false;
  bool inputEnded_ = false;
  // Input read while a write waited for the terminal, handed out by the next reads.
  std::string heldInput_;
};

}  // namespace pc
