#include "platform/web/web_page.h"

#include <emscripten.h>

namespace pc::web {
namespace {

EM_ASYNC_JS(void, jsWaitForInput, (int ms), { await Module.web.wait(ms); });

EM_JS(int, jsTakeInput, (char* buffer, int capacity), {
  const bytes = Module.web.takeInput(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

}  // namespace

double nowMs() { return emscripten_get_now(); }

void waitForInput(int ms) { jsWaitForInput(ms); }

int takeInput(char* buffer, int capacity) { return jsTakeInput(buffer, capacity); }

}  // namespace pc::web
