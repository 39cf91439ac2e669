#pragma once
#include <string>
#include <vector>

// X requests as the window tests watch and make them, apart from the tests: Xlib's
// macros clash with names of GoogleTest.
namespace x_requests {

// The windows every XSendEvent of this process went to since the last clear, SDL's too.
const std::vector<unsigned long>& windowsSentTo();
void clearWindowsSentTo();

// On a connection of its own to display, sends a message twice to a window that is gone,
// each time waiting for the server's answer; false when the display cannot be reached.
bool sendTwiceToAWindowGone(const std::string& display);

}  // namespace x_requests
