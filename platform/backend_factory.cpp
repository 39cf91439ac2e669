#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"

namespace pc {
namespace {

std::unique_ptr<Backend> makeScriptedHeadless() {
  auto backend = std::make_unique<HeadlessBackend>(true, true);
  if (const char* path = std::getenv("VPC_INPUT"); path && *path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "VPC_INPUT: cannot read %s\n", path);
      std::exit(2);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!backend->queueScript(text.str(), &error)) {
      std::fprintf(stderr, "VPC_INPUT: %s: %s\n", path, error.c_str());
      std::exit(2);
    }
  }
  return backend;
}

}  // namespace

std::unique_ptr<Backend> makeBackend() {
  const char* display = std::getenv("VPC_DISPLAY");
  if (display && std::strcmp(display, "headless") == 0) return makeScriptedHeadless();
  return makeScriptedHeadless();
}

}  // namespace pc
