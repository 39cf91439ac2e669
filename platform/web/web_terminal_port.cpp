#include "platform/web/web_terminal_port.h"

#include <emscripten.h>

#include "platform/web/web_page.h"

namespace pc {
namespace {

// clang-format off
EM_JS(void, jsWrite, (const char* bytes, int length), { Module.web.write(HEAPU8.slice(bytes, bytes + length)); });

EM_JS(int, jsColumns, (), { return Module.web.size()[0]; });
EM_JS(int, jsRows, (), { return Module.web.size()[1]; });
EM_JS(int, jsTakeResize, (), { return Module.web.takeResize() ? 1 : 0; });
// clang-format on

}  // namespace

int64_t WebTerminalPort::nowMs() const { return static_cast<int64_t>(web::nowMs()); }

TerminalSize WebTerminalPort::size() const { return {jsColumns(), jsRows()}; }

int WebTerminalPort::read(char* buffer, int capacity, int timeoutMs) {
  const int n = web::takeInput(buffer, capacity);
  if (n > 0 || timeoutMs == 0) return n;
  web::waitForInput(timeoutMs);
  return web::takeInput(buffer, capacity);
}

bool WebTerminalPort::write(std::string_view bytes) {
  if (!bytes.empty()) jsWrite(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void WebTerminalPort::beginSession(const SessionBytes& bytes) {
  bytes_ = bytes;
  inSession_ = true;
  write(bytes_.enter);
}

void WebTerminalPort::endSession() {
  if (!inSession_) return;
  inSession_ = false;
  write(bytes_.leave);
  write(bytes_.picture);
}

bool WebTerminalPort::takeRedrawRequest() { return jsTakeResize() != 0; }

}  // namespace pc
