#pragma once
#include <cstdint>

// The calls into the page's Module.web object that the web back ends share.
namespace pc::web {

double nowMs();
// Copies up to capacity bytes of what was typed (or reported) into buffer; the count.
int takeInput(char* buffer, int capacity);
// Waits until the page has input or ms have passed (negative: until input), yielding
// to the page meanwhile.
void waitForInput(int ms);

}  // namespace pc::web
