/*
 * Turns single unechoed key reads into viewer commands, pauses and search text. The loops rely on
 * an extended key arriving as two reads, a 0 and then its scan code. The second read has to follow
 * the 0 at once, or the scan code would be taken for an ordinary character.
 */
#include "programs/common/viewer_common/key_input.h"

#include "platform/console.h"
#include "programs/common/viewer_common/video_rows.h"

namespace viewer {

void runKeyLoop(const std::function<void(uint16_t)>& onExtendedKey) {
  for (;;) {
    const int key = pc::readKey();
    if (key == kEscChar || key < 0) return;  // a negative key: the input has ended
    if (key == 0) {
      onExtendedKey(static_cast<uint16_t>(pc::readKey() << 8));
    } else {
      pc::bell();
    }
  }
}

void waitForKey() {
  if (pc::readKey() == 0) pc::readKey();
}

std::optional<std::string> readSearchText(uint8_t* row, int echoColumn) {
  std::string text;
  for (;;) {
    const int key = pc::readKey();
    if (key == kEnterChar) return text;
    if (key == kEscChar || key < 0) return std::nullopt;
    if (key == 0) {
      pc::readKey();
    } else if (text.size() >= kSearchTextLimit) {
      pc::bell();
    } else {
      const int column = echoColumn + static_cast<int>(text.size());
      // The test limits the echo alone: from echoColumn 13, characters 1 to 66 show in cells 13 to
      // 78, and later ones still join the text.
      if (column >= 0 && column < kColumns - 1) row[column * 2] = static_cast<uint8_t>(key);
      text.push_back(static_cast<char>(key));
    }
  }
}

}  // namespace viewer
