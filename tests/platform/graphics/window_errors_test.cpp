#include <gtest/gtest.h>

// Xlib after gtest, whose headers its None macro would break.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/display_loss.h"

namespace pc {
namespace {

// The protocol errors that reach the handler there was before the filter, as
// "error/request" codes.
std::vector<std::string> passedOn;

int recordError(Display*, XErrorEvent* error) {
  passedOn.push_back(std::to_string(error->error_code) + "/" + std::to_string(error->request_code));
  return 0;
}

XErrorHandler installedHandler() {
  const XErrorHandler installed = XSetErrorHandler(recordError);
  XSetErrorHandler(installed);
  return installed;
}

// The handler SDL finds, keeps and puts back: an event sent to a window gone is dropped,
// every other error goes on to the handler there was before.
TEST(WindowErrors, AnEventSentToAWindowGoneIsNoErrorAndTheRestGoOn) {
  setenv("DISPLAY", ":0", 0);
  XSetErrorHandler(recordError);
  ignoreEventsSentToAWindowGone();
  const XErrorHandler handler = installedHandler();
  ASSERT_NE(handler, recordError);

  const struct {
    unsigned char error, request;
  } errors[] = {{BadWindow, X_SendEvent}, {BadWindow, X_MapWindow}, {BadAccess, X_SendEvent}, {BadMatch, X_GetImage}};
  for (const auto& e : errors) {
    XErrorEvent event{};
    event.error_code = e.error;
    event.request_code = e.request;
    EXPECT_EQ(handler(nullptr, &event), 0);
  }
  const std::vector<std::string> expected = {
      std::to_string(BadWindow) + "/" + std::to_string(X_MapWindow),
      std::to_string(BadAccess) + "/" + std::to_string(X_SendEvent),
      std::to_string(BadMatch) + "/" + std::to_string(X_GetImage),
  };
  EXPECT_EQ(passedOn, expected);

  ignoreEventsSentToAWindowGone();  // a second window: the filter does not pass errors to itself
  passedOn.clear();
  XErrorEvent other{};
  other.error_code = BadMatch;
  other.request_code = X_GetImage;
  installedHandler()(nullptr, &other);
  EXPECT_EQ(passedOn.size(), 1u);
}

}  // namespace
}  // namespace pc
