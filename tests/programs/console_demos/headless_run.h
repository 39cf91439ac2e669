#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Runs a built program on the headless back end with an input script, and reads
// back what it left: exit status, plain console text, and the last screen.
namespace test {

// A text screen dump (characters and attributes), addressed by cell.
class ScreenDump {
 public:
  bool parse(const std::string& dump);

  // The cells' glyphs as UTF-8; width -1 runs to the end of the row.
  std::string text(int column, int row, int width = -1) const;
  uint8_t charAt(int column, int row) const;  // the code page 437 code
  uint8_t attrAt(int column, int row) const;
  // The attributes of a run of cells as hexadecimal pairs separated by spaces ("70 70 08").
  std::string attrRun(int column, int row, int width) const;

 private:
  std::vector<std::vector<std::string>> glyphs_;  // [row][column]
  std::vector<std::vector<uint8_t>> attrs_;
};

struct HeadlessRun {
  int status = -1;     // exit status; -1 when the program did not exit (crash, or killed after 10 s)
  std::string output;  // standard output: console text as plain lines
  ScreenDump screen;
  bool dumped = false; // the screen dump was written and read
};

// <build>/bin/<program>, with VPC_DISPLAY=headless, the script as VPC_INPUT and a
// screen dump at exit; env adds settings such as {"VPC_MOUSE", "off"}.
HeadlessRun runHeadless(std::string_view program, std::string_view script,
                        const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace test
