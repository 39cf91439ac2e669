#include "platform/terminal/tty_key_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/process/child_process.h"

namespace pc {
namespace {

struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    close(slave);
    close(master);
  }
  // Types bytes once a reader has the terminal in raw mode, as a user types while a
  // program waits for a key; gives up after 5 s.
  std::thread typeWhileRaw(std::string bytes) const {
    return std::thread([this, bytes] {
      for (int i = 0; i < 5000 && !raw(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    });
  }
  bool raw() const {
    termios modes{};
    return tcgetattr(slave, &modes) == 0 && !(modes.c_lflag & ICANON);
  }
  bool lineMode() const {
    termios modes{};
    const tcflag_t wanted = ICANON | ECHO | ISIG;
    return tcgetattr(slave, &modes) == 0 && (modes.c_lflag & wanted) == wanted;
  }
  int master = -1;
  int slave = -1;
};

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    closeWriteEnd();
  }
  void send(const std::string& bytes) const {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void closeWriteEnd() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(TtyKeyReader, ReadsKeysRawWithTheirScanCodesAndPutsTheModesBack) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  TtyKeyReader reader(pty.slave);
  const struct {
    const char* bytes;
    std::vector<int> keys;
  } typed[] = {
      {"\x1b[1;2A", {keys::ShiftUp}},
      {"\x1bOP\r", {0x3B00, keys::Enter}},
  };
  for (const auto& t : typed) {
    std::thread typist = pty.typeWhileRaw(t.bytes);
    std::vector<int> got;
    for (size_t i = 0; i < t.keys.size(); ++i) got.push_back(reader.read());
    typist.join();
    EXPECT_EQ(got, t.keys);
    EXPECT_FALSE(pty.raw()) << "line mode is back between reads";
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_EQ(after.c_iflag & ICRNL, before.c_iflag & ICRNL);
}

// The terminal a signal handler looks at, and what it saw there.
int signalledTerminal = -1;
volatile sig_atomic_t lastSignal = 0;
volatile sig_atomic_t signalledInLineMode = 0;

void noteSignal(int signal) {
  termios modes{};
  lastSignal = signal;
  signalledInLineMode = tcgetattr(signalledTerminal, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
}

// The terminal's signal keys act as in line mode: the signal comes with the line mode
// back, the key is not one, and a program that goes on reads the next key raw.
TEST(TtyKeyReader, SignalKeysRaiseTheirSignalInLineMode) {
  const struct {
    const char* bytes;
    int signal;
  } cases[] = {{"\x03z", SIGINT}, {"\x1cz", SIGQUIT}, {"\x1az", SIGTSTP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    signalledTerminal = pty.slave;
    lastSignal = 0;
    signalledInLineMode = 0;
    const sighandler_t previous = std::signal(c.signal, noteSignal);
    TtyKeyReader reader(pty.slave);
    std::thread typist = pty.typeWhileRaw(c.bytes);
    EXPECT_EQ(reader.read(), 0x2C7A);
    typist.join();
    std::signal(c.signal, previous);
    EXPECT_EQ(lastSignal, c.signal);
    EXPECT_TRUE(signalledInLineMode);
  }
}

// With the signal keys off (stty -isig), Ctrl-C is an ordinary key.
TEST(TtyKeyReader, CtrlCIsAKeyWhenTheTerminalHasNoSignalKeys) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  termios modes{};
  ASSERT_EQ(tcgetattr(pty.slave, &modes), 0);
  modes.c_lflag &= static_cast<tcflag_t>(~ISIG);
  ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &modes), 0);
  TtyKeyReader reader(pty.slave);
  std::thread typist = pty.typeWhileRaw("\x03");
  EXPECT_EQ(reader.read(), 0x2E03);
  typist.join();
}

// A child process blocked in a key read on the pty, as a console program waits at a
// one-key question; it exits with 0 when the key it read is y.
pid_t readKeyInAChild(const Pty& pty) {
  const pid_t child = fork();
  if (child != 0) return child;
  setpgid(0, 0);  // a process group of its own, with its parent outside: it can be stopped
  TtyKeyReader reader(pty.slave);
  _exit(reader.read() == 0x1579 ? 0 : 1);
}

// A signal sent from outside to a program waiting for a key ends it as the signal
// does, with the terminal in line mode and echoing again.
TEST(TtyKeyReader, ASignalFromOutsideEndsTheReadWithTheModesPutBack) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGXCPU}) {
    SCOPED_TRACE(strsignal(signal));
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const pid_t child = readKeyInAChild(pty);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(test::waitUntil([&] { return pty.raw(); }, 5000, 1));
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_TRUE(pty.lineMode());
  }
}

// Stopped from outside, the program hands the terminal back in line mode; continued,
// it takes the key raw again.
TEST(TtyKeyReader, AStopFromOutsideHandsTheTerminalBackUntilTheProgramContinues) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  const pid_t child = readKeyInAChild(pty);
  ASSERT_GT(child, 0);
  ASSERT_TRUE(test::waitUntil([&] { return pty.raw(); }, 5000, 1));
  kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_TRUE(pty.lineMode()) << "while stopped";
  kill(child, SIGCONT);
  EXPECT_TRUE(test::waitUntil([&] { return pty.raw(); }, 5000, 1)) << "raw again once continued";
  ASSERT_EQ(write(pty.master, "y", 1), 1);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the key was read; status " << status;
  EXPECT_TRUE(pty.lineMode());
}

TEST(TtyKeyReader, TakesNoByteBeyondTheKey) {
  Pipe pipe;
  pipe.send("a\x1b[Brest");
  TtyKeyReader reader(pipe.fds[0]);
  EXPECT_EQ(reader.read(), 0x1E61);
  EXPECT_EQ(reader.read(), keys::Down);
  char rest[8] = {};
  EXPECT_EQ(read(pipe.fds[0], rest, sizeof rest), 4);
  EXPECT_EQ(std::string(rest, 4), "rest");
}

TEST(TtyKeyReader, ALoneEscAfterItsTimeoutThenTheEndOfInput) {
  Pipe pipe;
  pipe.send("\x1b");
  TtyKeyReader reader(pipe.fds[0]);
  EXPECT_EQ(reader.read(), keys::Esc);
  pipe.send("\x1b");
  pipe.closeWriteEnd();
  EXPECT_EQ(reader.read(), keys::Esc) << "the end of input resolves a pending Esc";
  EXPECT_EQ(reader.read(), -1);
}

}  // namespace
}  // namespace pc
