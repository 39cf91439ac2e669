#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/picture/picture_screen.h"

// A graphics program in a pseudo-terminal that plays a terminal showing pictures: it
// answers the program's questions with a given reply, keeps the program's output and
// shows it through a PictureScreen. Cells are 6 x 13 pixels.
class PicturePty {
 public:
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 13;

  struct Options {
    int columns = 120;
    int rows = 40;
    // What the terminal answers once it sees the device attributes asked for ("": nothing).
    std::string reply;
    std::vector<std::pair<std::string, std::string>> env;
  };

  PicturePty(const std::string& program, const Options& options);
  ~PicturePty();  // kills the program if it still runs
  PicturePty(const PicturePty&) = delete;
  PicturePty& operator=(const PicturePty&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  std::chrono::steady_clock::time_point lastOutputTime() const { return lastOutput_; }
  // The top-left 640 x 480 pixels the terminal shows.
  std::vector<uint32_t> picture() const { return screen_->picture(640, 480); }
  const test::PictureScreen& screen() const { return *screen_; }
  test::PictureScreen& screen() { return *screen_; }

  void send(const std::string& bytes);
  // Reads output until predicate holds (checked after each read) or timeoutMs passes.
  bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);
  // Until no output came for quietMs.
  void settle(int quietMs = 50);
  // The exit status, or -1 when the program has not ended within timeoutMs.
  int waitExit(int timeoutMs = 5000);

 private:
  bool readSome(int timeoutMs);

  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string reply_;
  bool answered_ = false;
  std::string output_;
  std::chrono::steady_clock::time_point lastOutput_{};
  std::unique_ptr<test::PictureScreen> screen_;
};
