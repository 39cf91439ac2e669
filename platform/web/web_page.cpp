#include "platform/web/web_page.h"

#include <emscripten.h>

namespace pc::web {
namespace {

EM_ASYNC_JS(void, jsWaitForInput, (int ms), { await Module.web.wait(ms); });

}  // namespace

double nowMs() { return emscripten_get_now(); }

void waitForInput(int ms) { jsWaitForInput(ms); }

}  // namespace pc::web
