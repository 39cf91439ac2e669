// browse and flipview on arbitrary file contents (up to past the size limit) with a
// scripted run of keys, on a fresh headless machine each time, with the limit and
// without it (--no-limit); then the shared reading, indexing, page and hex-row
// routines on the same bytes, with their invariants checked.
//
// Both programs are compiled into this target with their main renamed (see
// CMakeLists.txt), so each input runs them as a user would.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/key_codes.h"
#include "platform/pc_memory.h"
#include "programs/browse/browse_page.h"
#include "programs/common/viewer_common/text_file.h"
#include "programs/common/viewer_common/text_lines.h"
#include "programs/flipview/hex_document.h"

int browseMain(int argc, char* argv[]);
int flipviewMain(int argc, char* argv[]);

namespace {

namespace keys = pc::keys;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "viewers: %s\n", what);
  std::abort();
}

constexpr uint16_t kF1 = 0x3B00;
constexpr uint16_t kAltR = 0x1300;  // the search back without the limit
// Each program ends at the first Esc its key loop reads; three end any state it can
// be in (a search being typed, a highlight waiting for its key, the key loop).
constexpr int kClosingEscs = 3;
constexpr size_t kMaxKeys = 250;  // below the keyboard buffer's 256

struct KeyAction {
  enum Kind { Paging, Search, Flip, Typed, AnyCode, Count } kind = Paging;
  uint16_t code = 0;    // Paging, Typed, AnyCode
  size_t needleAt = 0;  // Search: where in the file the needle starts, and how long
  size_t needleLength = 0;
  bool needleFromFile = true;
};

std::vector<KeyAction> consumeKeys(FuzzedDataProvider& input) {
  constexpr uint16_t kPagingKeys[] = {keys::Home, keys::End, keys::PageUp, keys::PageDown, keys::Up, keys::Down};
  std::vector<KeyAction> actions(input.ConsumeIntegralInRange<size_t>(0, 40));
  for (KeyAction& a : actions) {
    a.kind = static_cast<KeyAction::Kind>(input.ConsumeIntegralInRange<int>(0, KeyAction::Count - 1));
    a.code = input.ConsumeIntegral<uint16_t>();
    if (a.kind == KeyAction::Paging) a.code = kPagingKeys[a.code % std::size(kPagingKeys)];
    a.needleAt = input.ConsumeIntegral<uint16_t>();
    a.needleLength = input.ConsumeIntegralInRange<size_t>(0, 90);
    a.needleFromFile = input.ConsumeBool();
  }
  return actions;
}

// The key that types c: its US-keyboard code, or the character alone (as Alt+keypad gives it).
uint16_t typedKey(uint8_t c) { return c < 0x80 && keys::forChar(c) ? keys::forChar(c) : c; }

// The keys of the actions, as many as the keyboard buffer holds, then the Escs.
void pushKeys(const std::vector<KeyAction>& actions, const std::string& content) {
  size_t pushed = 0;
  const auto push = [&pushed](uint16_t code) {
    if (pushed >= kMaxKeys) return;
    pc::headless::pushKey(code);
    ++pushed;
  };
  for (const KeyAction& a : actions) {
    switch (a.kind) {
      case KeyAction::Paging:
      case KeyAction::AnyCode: push(a.code); break;
      case KeyAction::Flip: push(kF1); break;
      case KeyAction::Typed: push(typedKey(static_cast<uint8_t>(a.code))); break;
      case KeyAction::Search: {
        push(a.code % 2 ? kAltR : keys::AltS);
        for (size_t i = 0; i < a.needleLength; ++i) {
          uint8_t c = static_cast<uint8_t>(a.code + i);
          if (a.needleFromFile && !content.empty())
            c = static_cast<uint8_t>(content[(a.needleAt + i) % content.size()]);
          // Enter and Esc end the text, and a NUL would be an extended key.
          if (c == '\r' || c == 0x1B || c == 0) c = '.';
          push(typedKey(c));
        }
        push(keys::Enter);
        push(keys::Space);  // ends the highlight of a match; else a stray key
        break;
      }
      case KeyAction::Count: break;
    }
  }
  for (int i = 0; i < kClosingEscs; ++i) pc::headless::pushKey(keys::Esc);
}

// A segment's worth of blanks in light grey, as the machine starts video memory.
const std::vector<uint8_t>& blankVideoMemory() {
  static const std::vector<uint8_t> blank = [] {
    std::vector<uint8_t> cells(0x10000);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = i % 2 ? 0x07 : 0x20;
    return cells;
  }();
  return blank;
}

// Every byte of both text segments is a blank in light grey again, apart from the
// screen itself when the program ended with a message on it: nothing was written
// outside the screen, and a normal end cleared it.
void checkVideoMemoryAfter(const char* program, bool mono, bool messageShown) {
  const uint16_t used = mono ? pc::kMonoTextSegment : pc::kColorTextSegment;
  for (const uint16_t segment : {pc::kMonoTextSegment, pc::kColorTextSegment}) {
    const uint8_t* memory = pc::farPointer(segment, 0);
    const size_t limit = segment == pc::kMonoTextSegment ? 0x8000 : 0x10000;
    const size_t first = segment == used && messageShown ? pc::kTextColumns * pc::kTextRows * 2 : 0;
    if (std::memcmp(memory + first, blankVideoMemory().data() + first, limit - first) == 0) continue;
    size_t i = first;
    while (memory[i] == blankVideoMemory()[i]) ++i;
    std::fprintf(stderr, "%s wrote at %04X:%04zX\n", program, segment, i);
    fail("a write outside the screen");
  }
}

std::string filePath() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/viewers_fuzzer_" + std::to_string(getpid()) + ".txt";
}

void writeFile(const std::string& path, const std::string& content) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) fail("cannot write the input file");
  if (std::fwrite(content.data(), 1, content.size(), out) != content.size()) fail("cannot write the input file");
  std::fclose(out);
}

void runProgram(int (*programMain)(int, char**), const char* name, const std::string& path,
                const std::vector<KeyAction>& actions, const std::string& content, bool mono, bool noLimit) {
  pc::headless::Options options;
  options.monochrome = mono;
  pc::headless::reset(options);
  pushKeys(actions, content);
  std::string program = name;
  std::string option = "--no-limit";
  std::string file = path;
  char* withLimit[] = {program.data(), file.data(), nullptr};
  char* withoutLimit[] = {program.data(), option.data(), file.data(), nullptr};
  const int status = noLimit ? programMain(3, withoutLimit) : programMain(2, withLimit);
  const bool tooLarge = !noLimit && static_cast<int64_t>(content.size()) >= viewer::kFileSizeLimit;
  if (status != (tooLarge ? 1 : 0)) fail("a program ended with the wrong status");
  checkVideoMemoryAfter(name, mono, tooLarge);
}

void checkLineIndex(const uint8_t* text, size_t length, const std::vector<uint16_t>& lineStart) {
  if (lineStart.empty() || lineStart[0] != 0) fail("the line index does not start at 0");
  const size_t feeds = static_cast<size_t>(std::count(text, text + length, '\n'));
  if (lineStart.size() != feeds + 1) fail("the line index misses lines");
  for (size_t i = 1; i < lineStart.size(); ++i) {
    if (lineStart[i] <= lineStart[i - 1] || lineStart[i] > length || text[lineStart[i] - 1] != '\n')
      fail("a line start that does not follow a line feed");
  }
}

void checkPages(const uint8_t* text, size_t length, const std::vector<uint16_t>& lineStart, int32_t topLine) {
  // Exactly the page's bytes on the heap, so a row drawn past them is reported.
  constexpr int kRows = browse::kPageRows;
  std::vector<uint8_t> page(kRows * 160, 0xEE);
  browse::drawPage(page.data(), kRows, text, length, lineStart, topLine);
  for (int r = 0; r < kRows; ++r) {
    const int64_t line = int64_t{topLine} + r;
    const bool shown = line >= 0 && line < static_cast<int64_t>(lineStart.size());
    const std::string expected =
        shown ? viewer::expandedLine(text, length, lineStart[static_cast<size_t>(line)], 80) : std::string();
    if (expected.size() > 80) fail("an expanded line longer than its limit");
    for (size_t column = 0; column < 80; ++column) {
      const uint8_t wanted = column < expected.size() ? static_cast<uint8_t>(expected[column]) : ' ';
      if (page[r * 160 + column * 2] != wanted) fail("a page row that is not its line");
      if (page[r * 160 + column * 2 + 1] != 0xEE) fail("a page drawing that touched a colour byte");
    }
  }
}

// Rows from firstRow on, a few pages' worth, and the last row (which reaches past the text).
void checkHexRows(const uint8_t* text, size_t length, size_t fileSize, size_t firstRow) {
  constexpr size_t kRowsChecked = 64;
  const size_t rows = (fileSize + flipview::kHexRowBytes - 1) / flipview::kHexRowBytes;
  std::vector<size_t> checked;
  for (size_t row = firstRow; row < rows && row < firstRow + kRowsChecked; ++row) checked.push_back(row);
  if (rows > 0) checked.push_back(rows - 1);
  for (const size_t index : checked) {
    const size_t start = index * flipview::kHexRowBytes;
    const std::string row = flipview::hexRow(text, length, start);
    if (row.size() < 50 || row.size() > 66 || row.compare(48, 2, "| ") != 0) fail("a hex row of the wrong shape");
    for (size_t k = 0; k < flipview::kHexRowBytes; ++k) {
      const uint8_t byte = start + k < length ? text[start + k] : flipview::kEndOfText;
      const char digits[] = {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15], ' '};
      if (row.compare(k * 3, 3, digits, 3) != 0) fail("a hex row whose digits are not its bytes");
    }
  }
}

void checkSearch(const uint8_t* text, size_t length, const std::vector<uint16_t>& lineStart, int32_t from,
                 const std::string& needle) {
  const std::optional<int32_t> found = browse::findLine(text, length, lineStart, from, needle);
  if (!found) return;
  if (*found < std::max(from, 0) || *found >= static_cast<int32_t>(lineStart.size())) fail("a match off the text");
  const size_t start = lineStart[static_cast<size_t>(*found)];
  const size_t end = std::min(length, start + browse::kSearchedBytes);
  const std::string_view searched(reinterpret_cast<const char*>(text) + start, end - start);
  if (searched.substr(0, searched.find('\n')).find(needle) == std::string_view::npos)
    fail("a match without the needle");
}

void checkRoutines(const std::string& content, FuzzedDataProvider& input) {
  std::vector<uint8_t> bytes(content.begin(), content.end());
  const size_t length = viewer::keepTextModeBytes(bytes.data(), bytes.size());
  if (length > bytes.size()) fail("text-mode reading grew the text");
  bytes.resize(length);  // the heap block now ends with the text
  if (std::find(bytes.begin(), bytes.end(), '\r') != bytes.end() ||
      std::find(bytes.begin(), bytes.end(), 0x1A) != bytes.end())
    fail("text-mode reading kept a return or an end-of-text mark");
  if (length >= static_cast<size_t>(viewer::kFileSizeLimit)) return;
  const std::vector<uint16_t> lineStart = viewer::indexLines(bytes.data(), length);
  checkLineIndex(bytes.data(), length, lineStart);
  const int32_t lines = static_cast<int32_t>(lineStart.size());
  const int32_t topLine = input.ConsumeIntegralInRange<int32_t>(-30, lines + 30);
  checkPages(bytes.data(), length, lineStart, topLine);
  checkSearch(bytes.data(), length, lineStart, topLine, input.ConsumeRandomLengthString(90));
  checkHexRows(bytes.data(), length, content.size(), input.ConsumeIntegral<uint16_t>() / flipview::kHexRowBytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The programs' console text also goes to standard output, which would drown the report.
  if (!std::freopen("/dev/null", "w", stdout)) fail("cannot silence standard output");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool mono = input.ConsumeBool();
  const std::vector<KeyAction> actions = consumeKeys(input);
  const std::string checks = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 100));
  const std::string content = input.ConsumeRemainingBytesAsString();

  static const std::string path = filePath();
  writeFile(path, content);
  for (const bool noLimit : {false, true}) {
    runProgram(browseMain, "browse", path, actions, content, mono, noLimit);
    runProgram(flipviewMain, "flipview", path, actions, content, mono, noLimit);
  }
  std::remove(path.c_str());

  FuzzedDataProvider checkInput(reinterpret_cast<const uint8_t*>(checks.data()), checks.size());
  checkRoutines(content, checkInput);
  return 0;
}
