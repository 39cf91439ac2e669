#include "platform/web/web_terminal_port.h"

#include "platform/web/web_page.h"

namespace pc {

int64_t WebTerminalPort::nowMs() const { return static_cast<int64_t>(web::nowMs()); }

TerminalSize WebTerminalPort::size() const { return {web::pageColumns(), web::pageRows()}; }

int WebTerminalPort::read(char* buffer, int capacity, int timeoutMs) {
  const int n = web::pageTakeInput(buffer, capacity);
  if (n > 0 || timeoutMs == 0) return n;
  web::waitForInput(timeoutMs);
  return web::pageTakeInput(buffer, capacity);
}

bool WebTerminalPort::write(std::string_view bytes) {
  if (!bytes.empty()) web::pageWrite(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void WebTerminalPort::beginSession(const SessionBytes& bytes) {
  bytes_ = bytes;
  inSession_ = true;
  write(bytes_.enter);
}

// The page has no shell prompt to make room for: the last picture stays where it is,
// on the screen the session drew, with the modes of the session put back around it.
void WebTerminalPort::endSession() {
  if (!inSession_) return;
  inSession_ = false;
  write(bytes_.leave);
  write(kHome);
  std::string_view picture = bytes_.picture;
  if (picture.ends_with("\r\n")) picture.remove_suffix(2);
  write(picture);
  write(kHideCursor);
}

bool WebTerminalPort::takeRedrawRequest() { return web::pageTakeResize() != 0; }

}  // namespace pc
