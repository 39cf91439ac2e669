// Terminal input bytes, cut into chunks with time gaps between them, through the
// input decoder. Besides surviving anything, the decoder must not depend on how the
// bytes were cut: chunks closer together than the Esc time-out decode exactly as if
// they had arrived at once. It decodes with a terminal's own key strings too, some of
// which begin like the built-in sequences and go on past them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/terminal/input_decoder.h"

namespace {

using pc::InputDecoder;
using pc::InputEvent;
using pc::PointerReport;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "input decoder: %s\n", what);
  std::abort();
}

// Every code a US keyboard gives through the BIOS, with the modifier combinations
// terminals can report, plus the code-page-437 characters outside printable ASCII,
// which arrive as characters alone (no scan code), as Alt with the keypad types them.
std::set<uint16_t> biosKeyTable() {
  std::set<uint16_t> codes;
  for (int c = 0; c < 0x80; ++c) codes.insert(pc::keys::forChar(static_cast<uint8_t>(c)));
  for (int c = 0; c < 0x100; ++c) codes.insert(pc::keys::withAlt(static_cast<uint8_t>(c)));
  for (int c = 1; c < 0x100; ++c) {
    if (c < 0x20 || c > 0x7E) codes.insert(static_cast<uint16_t>(c));
  }
  const uint16_t cursorKeys[] = {pc::keys::Up,     pc::keys::Down,  pc::keys::Left,   pc::keys::Right,
                                 pc::keys::Home,   pc::keys::End,   pc::keys::PageUp, pc::keys::PageDown,
                                 pc::keys::Insert, pc::keys::Delete};
  for (uint8_t modifiers = 0; modifiers < 8; ++modifiers) {
    for (int n = 1; n <= 12; ++n) codes.insert(pc::keys::function(n, modifiers));
    for (const uint16_t which : cursorKeys) codes.insert(pc::keys::cursor(which, modifiers));
  }
  // Ctrl-@, Alt-Backspace, Alt-Enter, Shift-Tab, and the keypad with Num Lock on.
  for (const uint16_t code : {0x0300, 0x0E00, 0x1C00, 0x0F00, 0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36,
                              0x4737, 0x4838, 0x4939, 0x532E, 0x372A, 0x4E2B, 0x4A2D})
    codes.insert(code);
  codes.erase(0);
  return codes;
}

const std::set<uint16_t>& keyTable() {
  static const std::set<uint16_t> table = biosKeyTable();
  return table;
}

struct Chunk {
  std::string bytes;
  int64_t gapMs = 0;  // since the chunk before
};

// Feeds the chunks as a terminal reader would: before each read the quiet time is
// checked, then the bytes go in with their arrival time; at the end, end of input.
std::vector<InputEvent> decode(InputDecoder& decoder, const std::vector<Chunk>& chunks) {
  std::vector<InputEvent> events;
  int64_t now = 0;
  size_t bytesSoFar = 0;
  for (const Chunk& chunk : chunks) {
    now += chunk.gapMs;
    decoder.expire(now, events);
    decoder.feed(chunk.bytes, now, events);
    bytesSoFar += chunk.bytes.size();
    if (decoder.pending() && decoder.deadline() <= now) fail("a pending sequence has a deadline already past");
    if (events.size() > bytesSoFar) fail("more events than bytes");
  }
  decoder.flush(events);
  if (decoder.pending()) fail("still pending after end of input");
  if (events.size() > bytesSoFar) fail("more events than bytes");
  return events;
}

// The same bytes with every run of chunks that came within the time-out merged.
std::vector<Chunk> merged(const std::vector<Chunk>& chunks) {
  std::vector<Chunk> bursts;
  for (const Chunk& chunk : chunks) {
    if (bursts.empty() || chunk.gapMs >= InputDecoder::kEscapeTimeoutMs) {
      bursts.push_back(chunk);
    } else {
      bursts.back().bytes += chunk.bytes;
      bursts.back().gapMs += chunk.gapMs;
    }
  }
  return bursts;
}

void checkEvents(const std::vector<InputEvent>& events, int columns, int rows) {
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Key) {
      if (!keyTable().count(event.key)) fail("a key code outside the BIOS table");
      continue;
    }
    if (event.kind != InputEvent::Pointer) fail("an event of no known kind");
    const PointerReport& p = event.pointer;
    if (p.column < 0 || p.column >= columns || p.row < 0 || p.row >= rows) fail("a pointer report off the screen");
    if (p.action > PointerReport::Release || p.button > 2) fail("a pointer report of no known action or button");
    if (p.action == PointerReport::Motion && p.button != 0) fail("a motion report with a button");
  }
}

const pc::KeyStrings& ownKeyStrings() {
  static const pc::KeyStrings strings({{"kf25", "\x1bO5P"},
                                       {"kf13", "\x1bO1;2P"},
                                       {"kcbt", "\x1b\t"},
                                       {"kf1", "\x1b[M"},
                                       {"kdch1", "\x1b[P"},
                                       {"kf14", "\x1bNj"},
                                       {"kLFT5", "\x1b[>1;5D"}});
  return strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int columns = input.ConsumeIntegralInRange(1, 300);
  const int rows = input.ConsumeIntegralInRange(1, 300);
  std::vector<Chunk> chunks;
  while (input.remaining_bytes() > 0) {
    Chunk chunk;
    chunk.gapMs = input.ConsumeIntegralInRange<int64_t>(0, 2 * InputDecoder::kEscapeTimeoutMs);
    chunk.bytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 24));
    chunks.push_back(std::move(chunk));
  }

  for (const pc::KeyStrings& keyStrings : {pc::KeyStrings(), ownKeyStrings()}) {
    InputDecoder cut(columns, rows, keyStrings);
    const std::vector<InputEvent> events = decode(cut, chunks);
    checkEvents(events, columns, rows);

    InputDecoder whole(columns, rows, keyStrings);
    if (decode(whole, merged(chunks)) != events) fail("the events depend on how close bytes were cut");
  }
  return 0;
}
