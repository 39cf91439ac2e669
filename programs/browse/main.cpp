// browse: shows a text file 23 lines at a time between a status line and a key line,
// with paging and a search, written straight into text video memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "programs/browse/browse_page.h"
#include "programs/common/help/program_help.h"
#include "programs/common/viewer_common/key_input.h"
#include "programs/common/viewer_common/large_file_viewer.h"
#include "programs/common/viewer_common/message.h"
#include "programs/common/viewer_common/paging.h"
#include "programs/common/viewer_common/status_line.h"
#include "programs/common/viewer_common/text_file.h"
#include "programs/common/viewer_common/text_lines.h"
#include "programs/common/viewer_common/video_rows.h"

namespace {

// Loads the file whole, or hands the run to the viewer without a limit, then lets the key loop
// drive the screen: a key changes topLine and the page is drawn again from the text and its index.
// Those live in variables shared by the functions here, so main must set videoBase, load the file
// and build the index before the first drawPage. Screen row 0 is the status line, rows 1 to 23 are
// the page and row 24 is the key line.
constexpr const char* kKeyLine = "<Home=Top>  <End=Bot>  <PgUp=Prev>  <PgDn=Next> <Alt-S=Search>  <Esc=Quit>";
constexpr int kKeyRow = 24;
// Counted from 0: the prompt's 12 characters take columns 1 to 12, so the echo starts at 13.
constexpr int kSearchEchoColumn = 13;  // just after "Search for: " printed at column 1

constexpr viewer::LoadMessages kMessages = {
    "Can't find the file %s\n",
    "Cannot open file: %s\n",
    "File too large: %s\n",
    "Not enough memory\n",
};

uint8_t* videoBase = nullptr;  // the active text page
viewer::TextFile file;
// 16 bits are enough for a line's offset because files of 65,520 bytes or more are refused.
std::vector<uint16_t> lineStart;
int32_t maxTop = 0;
int32_t topLine = 0;

uint8_t* screenRow(int row) { return videoBase + row * viewer::kRowBytes; }

void drawStatusLine(const char* name) {
  viewer::drawStatusLine(screenRow(0), {name, file.fileTime, file.fileSize, file.findData.attribute});
}

// The row is blanked first, so that nothing a search echoed stays beside the keys.
void drawKeyLine() {
  viewer::blankRowCharacters(screenRow(kKeyRow), 0, viewer::kColumns - 1);
  // gotoXY counts columns and rows from 1 while screenRow counts from 0, hence the + 1 for the
  // same row.
  pc::gotoXY(2, kKeyRow + 1);
  pc::consolePuts(kKeyLine);
  viewer::setRowColour(screenRow(kKeyRow), viewer::kBarColour);
}

void drawPage() {
  browse::drawPage(screenRow(1), browse::kPageRows, file.text.get(), file.textLength, lineStart, topLine);
}

void highlightUntilKey(int32_t line) {
  uint8_t* row = screenRow(line - topLine + 1);
  viewer::setRowColour(row, viewer::kBarColour);
  viewer::waitForKey();
  viewer::setRowColour(row, viewer::kTextColour);
}

// Starts at the top line of the page, so repeating a search without paging finds the same line
// again. A cancelled prompt or a search without a match leaves the page as it is; in each case the
// key line is drawn again over the prompt.
void search() {
  uint8_t* keyRow = screenRow(kKeyRow);
  viewer::blankRowCharacters(keyRow, 1, viewer::kColumns - 2);
  pc::gotoXY(2, kKeyRow + 1);
  pc::consolePuts("Search for: ");
  if (const std::optional<std::string> needle = viewer::readSearchText(keyRow, kSearchEchoColumn)) {
    if (const std::optional<int32_t> found =
            browse::findLine(file.text.get(), file.textLength, lineStart, topLine, *needle)) {
      if (*found >= topLine + browse::kPageRows) {
        topLine = *found - (browse::kPageRows - 1);
        drawPage();
      }
      highlightUntilKey(*found);
    }
  }
  drawKeyLine();
}

void onExtendedKey(uint16_t code) {
  if (code == pc::keys::AltS) {
    search();
  } else if (viewer::applyPagingKey(code, topLine, maxTop, browse::kPageRows)) {
    drawPage();
  }
}

// The search rule is the one findLine follows, raw tabs and the first 80 bytes of a line, so a
// search looks at the same part of a line in both modes.
constexpr viewer::LargeViewStyle kWithoutLimit = {
    .messages = kMessages,
    .keyLine = kKeyLine,
    .keyColumn = 2,
    .searchRule = {.expandTabs = false, .limit = browse::kSearchedBytes},
    .hexView = false,
};

constexpr help::ProgramHelp kHelp = {
    .usage = "browse [--no-limit] FILE",
    .shows =
        "Shows a text file 23 lines at a time between a status line and a key line,\n"
        "with paging and a search. Files of 65,520 bytes or more are refused, unless\n"
        "--no-limit is given: then a file of any size is read in pieces as the page\n"
        "needs them, byte 0x1A is shown as any other byte, and a file that grows or\n"
        "shrinks while shown is followed at the next key (\"shrunk\" on the status line).\n",
    .keys =
        "  Home, End     the first and the last page\n"
        "  PgUp, PgDn    the previous and the next page\n"
        "  Up, Down      one line back or on\n"
        "  Alt-S         search for a text (Enter starts it, Esc cancels); the line\n"
        "                found is highlighted until the next key\n"
        "  Alt-R         with --no-limit: search back from the line above the page\n"
        "  Esc           quit\n",
    .kind = help::Kind::Text,
    .takesFile = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  // Must come before the argument count is checked, because "browse --no-limit FILE" has an argc
  // of 3 and would be refused there.
  if (const char* path = viewer::LargeFileViewer::pathWithoutLimit(argc, argv))
    return viewer::LargeFileViewer::run(path, kWithoutLimit);
  pc::clearScreen();
  if (argc != 2) {
    viewer::printMessage("Incorrect number of arguments\n");
    viewer::printMessage("To browse a file use the command:\n");
    viewer::printMessage("\tbrowse <filename>\n");
    return 1;
  }
  videoBase = viewer::activeTextPage();
  if (!viewer::loadTextFile(argv[1], kMessages, file)) return 1;

  // Console text from here on lands in the bars, so it takes their colours.
  pc::textColor(0);
  pc::textBackground(7);
  drawStatusLine(argv[1]);
  drawKeyLine();
  lineStart = viewer::indexLines(file.text.get(), file.textLength);
  maxTop = viewer::maxTopFor(static_cast<int32_t>(lineStart.size()), browse::kPageRows);
  topLine = 0;
  drawPage();

  viewer::runKeyLoop(onExtendedKey);

  // No page may be drawn after this, since drawPage reads the text released here.
  file.text.reset();
  pc::textColor(7);
  pc::textBackground(0);
  pc::clearScreen();
  return 0;
}
