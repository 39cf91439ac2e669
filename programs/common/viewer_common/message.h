#pragma once

namespace viewer {

// Prints a message at the console cursor the way standard output in text mode shows
// it on a DOS console: "\n" starts the next row at its first column and "\t" moves to
// the next multiple of 8 columns (counted from where the message starts, which is
// always the start of a row).
void printMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace viewer
