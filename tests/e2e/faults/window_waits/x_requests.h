#pragma once
#include <vector>

// The X requests the window test watches, apart from the test: Xlib's macros clash with
// names of GoogleTest.
namespace x_requests {

// The windows every XSendEvent of this process went to since the last clear, SDL's too.
const std::vector<unsigned long>& windowsSentTo();
void clearWindowsSentTo();

}  // namespace x_requests
