#include "platform/web/web_page.h"

#include <emscripten.h>

namespace pc::web {
namespace {

// Asyncify suspends the program in this import until the page calls wakeUp: from a timer
// or an input event directly, which costs the page less than a promise for each wait.
// clang-format off
EM_JS(void, jsWaitForInput, (int ms), { Asyncify.handleSleep((wakeUp) => Module.web.wait(ms, wakeUp)); });

EM_JS(int, jsTakeInput, (char* buffer, int capacity), {
  const bytes = Module.web.takeInput(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// clang-format on

}  // namespace

double nowMs() { return emscripten_get_now(); }

void waitForInput(int ms) { jsWaitForInput(ms); }

int takeInput(char* buffer, int capacity) { return jsTakeInput(buffer, capacity); }

}  // namespace pc::web
