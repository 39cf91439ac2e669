#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/graphics/framebuffer.h"
#include "platform/input_pacer.h"
#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/mouse_driver_state.h"
#include "platform/text_screen.h"

namespace pc {

// The virtual PC: its memory, keyboard buffer and mouse driver, and the back end
// that shows the screen and reads input, which the machine alone delivers to the
// keyboard buffer and the mouse driver (through its InputPacer). Started on first use of any service;
// finished at exit (or by a fatal signal), when the display gets its modes back
// and VPC_DUMP, if set, receives the last screen.
struct MachineSettings {
  bool monochrome = false;   // VPC_VIDEO=mono
  bool mouseAllowed = true;  // not VPC_MOUSE=off
  static MachineSettings fromEnvironment();
};

class Machine {
 public:
  // The machine, started on first use with the back end and settings the environment names.
  static Machine& get();
  // The machine for a program entering graphics mode: started, if it is not yet, with a
  // back end that can show graphics where there is one; its dumps then use writePng.
  static Machine& forGraphics(const GraphicsBackends& graphics);
  // The machine's memory and BIOS data without its back end, which get() starts: the
  // screen's static objects take video memory's address before a program's main runs,
  // and a program that ends without using a service (--help) never sets up a screen.
  static Machine& memoryOnly();
  // A program whose input has ended while it waits for input ends with this status.
  static constexpr int kInputEndedStatus = InputPacer::kInputEndedStatus;
  // A program whose VPC_DUMP cannot be written ends with this status, whatever its own.
  static constexpr int kDumpFailedStatus = 2;
  // Starts the machine with this back end, or restarts it with fresh state (tests).
  static Machine& install(std::unique_ptr<Backend> backend, const MachineSettings& settings);
  // The machine if its back end was started, else nullptr (for exit paths that must not start it).
  static Machine* running();

  uint8_t* memory(uint32_t linear);
  KeyboardBuffer& keyboard() { return keyboard_; }
  MouseDriverState& mouse() { return mouse_; }
  Backend& backend() { return *backend_; }

  uint8_t videoMode() const;
  // Graphics mode (0x12) on or off: the BIOS mode and the mouse range follow it.
  void setGraphicsMode(bool on);
  bool graphicsMode() const { return graphicsMode_; }
  bool monochrome() const { return monochrome_; }
  // The active page's cells and the mouse text cursor, as a back end shows them.
  TextScreen textScreen();
  // The graphics screen that the graphics library draws into, kept across mode changes.
  Framebuffer& framebuffer() { return framebuffer_; }
  GraphicsScreen graphicsScreen() const;

  // Input queries. Each reads the input that is ready and delivers what was read, in
  // order, as far as the program may see it by now: a mouse position query never sees
  // past the next button transition, so a press, its motions and its release that
  // arrived in one read reach the program in turn, as at a hand's pace.
  // A key poll, and the start of every wait for a key.
  void serviceInput() { input_.pollKeys(); }
  // The driver's position query (function 3), around its reading of the driver.
  void queryMouse(MouseRegisters& regs) { input_.queryMouse(regs); }
  // The program reset the mouse driver (function 0): it wants pointer reports now.
  void noteMouseReset();
  // An input query that found nothing calls this; after a run of such queries the
  // machine waits on the input so that polling loops do not spin a core: briefly when
  // the program read the clock since its last input, else until input comes.
  void noteEmptyQuery() { input_.noteEmptyQuery(); }
  // The program read the clock (a delay, a count of idle passes): what it shows may
  // change with time alone until its next input, so idle waits keep a time-out.
  void noteClockRead() { input_.noteClockRead(); }
  // Waits until a key is in the keyboard buffer, without a time-out: a program blocked
  // in a key read does nothing until input comes.
  void waitForKey() { input_.waitForKey(); }
  // Reads input for up to timeoutMs and delivers what it may; true when any came or went.
  bool pumpInput(int timeoutMs) { return input_.readAndDeliver(timeoutMs); }
  // True while input read from the back end waits to be delivered.
  bool inputPending() const { return input_.pending(); }
  // Lets ms milliseconds of the back end's clock pass, delivering input meanwhile.
  void delay(unsigned ms) { input_.delay(ms); }
  void presentIfChanged();

  // At exit: the back end puts the display back, VPC_DUMP gets the last screen.
  void finish();

 private:
  Machine();
  static void create(const MachineSettings& settings);
  void setVideoAdapter(bool monochrome);
  void start(std::unique_ptr<Backend> backend, const MachineSettings& settings);
  void reset();
  void clearVideoMemory();
  // The last screen to VPC_DUMP's path; false with errno saying why.
  bool writeDump(const char* path, const TextScreen& screen) const;

  static constexpr uint32_t kVideoBase = 0xB0000;
  // Through the end of segment 0xB800, so that any offset of either text segment
  // (a window hanging off the screen wraps its offsets) addresses real memory.
  static constexpr uint32_t kVideoSize = 0x18000;

  std::array<uint8_t, 256> biosData_{};
  std::unique_ptr<uint8_t[]> video_;
  KeyboardBuffer keyboard_;
  MouseDriverState mouse_;
  std::unique_ptr<Backend> backend_;
  bool monochrome_ = false;
  bool graphicsMode_ = false;
  uint8_t mouseVectorStub_ = 0xEA;  // what vector 0x33 points at: not an IRET
  bool finished_ = false;
  std::array<uint8_t, 4000> presented_{};
  int presentedMouseColumn_ = -2;
  int presentedMouseRow_ = -2;
  InputPacer input_{keyboard_, mouse_, [this] { presentIfChanged(); }};
  Framebuffer framebuffer_;
  bool graphicsUsed_ = false;  // VPC_DUMP then gets the graphics screen as PNG
  bool (*writePng_)(const char* path, const Framebuffer& framebuffer) = nullptr;
  bool graphicsPresented_ = false;
  GraphicsCursor presentedCursor_;
};

}  // namespace pc
