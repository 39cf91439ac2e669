// picturebench: runs a graphics program in a pseudo-terminal that answers as a sixel (or,
// with --kitty, a kitty) terminal of 120 x 40 cells of 6 x 13 pixels, the picture at
// scale 1, and prints what it costs: start-up to a settled first frame and its bytes,
// CPU and wake-ups while idle, peak memory, and for each step of an interaction script
// the bytes sent and the time to the frame's last byte. Beside each, what a good encoder
// makes of the same images: `img2sixel -p 16` of each sixel image, `optipng -o7` of each
// kitty image's PNG, against the bytes of our images (sixel escapes, kitty PNG payloads);
// "-" where the tool is missing.
//
//   picturebench [--kitty] [--name NAME] [--script FILE] [--runs N] [--idle SECONDS] [--quiet MS]
//                [--tsv] -- PROGRAM
// Scripts are interaction scripts (bench/interaction_script.h) whose pointer positions
// are pixels of the 640 x 480 picture; wait is not available.
// --tsv prints rows for bench/run-all:
//   program NAME STARTUP_MS IDLE_CPU_PERCENT WAKEUPS_PER_S PEAK_KB
//   step NAME STEP BYTES SETTLE_MS IMAGE_BYTES REFERENCE_BYTES
//   (medians; the first frame is the step "first frame"; reference -1 without the tool)
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/interaction_script.h"
#include "bench/process_stats.h"
#include "tests/support/picture/picture_pty.h"

namespace {

using bench::Clock;
using bench::median;
using bench::milliseconds;

constexpr const char* kTool = "picturebench";
const std::string kSixelReply = "\x1b[?1016;2$y\x1b[?63;1;2;4;6;9;15;22c";
const std::string kKittyReply = "\x1b_Gi=31;OK\x1b\\\x1b[?1016;2$y\x1b[?62;22c";

// Ends with status 1, which tells a failed measurement from a bad command line, which ends with 2.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "picturebench: %s\n", what.c_str());
  std::exit(1);
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
int modifierParameter(VTermModifier mod) {
  // Shift and Ctrl together give 1 + 1 + 4 = 6; no modifier gives 1.
  return 1 + ((mod & VTERM_MOD_SHIFT) ? 1 : 0) + ((mod & VTERM_MOD_ALT) ? 2 : 0) + ((mod & VTERM_MOD_CTRL) ? 4 : 0);
}

// Cursor keys only pick their final letter in the switch and are put together after it; the others
// return their bytes at once. The default case does not return, so cursor is set whenever the code
// below is reached.
std::string keyBytes(VTermKey key, VTermModifier mod) {
  const char* cursor = nullptr;
  switch (key) {
    case VTERM_KEY_UP: cursor = "A"; break;
    case VTERM_KEY_DOWN: cursor = "B"; break;
    case VTERM_KEY_RIGHT: cursor = "C"; break;
    case VTERM_KEY_LEFT: cursor = "D"; break;
    case VTERM_KEY_HOME: cursor = "H"; break;
    case VTERM_KEY_END: cursor = "F"; break;
    case VTERM_KEY_ENTER: return "\r";
    case VTERM_KEY_ESCAPE: return "\x1b";
    case VTERM_KEY_TAB: return (mod & VTERM_MOD_SHIFT) ? "\x1b[Z" : "\t";
    case VTERM_KEY_BACKSPACE: return "\x7f";
    default: fail("a picture script takes arrows, Home, End, Enter, Esc, Tab, Backspace and characters");
  }
  // A plain Up is ESC [ A. With Ctrl the parameter is 5, which makes it ESC [ 1 ; 5 A.
  if (mod == VTERM_MOD_NONE) return std::string("\x1b[") + cursor;
  return "\x1b[1;" + std::to_string(modifierParameter(mod)) + cursor;
}

// Script actions as a terminal with SGR pixel mouse reports sends them.
class PictureInput {
 public:
  // Keeps a pointer to the terminal, which must outlive this object.
  explicit PictureInput(PicturePty& terminal) : terminal_(&terminal) {}

  void apply(const std::vector<bench::Action>& actions) {
    for (const bench::Action& a : actions) {
      switch (a.kind) {
        case bench::Action::Key: terminal_->send(keyBytes(a.key, a.mod)); break;
        case bench::Action::Char:
          // Alt is sent as an escape byte before the character.
          terminal_->send(((a.mod & VTERM_MOD_ALT) ? "\x1b" : "") + std::string(1, static_cast<char>(a.ch)));
          break;
        case bench::Action::Text: terminal_->send(a.text); break;
        case bench::Action::Raw: terminal_->send(a.text); break;
        case bench::Action::Move:
          // The position starts at 0, 0 and lasts across calls to apply, so a relative move in one
          // step starts where the previous step left the pointer.
          x_ = a.relativeColumn ? x_ + a.column : a.column;
          y_ = a.relativeRow ? y_ + a.row : a.row;
          // In SGR reports 32 marks motion and the low bits name the button: 0 for the left one
          // held, 3 for none, hence 32 or 35.
          report(held_ ? 32 : 35, 'M');
          break;
        case bench::Action::Press: held_ = true, report(0, 'M'); break;
        case bench::Action::Release: held_ = false, report(0, 'm'); break;
        case bench::Action::Click:
          // A click presses and releases at the same spot and leaves held_ as it was.
          report(0, 'M');
          report(0, 'm');
          break;
        case bench::Action::Wait: fail("a picture script cannot wait for text");
      }
    }
  }

 private:
  // Script positions count from 0 and mouse reports from 1, so a pointer at 10, 20 is sent as
  // 11;21. The final letter tells a press or a motion (M) from a release (m).
  void report(int button, char final) {
    terminal_->send("\x1b[<" + std::to_string(button) + ';' + std::to_string(x_ + 1) + ';' + std::to_string(y_ + 1) +
                    final);
  }

  PicturePty* terminal_;
  int x_ = 0;
  int y_ = 0;
  bool held_ = false;
};

// The images of a step and what the reference encoder makes of the same pixels.
struct ImageBytes {
  double ours = 0;
  double reference = 0;  // -1: no reference tool
};

// Lets the shell look the tool up; a zero status means it was found. The name goes into the
// command unquoted, so it must be a plain word.
bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

void writePng(const std::string& path, const test::PictureScreen::Image& image) {
  std::vector<uint8_t> rgb;
  for (const uint32_t pixel : image.rgb)
    rgb.insert(rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
  // The simplified libpng interface wants the structure zeroed and its version set before the
  // write. The row stride of 0 passed below means rows packed without gaps, as rgb holds them.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.area.width);
  png.height = static_cast<png_uint_32>(image.area.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) fail("cannot write " + path);
}

// img2sixel -p 16 of the image (sixel), or the size of the PNG optipng -o7 makes of it (kitty).
double referenceBytes(const test::PictureScreen::Image& image, bool kitty) {
  // The process id keeps two benches running at once from overwriting each other's files.
  const std::string base = "/tmp/picturebench-" + std::to_string(getpid());
  writePng(base + ".png", image);
  // Stays -1 unless the tool runs to a good end, and compare takes that as no reference.
  double bytes = -1;
  if (kitty) {
    if (std::system(("optipng -quiet -o7 -out " + base + "-opt.png " + base + ".png").c_str()) == 0) {
      struct stat info {};
      if (stat((base + "-opt.png").c_str(), &info) == 0) bytes = static_cast<double>(info.st_size);
    }
    std::remove((base + "-opt.png").c_str());
  } else if (FILE* out = popen(("img2sixel -p 16 " + base + ".png").c_str(), "r")) {
    bytes = 0;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) bytes += static_cast<double>(n);
    // Output from a tool that failed may be cut short, so its count is thrown away.
    if (pclose(out) != 0) bytes = -1;
  }
  std::remove((base + ".png").c_str());
  return bytes;
}

// Adds up our bytes and the reference bytes over a step's images. One failed reference makes the
// whole sum -1, since a partial sum would spoil the ratio: 900, -1 and 800 give -1, not 1700.
// Without images the sums are 0, but the reference is still -1 when the tool is missing.
ImageBytes compare(const std::vector<test::PictureScreen::Image>& images, bool kitty, bool withReference) {
  ImageBytes result;
  for (const auto& image : images) {
    result.ours += static_cast<double>(image.bytes);
    if (!withReference) continue;
    const double reference = referenceBytes(image, kitty);
    result.reference = reference < 0 || result.reference < 0 ? -1 : result.reference + reference;
  }
  if (!withReference) result.reference = -1;
  return result;
}

// The four lists run in parallel, with one entry for each time the step was measured.
struct StepResult {
  std::string name;
  std::vector<double> bytes;
  std::vector<double> settleMs;
  std::vector<double> imageBytes;
  std::vector<double> referenceBytes;
};

// The idle figures keep their -1 when no idle time was asked for, and print leaves those rows out.
struct Figures {
  std::vector<double> startupMs;
  std::vector<double> firstFrameBytes;
  ImageBytes firstFrameImages;
  double idleCpuPercent = -1;
  double wakeupsPerSecond = -1;
  double idleBytes = 0;
  uint64_t peakKb = 0;
  std::vector<StepResult> steps;
};

// Starts the program once per run for the start-up figures, then uses the last run's terminal for
// the preparation, the idle period and the steps, in that order. The runs count must be at least
// 1, which parseBenchSettings sees to; otherwise there would be no terminal to go on with.
Figures measure(const bench::BenchSettings& s, bool kitty, bench::InteractionScript& script) {
  Figures f;
  const std::string reply = kitty ? kKittyReply : kSixelReply;
  const bool withReference = onPath(kitty ? "optipng" : "img2sixel");
  std::unique_ptr<PicturePty> terminal;
  for (int run = 0; run < s.runs; ++run) {
    const Clock::time_point start = Clock::now();
    // Lets go of the previous run's terminal before the next is made, so the two do not overlap.
    terminal.reset();
    terminal = std::make_unique<PicturePty>(s.command[0], PicturePty::Options{.reply = reply, .env = {}});
    terminal->screen().keepImages();
    if (!terminal->waitFor([&] { return terminal->screen().images() > 0; }, 10000)) fail("no first frame");
    terminal->settle(s.quietMs);
    // Timed to the last output and not to the end of settle, so the quiet wait is not counted.
    f.startupMs.push_back(milliseconds(terminal->lastOutputTime() - start));
    f.firstFrameBytes.push_back(static_cast<double>(terminal->output().size()));
    const std::vector<test::PictureScreen::Image> images = terminal->screen().takeImages();
    if (run == 0) f.firstFrameImages = compare(images, kitty, withReference);  // the same each run
  }
  PictureInput input(*terminal);
  input.apply(script.preparation());
  terminal->settle(s.quietMs);
  if (s.idleSeconds > 0) {
    const bench::ProcessStats before = bench::ProcessStats::read(terminal->pid());
    const size_t bytesBefore = terminal->output().size();
    const Clock::time_point from = Clock::now();
    // The condition is never true, so this lasts the full idle time.
    terminal->waitFor([] { return false; }, s.idleSeconds * 1000);
    // Rates are divided by the time measured, which may differ a little from the time asked for.
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    const bench::ProcessStats after = bench::ProcessStats::read(terminal->pid());
    if (!before.valid || !after.valid) fail("the program ended while idle");
    // 50 ms of CPU over 10 s is 5e7 / 1e9 / 10 * 100 = 0.5 percent.
    f.idleCpuPercent = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds * 100;
    f.wakeupsPerSecond = static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
    f.idleBytes = static_cast<double>(terminal->output().size() - bytesBefore);
  }
  for (const bench::Step& step : script.steps()) {
    StepResult result{step.name, {}, {}, {}, {}};
    for (int n = 0; n < step.times; ++n) {
      const size_t bytesBefore = terminal->output().size();
      // Drops images left from earlier, so that those taken below belong to this round alone.
      terminal->screen().takeImages();
      const Clock::time_point sent = Clock::now();
      input.apply(step.actions);
      terminal->settle(s.quietMs);
      // The reference encoder runs after the step has settled, and the time below comes from the
      // last output, so its work does not count towards the step.
      const ImageBytes images = compare(terminal->screen().takeImages(), kitty, withReference);
      result.imageBytes.push_back(images.ours);
      result.referenceBytes.push_back(images.reference);
      result.bytes.push_back(static_cast<double>(terminal->output().size() - bytesBefore));
      // A step that brought no output has a last output older than its start; it counts as 0
      // rather than a negative time.
      result.settleMs.push_back(terminal->lastOutputTime() > sent ? milliseconds(terminal->lastOutputTime() - sent)
                                                                  : 0.0);
    }
    f.steps.push_back(std::move(result));
  }
  // Read last, so that the peak covers the idle period and the script as well as start-up.
  f.peakKb = bench::ProcessStats::read(terminal->pid()).peakResidentKb;
  if (f.peakKb == 0) fail("the program ended during the script");
  return f;
}

// A reference of 0 or -1 gives 0, which avoids dividing by zero and a negative ratio; 1200 against
// 1000 gives 1.2.
double ratio(double ours, double reference) { return reference > 0 ? ours / reference : 0; }

void print(const bench::BenchSettings& s, bool kitty, const Figures& f) {
  std::printf("%s  (%s terminal, 120 x 40 cells of 6 x 13 pixels)\n", s.name.c_str(), kitty ? "kitty" : "sixel");
  std::printf("  %-36s %8.2f ms   (%zu runs)\n", "start-up to a settled first frame", median(f.startupMs),
              f.startupMs.size());
  if (f.idleCpuPercent >= 0) {
    std::printf("  %-36s %8.3f %%    of one core over %d s\n", "idle CPU", f.idleCpuPercent, s.idleSeconds);
    std::printf("  %-36s %8.1f /s\n", "idle wake-ups", f.wakeupsPerSecond);
    std::printf("  %-36s %8.0f\n", "bytes sent while idle", f.idleBytes);
  }
  std::printf("  %-36s %8.2f MB\n", "peak memory (VmHWM)", static_cast<double>(f.peakKb) / 1024);
  std::printf("  %-36s %6s %8s %8s %8s %10s %6s %8s\n", "interaction", "times", "bytes", "max", "images",
              kitty ? "optipng" : "img2sixel", "ratio", "ms");
  // Shared by the first frame and the steps, so their columns line up under the heading above.
  const auto row = [](const char* name, size_t times, double bytes, double most, double images, double reference,
                      double ms) {
    std::printf("  %-36s %6zu %8.0f %8.0f %8.0f %10.0f %6.2f %8.2f\n", name, times, bytes, most, images, reference,
                ratio(images, reference), ms);
  };
  row("first frame", f.firstFrameBytes.size(), median(f.firstFrameBytes),
      *std::max_element(f.firstFrameBytes.begin(), f.firstFrameBytes.end()), f.firstFrameImages.ours,
      f.firstFrameImages.reference, median(f.startupMs));
  for (const StepResult& r : f.steps)
    row(r.name.c_str(), r.bytes.size(), median(r.bytes), *std::max_element(r.bytes.begin(), r.bytes.end()),
        median(r.imageBytes), median(r.referenceBytes), median(r.settleMs));
}

// Fields are separated by tabs and their order is fixed, as laid out at the top. Unlike print,
// this keeps the idle fields when nothing was measured, with -1 in them, so the number of columns
// stays the same.
void printTsv(const bench::BenchSettings& s, const Figures& f) {
  std::printf("program\t%s\t%.2f\t%.3f\t%.1f\t%llu\n", s.name.c_str(), median(f.startupMs), f.idleCpuPercent,
              f.wakeupsPerSecond, static_cast<unsigned long long>(f.peakKb));
  std::printf("step\t%s\tfirst frame\t%.0f\t%.2f\t%.0f\t%.0f\n", s.name.c_str(), median(f.firstFrameBytes),
              median(f.startupMs), f.firstFrameImages.ours, f.firstFrameImages.reference);
  for (const StepResult& r : f.steps)
    std::printf("step\t%s\t%s\t%.0f\t%.2f\t%.0f\t%.0f\n", s.name.c_str(), r.name.c_str(), median(r.bytes),
                median(r.settleMs), median(r.imageBytes), median(r.referenceBytes));
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for in first place only, because parseBenchSettings would refuse it as an unknown
  // option.
  const bool kitty = argc > 1 && std::strcmp(argv[1], "--kitty") == 0;
  if (kitty) {
    // Removes --kitty by moving the tool's name over it and starting one later: picturebench
    // --kitty --runs 3 becomes picturebench --runs 3.
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  const bench::BenchSettings settings = bench::parseBenchSettings(kTool, argc, argv);
  // Without --script this is empty, and the first frame is then the one interaction reported.
  bench::InteractionScript script = bench::loadScript(kTool, settings.scriptPath);
  const Figures figures = measure(settings, kitty, script);
  if (settings.tsv) {
    printTsv(settings, figures);
  } else {
    print(settings, kitty, figures);
  }
  return 0;
}
