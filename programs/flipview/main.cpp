// flipview: the file viewer with a hex view; F1 flips between the text and 16 bytes a row.
#include <memory>
#include <new>
#include <utility>

#include "platform/console.h"
#include "programs/common/help/program_help.h"
#include "programs/common/viewer_common/key_input.h"
#include "programs/common/viewer_common/large_file_viewer.h"
#include "programs/common/viewer_common/message.h"
#include "programs/flipview/hex_document.h"
#include "programs/flipview/text_document.h"
#include "programs/flipview/video_screen.h"
#include "programs/flipview/viewer.h"

namespace {

// Makes a T without throwing when the allocation of the object itself fails; the message is
// printed here, so callers only test for null and return.
template <typename T, typename... Args>
std::unique_ptr<T> create(Args&&... args) {
  std::unique_ptr<T> object(new (std::nothrow) T(std::forward<Args>(args)...));
  if (!object) viewer::printMessage("Not enough memory\n");
  return object;
}

// With SIZE_MAX a search looks at the whole row, though TextRows::shown cuts at 80 columns.
constexpr viewer::LargeViewStyle kWithoutLimit = {
    .messages = flipview::kLoadMessages,
    .keyLine = flipview::kKeyLine,
    .keyColumn = 1,
    .searchRule = {.expandTabs = true, .limit = SIZE_MAX},
    .hexView = true,
};

constexpr help::ProgramHelp kHelp = {
    .usage = "flipview [--no-limit] FILE",
    .shows =
        "Shows a file 23 lines at a time, as text or in hexadecimal (16 bytes a row),\n"
        "between a status line and a key line, with paging and a search. Files of\n"
        "65,520 bytes or more are refused, unless --no-limit is given: then a file of\n"
        "any size is read in pieces as the page needs them, the hexadecimal view shows\n"
        "the bytes as they are on disk with their offsets, byte 0x1A is shown as any\n"
        "other byte, and a file that grows or shrinks while shown is followed at the\n"
        "next key (\"shrunk\" on the status line).\n",
    .keys =
        "  F1            flip between the text and the hexadecimal view\n"
        "  PgUp, PgDn    page back and on; Home and End go to the ends, Up and Down\n"
        "                scroll by a line\n"
        "  Alt-S         search (Enter starts it, Esc cancels)\n"
        "  Alt-R         with --no-limit: search back from the row above the page\n"
        "  Esc           quit\n",
    .kind = help::Kind::Text,
    .takesFile = true,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  // Tried before the argument count, since --no-limit with a file makes one argument more than the
  // test below accepts.
  if (const char* path = viewer::LargeFileViewer::pathWithoutLimit(argc, argv))
    return viewer::LargeFileViewer::run(path, kWithoutLimit);
  using namespace flipview;
  pc::clearScreen();
  if (argc != 2) {
    viewer::printMessage("Incorrect number of arguments.\n");
    viewer::printMessage("To browse a file use the command:\n");
    viewer::printMessage("\tflipview <filename>\n");
    return 1;
  }
  std::unique_ptr<VideoScreen> screen = create<VideoScreen>();
  if (!screen) return 1;
  std::unique_ptr<TextDocument> text = create<TextDocument>();
  // load has printed the reason when it fails, and the || keeps it from being called on null.
  if (!text || !text->load(argv[1])) return 1;
  // load leaves the row index empty, so without this the viewer would find no lines.
  text->buildIndex();
  std::unique_ptr<HexDocument> hex = create<HexDocument>();
  if (!hex) return 1;
  // Must follow load: the hex view takes the buffer pointer and the sizes from text and builds its
  // own index from them.
  hex->copyFrom(*text);
  // The first document is the one shown at the start; F1 brings up the other.
  std::unique_ptr<Viewer> viewer = create<Viewer>(screen.get(), text.get(), hex.get());
  if (!viewer) return 1;

  // Console text from here on lands in the bars, so it takes their colours.
  pc::textColor(0);
  pc::textBackground(7);
  viewer->drawStatusLine();
  viewer->drawKeyLine();
  // Sets the last line and the top from the document; before it the last line is -1 and drawPage
  // would draw only blanks.
  viewer->resetPosition();
  viewer->drawPage();
  viewer::runKeyLoop([&viewer](uint16_t code) { viewer->onExtendedKey(code); });

  // The viewer goes first because it borrows the other three. hex keeps a pointer into the buffer
  // that text frees, but does not read it on release.
  viewer.reset();
  text.reset();
  hex.reset();
  screen.reset();
  pc::textColor(7);
  pc::textBackground(0);
  pc::clearScreen();
  return 0;
}
