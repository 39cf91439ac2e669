// windowbench: runs a graphics program in its window on an X display (Xvfb in
// bench/run-all) and prints what it costs: start-up to a settled first frame, CPU and
// wake-ups while idle, peak memory, and for each step of an interaction script the time
// until the window stops changing. Input goes through XTest, changes are seen through
// XDamage, so a frame counts when the X server has it.
//
//   windowbench [--name NAME] [--script FILE] [--runs N] [--idle SECONDS] [--quiet MS] [--tsv]
//               -- PROGRAM [ARGS...]
// Scripts are interaction scripts (bench/interaction_script.h) whose pointer positions
// are pixels of the 640 x 480 picture; wait is not available.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/interaction_script.h"
#include "bench/process_stats.h"
#include "tests/support/process/child_process.h"

namespace {

using bench::Clock;

using bench::BenchSettings;
using bench::median;
using bench::milliseconds;
using Settings = BenchSettings;

// Measures a graphical program from outside, by injecting input into the X server and watching for
// damage to the program's window. XSession owns the connection and decides when the window has
// settled, WindowProgram owns the process, and XInput turns script actions into key and pointer
// events. measure ties them together: one process per run for the start-up time, the last of which
// goes through preparation, idle period and steps. All three share the one XSession, so a new
// program may start only after the previous window has been forgotten.
constexpr const char* kTool = "windowbench";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "windowbench: %s\n", what.c_str());
  std::exit(1);
}

// The display connection: sees top-level windows appear and any change to the one watched.
class XSession {
 public:
  // Checks both extensions up front, so a display without them fails before a program is started.
  XSession() : x_(XOpenDisplay(nullptr)) {
    if (!x_) fail("cannot open the display (is DISPLAY set?)");
    int errorBase = 0, major = 0, minor = 0;
    // Extension events are numbered from a base the server assigns; it is kept in damageEvent_ so
    // that pump can recognise XDamageNotify.
    if (!XDamageQueryExtension(x_, &damageEvent_, &errorBase)) fail("the display has no DAMAGE extension");
    if (!XTestQueryExtension(x_, &errorBase, &errorBase, &major, &minor)) fail("the display has no XTEST");
    // Asks for the MapNotify events of the root's children, which is how the program's window is
    // found without knowing its id.
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    // Makes sure the server has handled the selection before a program can map a window.
    XSync(x_, False);
  }
  ~XSession() { XCloseDisplay(x_); }

  ::Display* x() const { return x_; }
  Window window() const { return window_; }
  Clock::time_point lastChange() const { return lastChange_; }
  // Where pixel (0, 0) of the picture is on the screen.
  void origin(int& x, int& y) const {
    Window child;
    // Asked anew for each move, so a window that has been moved still gets the pointer in the
    // right place.
    XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
  }

  // Forgets the window watched (its damage object went with it); the next one mapped is
  // the program's.
  void forgetWindow() {
    // With no window set, pump takes the next one mapped as the window to watch.
    window_ = 0;
    // The round trip brings in what the server has already sent, and the loop throws it away, so
    // that an old MapNotify is not taken for the new program's window.
    XSync(x_, False);
    while (XPending(x_)) {
      XEvent event;
      XNextEvent(x_, &event);
    }
  }

  // Handles events until the window has been quiet for quietMs after being mapped
  // (true), or timeoutMs passed.
  bool waitSettled(int quietMs, int timeoutMs, const std::function<bool()>& alive) {
    const Clock::time_point from = Clock::now();
    for (;;) {
      const Clock::time_point now = Clock::now();
      // Quiet runs from the later of the last change and the call, and does not count before a
      // window is mapped. With quietMs 100 and a change 40 ms into the wait, this is true at about
      // 140 ms.
      if (window_ && now - std::max(lastChange_, from) >= std::chrono::milliseconds(quietMs)) return true;
      if (now - from >= std::chrono::milliseconds(timeoutMs) || !alive()) return false;
      pump(quietMs);
    }
  }

 private:
  void pump(int timeoutMs) {
    // Xlib may already hold events in its own queue, which poll on the socket would not see;
    // waiting then would delay them by up to timeoutMs.
    if (!XPending(x_)) {
      pollfd ready{ConnectionNumber(x_), POLLIN, 0};
      poll(&ready, 1, timeoutMs);
    }
    while (XPending(x_)) {
      XEvent event;
      XNextEvent(x_, &event);
      // The first window mapped is kept; menus or dialogs that open as windows of their own later
      // are not watched.
      if (event.type == MapNotify && !window_) watch(event.xmap.window);
      if (event.type == damageEvent_ + XDamageNotify) {
        // At this report level the server sends an event when the damage goes from empty to
        // non-empty, so it must be emptied here or no further change would be reported.
        XDamageSubtract(x_, reinterpret_cast<XDamageNotifyEvent&>(event).damage, None, None);
        lastChange_ = Clock::now();
      }
    }
  }
  void watch(Window window) {
    window_ = window;
    XDamageCreate(x_, window, XDamageReportNonEmpty);
    // Mapping counts as a change, so the quiet period starts here even if nothing is drawn yet.
    lastChange_ = Clock::now();
  }

  ::Display* x_;
  int damageEvent_ = 0;
  Window window_ = 0;
  Clock::time_point lastChange_;
};

// One process of the measured program, killed and reaped with the object.
class WindowProgram {
 public:
  WindowProgram(const std::vector<std::string>& command, XSession& display) {
    // Has to come before the spawn: afterwards it could throw away the MapNotify of the new
    // window.
    display.forgetWindow();
    std::vector<std::string> environment = test::environmentWith({{"VPC_DISPLAY", std::nullopt}});
    started_ = Clock::now();
    pid_ = test::spawnProcess(command, std::move(environment), {});
  }
  ~WindowProgram() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  // waitpid with WNOHANG gives 0 while the process lives. The call that first sees the end reaps
  // it, and later calls return -1, so the answer stays false.
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  Clock::time_point startTime() const { return started_; }

 private:
  pid_t pid_ = -1;
  Clock::time_point started_;
};

KeySym keySymFor(VTermKey key) {
  switch (key) {
    case VTERM_KEY_UP: return XK_Up;
    case VTERM_KEY_DOWN: return XK_Down;
    case VTERM_KEY_LEFT: return XK_Left;
    case VTERM_KEY_RIGHT: return XK_Right;
    case VTERM_KEY_HOME: return XK_Home;
    case VTERM_KEY_END: return XK_End;
    case VTERM_KEY_PAGEUP: return XK_Page_Up;
    case VTERM_KEY_PAGEDOWN: return XK_Page_Down;
    case VTERM_KEY_INS: return XK_Insert;
    case VTERM_KEY_DEL: return XK_Delete;
    case VTERM_KEY_ESCAPE: return XK_Escape;
    case VTERM_KEY_ENTER: return XK_Return;
    case VTERM_KEY_TAB: return XK_Tab;
    case VTERM_KEY_BACKSPACE: return XK_BackSpace;
    default:
      // The X function keysyms are consecutive: F5 is XK_F1 + 4.
      if (key >= VTERM_KEY_FUNCTION(1) && key <= VTERM_KEY_FUNCTION(12)) return XK_F1 + (key - VTERM_KEY_FUNCTION(1));
      return NoSymbol;
  }
}

// Sends the script's actions through XTest; the pointer position is kept in picture pixels.
class XInput {
 public:
  explicit XInput(XSession& display) : display_(&display) {}

  // The events are sent without pauses between them; the caller waits for the window after the
  // whole list.
  void apply(const std::vector<bench::Action>& actions) {
    for (const bench::Action& a : actions) {
      switch (a.kind) {
        case bench::Action::Key: tap(keySymFor(a.key), a.mod); break;
        // For Latin-1 characters the keysym equals the character code, so "a" is 0x61 in both.
        case bench::Action::Char: tap(static_cast<KeySym>(a.ch), a.mod); break;
        case bench::Action::Text:
          // The step through unsigned char keeps bytes from 0x80 up from turning negative and then
          // into huge keysyms.
          for (char c : a.text) tap(static_cast<KeySym>(static_cast<unsigned char>(c)), VTERM_MOD_NONE);
          break;
        case bench::Action::Move: move(a); break;
        case bench::Action::Press: button(a.button, True); break;
        case bench::Action::Release: button(a.button, False); break;
        case bench::Action::Click:
          button(a.button, True);
          button(a.button, False);
          break;
        default: fail("a window script takes keys and the pointer only");
      }
    }
    // Xlib buffers requests; this hands them to the server now.
    XFlush(display_->x());
  }

 private:
  // Modifiers go down before the key and come up after it in reverse order, so the program sees
  // them held for the whole stroke and none stays pressed.
  void tap(KeySym sym, VTermModifier mod) {
    ::Display* x = display_->x();
    const KeyCode code = XKeysymToKeycode(x, sym);
    // Keycode 0 means that the keyboard map of the display has no key for this symbol.
    if (code == 0) fail("no key for a script key");
    const KeyCode shift = XKeysymToKeycode(x, XK_Shift_L);
    const KeyCode ctrl = XKeysymToKeycode(x, XK_Control_L);
    const KeyCode alt = XKeysymToKeycode(x, XK_Alt_L);
    if (mod & VTERM_MOD_SHIFT) XTestFakeKeyEvent(x, shift, True, CurrentTime);
    if (mod & VTERM_MOD_CTRL) XTestFakeKeyEvent(x, ctrl, True, CurrentTime);
    if (mod & VTERM_MOD_ALT) XTestFakeKeyEvent(x, alt, True, CurrentTime);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    if (mod & VTERM_MOD_ALT) XTestFakeKeyEvent(x, alt, False, CurrentTime);
    if (mod & VTERM_MOD_CTRL) XTestFakeKeyEvent(x, ctrl, False, CurrentTime);
    if (mod & VTERM_MOD_SHIFT) XTestFakeKeyEvent(x, shift, False, CurrentTime);
  }
  void move(const bench::Action& a) {
    // Column and row can be relative independently of each other. From x_ 100, a relative column
    // of -20 gives 80, an absolute one of 20 gives 20.
    x_ = a.relativeColumn ? x_ + a.column : a.column;
    y_ = a.relativeRow ? y_ + a.row : a.row;
    int left = 0, top = 0;
    display_->origin(left, top);
    // Screen -1 is the one the pointer is on; the picture position is shifted by the window's
    // origin to a place on that screen.
    XTestFakeMotionEvent(display_->x(), -1, left + x_, top + y_, CurrentTime);
  }
  void button(test::MouseButton which, Bool down) {
    // X numbers the buttons 1 left, 2 middle, 3 right.
    const unsigned number = which == test::MouseButton::Left ? 1 : which == test::MouseButton::Middle ? 2 : 3;
    XTestFakeButtonEvent(display_->x(), number, down, CurrentTime);
  }

  XSession* display_;
  // The position last asked for, not read back from the server. It starts at the picture's corner
  // and lasts from one apply to the next.
  int x_ = 0;
  int y_ = 0;
};

struct StepResult {
  std::string name;
  std::vector<double> settleMs;
};

struct Figures {
  std::vector<double> startupMs;
  // -1 marks an idle period that was not measured.
  double idleCpuPercent = -1;
  double wakeupsPerSecond = -1;
  uint64_t peakKb = 0;
  std::vector<StepResult> steps;
};

Figures measure(const Settings& s, bench::InteractionScript& script, XSession& display) {
  Figures f;
  std::unique_ptr<WindowProgram> program;
  for (int run = 0; run < s.runs; ++run) {
    // Ends the old program before the new one is built. Assignment alone would construct the new
    // one first, and the old window could still send events after forgetWindow.
    program.reset();
    program = std::make_unique<WindowProgram>(s.command, display);
    if (!display.waitSettled(s.quietMs, 10000, [&] { return program->running(); }))
      fail("no settled first frame from " + s.command[0]);
    // Ends at the last change seen, so the quiet period that proved the frame settled is not
    // counted.
    f.startupMs.push_back(milliseconds(display.lastChange() - program->startTime()));
  }
  // One object for preparation and steps, so a relative move in a step continues from where the
  // preparation left the pointer.
  XInput input(display);
  input.apply(script.preparation());
  // A window that keeps changing is accepted here; the wait then gives up after 10 s and measuring
  // goes on.
  display.waitSettled(s.quietMs, 10000, [&] { return program->running(); });
  if (s.idleSeconds > 0) {
    const bench::ProcessStats before = bench::ProcessStats::read(program->pid());
    const auto from = Clock::now();
    display.waitSettled(s.idleSeconds * 1000, s.idleSeconds * 1000, [&] { return program->running(); });
    // A change during the idle period can lengthen the wait, so the rates are divided by the time
    // that really passed.
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    const bench::ProcessStats after = bench::ProcessStats::read(program->pid());
    if (!before.valid || !after.valid) fail("the program ended while idle");
    f.idleCpuPercent = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds * 100;
    f.wakeupsPerSecond = static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
  }
  for (const bench::Step& step : script.steps()) {
    StepResult result{step.name, {}};
    for (int n = 0; n < step.times; ++n) {
      const Clock::time_point sent = Clock::now();
      input.apply(step.actions);
      if (!display.waitSettled(s.quietMs, 10000, [&] { return program->running(); }))
        fail("step \"" + step.name + "\" never settles, or the program ended");
      // A step that changed nothing in the window leaves lastChange before sent and counts as 0
      // ms.
      result.settleMs.push_back(display.lastChange() > sent ? milliseconds(display.lastChange() - sent) : 0.0);
    }
    f.steps.push_back(std::move(result));
  }
  f.peakKb = bench::ProcessStats::read(program->pid()).peakResidentKb;
  return f;
}

void print(const Settings& s, const Figures& f) {
  std::printf("%s  (X window)\n", s.name.c_str());
  std::printf("  %-36s %8.2f ms   (%zu runs)\n", "start-up to a settled first frame", median(f.startupMs),
              f.startupMs.size());
  if (f.idleCpuPercent >= 0) {
    std::printf("  %-36s %8.3f %%    of one core over %d s\n", "idle CPU", f.idleCpuPercent, s.idleSeconds);
    std::printf("  %-36s %8.1f /s\n", "idle wake-ups", f.wakeupsPerSecond);
  }
  std::printf("  %-36s %8.2f MB\n", "peak memory (VmHWM)", static_cast<double>(f.peakKb) / 1024);
  for (const StepResult& r : f.steps)
    std::printf("  %-30s %6zu %10.2f ms\n", r.name.c_str(), r.settleMs.size(), median(r.settleMs));
}

// A window has no output bytes to count, so a dash fills that column of the step rows.
void printTsv(const Settings& s, const Figures& f) {
  std::printf("program\t%s\t%.2f\t%.3f\t%.1f\t%llu\n", s.name.c_str(), median(f.startupMs), f.idleCpuPercent,
              f.wakeupsPerSecond, static_cast<unsigned long long>(f.peakKb));
  for (const StepResult& r : f.steps)
    std::printf("step\t%s\t%s\t-\t%.2f\n", s.name.c_str(), r.name.c_str(), median(r.settleMs));
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = bench::parseBenchSettings(kTool, argc, argv);
  bench::InteractionScript script = bench::loadScript(kTool, settings.scriptPath);
  // Opened after the arguments and script are read, and alive until main returns, so it outlasts
  // the programs that measure starts.
  XSession display;
  const Figures figures = measure(settings, script, display);
  if (settings.tsv) {
    printTsv(settings, figures);
  } else {
    print(settings, figures);
  }
  return 0;
}
