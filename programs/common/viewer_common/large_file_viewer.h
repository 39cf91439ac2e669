#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/dos_files.h"
#include "programs/common/viewer_common/file_bytes.h"
#include "programs/common/viewer_common/hex_rows.h"
#include "programs/common/viewer_common/row_space.h"
#include "programs/common/viewer_common/text_file.h"
#include "programs/common/viewer_common/text_rows.h"

namespace viewer {

// What tells the two viewers apart without the size limit.
struct LargeViewStyle {
  LoadMessages messages;  // tooLarge is never printed
  const char* keyLine;
  int keyColumn;  // where the key line starts on row 25 (from 1)
  TextRule searchRule;
  bool hexView;  // F1 flips between the text and the file 16 bytes a row
};

// The viewers' screen and keys over a file of any size: the status line, 23 rows, the
// key line, paging, the search forward (Alt-S) and back (Alt-R), and with hexView the
// flip. The file is read in pieces as the page needs them, never whole, and its size is
// looked at again at each key: a file that grew shows what it gained, one that shrank
// loses its rows past the new end and says so on the status line.
class LargeFileViewer {
 public:
  // The file named when the command line is "--no-limit FILE"; null otherwise.
  static const char* pathWithoutLimit(int argc, char* argv[]);
  // Shows the file at path until Esc; the exit status (1 after a start-up message).
  static int run(const char* path, const LargeViewStyle& style);

 private:
  LargeFileViewer(const char* path, const LargeViewStyle& style, std::FILE* file, const pc::FindData& found);

  uint8_t* screenRow(int row) const;
  void drawStatusLine();
  void drawKeyLine();
  void drawPage();
  void onExtendedKey(uint16_t code);
  // Takes a change of the file's size into the status line and the page.
  void followFile();
  void search(RowSpace::Direction direction);
  // Brings the row found onto the page and highlights it until a key.
  void showMatch(uint64_t row, RowSpace::Direction direction);
  void flip();

  const char* path_;
  const LargeViewStyle& style_;
  uint8_t* video_;
  FileBytes bytes_;
  TextRows text_;
  HexRows hex_;
  RowSpace* view_;  // text_ or hex_
  uint64_t top_ = 0;
  uint8_t attribute_;
  pc::FileTime fileTime_;
  bool shrunk_ = false;  // the last change seen made the file shorter
};

}  // namespace viewer
