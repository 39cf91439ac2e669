#pragma once
#include <cstdarg>
#include <cstdint>

// The console library: text at a cursor in video memory, colours, unechoed keys.
// When standard output is not a terminal, console text is also written to it as
// plain lines ("\r" dropped), so programs work in pipes and scripts.
namespace pc {

void clearScreen();                // every cell blank in the current colours
void gotoXY(int column, int row);  // counted from 1
int consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int consoleVPrintf(const char* format, va_list args);
void consolePuts(const char* text);  // text as is, no line end added
void textColor(int color);           // 0 to 15
void textBackground(int color);      // 0 to 7 (higher values are taken modulo 16)
void bell();                         // BEL to the terminal; nothing shown

// Unechoed key read: an ordinary key gives its character; an extended key gives 0,
// and the next call its scan code. Outside a screen session it reads standard
// input directly: one key in raw mode on a terminal (where Ctrl-C still interrupts),
// one byte otherwise (EOF gives -1).
int readKey();

// Returns after ms milliseconds (at once on the headless back end, whose clock is virtual).
void delay(unsigned ms);

// What the program shows from now on depends on time passing, as a count of the idle
// passes of its loop does. Until its next input, waits for input then keep the pace of
// idle passes; a program that has called neither this nor delay since its last input
// waits for input without a time-out.
void noteClockRead();

}  // namespace pc
