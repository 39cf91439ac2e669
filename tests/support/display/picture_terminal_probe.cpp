// Asks the terminal it runs in what a graphics program's picture session would, again
// until it answers (a terminal that is still starting may not yet), and writes
// "PROTOCOL PIXEL_POINTER COLUMNS ROWS PIXEL_WIDTH PIXEL_HEIGHT" to the file it is given
// (protocol 0 none, 1 sixel, 2 kitty; pixel pointer 1 when the terminal reports pointer
// pixels, 0 when only cells); then waits for that file's name with ".go" to exist, so
// that the test starts the program when it is ready for it. Status 1 when the terminal
// never answered or the test never said go.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/picture/graphics_terminal_backend.h"
#include "platform/terminal/posix_terminal_port.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::unique_ptr<pc::PosixTerminalPort> port = pc::PosixTerminalPort::forStandardStreams();
  constexpr int kTries = 50;
  pc::PictureSupport support;
  for (int i = 0; i < kTries && !support.answered; ++i) support = pc::GraphicsTerminalBackend::detect(*port);
  if (!support.answered) return 1;
  const pc::TerminalSize size = port->size();
  FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "%d %d %d %d %d %d\n", static_cast<int>(support.protocol), support.pixelPointer ? 1 : 0,
               size.columns, size.rows, size.pixelWidth, size.pixelHeight);
  if (std::fclose(out) != 0) return 1;
  const std::string go = std::string(argv[1]) + ".go";
  constexpr int kWaits = 3000;  // 10 ms each
  for (int i = 0; i < kWaits; ++i) {
    if (access(go.c_str(), F_OK) == 0) return 0;
    usleep(10000);
  }
  return 1;
}
