#pragma once
#include <string>
#include <string_view>

#include "platform/terminal/key_strings.h"

namespace pc {

// The control strings of one terminal, in terminfo's notation (parameters as %p1...).
// An empty string means the terminal lacks that capability.
struct TerminalCapabilities {
  std::string cursorAddress;      // cup: row, column from 0
  std::string columnAddress;      // hpa
  std::string cursorRight;        // cuf: n columns
  std::string cursorLeft;         // cub
  std::string carriageReturn;     // cr
  std::string lineDown;           // cud1 (after a carriage return, whatever the output modes)
  std::string setForeground;      // setaf: ANSI colour index
  std::string setBackground;      // setab
  std::string resetAttributes;    // sgr0
  std::string boldOn;             // bold
  std::string underlineOn;        // smul
  std::string reverseOn;          // rev
  std::string clearAll;           // clear
  std::string clearToLineEnd;     // el
  std::string enterAltScreen;     // smcup
  std::string leaveAltScreen;     // rmcup
  std::string hideCursor;         // civis
  std::string showCursor;         // cnorm
  std::string autoWrapOff;        // rmam
  std::string autoWrapOn;         // smam
  std::string ringBell;           // bel
  std::string lineDrawingMap;     // acsc: pairs of a VT100 line-drawing character and the terminal's own
  std::string enterLineDrawing;   // smacs
  std::string leaveLineDrawing;   // rmacs
  std::string enableLineDrawing;  // enacs: sent once before smacs works
  std::string scrollRegion;       // csr: the rows top..bottom scroll, from 0
  std::string scrollForward;      // ind: at the region's bottom row, its rows move up one
  std::string scrollReverse;      // ri: at the region's top row, its rows move down one
  std::string scrollForwardBy;    // indn: n rows up
  std::string scrollReverseBy;    // rin: n rows down
  std::string insertLine;         // il1: a blank row at the cursor's, the rows below move down
  std::string deleteLine;         // dl1: the cursor's row removed, the rows below move up
  std::string insertLines;        // il: n rows
  std::string deleteLines;        // dl
  int colours = 16;               // 16 or more, 8 (bright as bold), or none
  bool backColourErase = true;    // bce: a clear fills with the current background
  std::string codeset = "UTF-8";  // the character set the terminal shows text in (the locale's)
  KeyStrings::Entry keyStrings;   // the entry's strings of KeyStrings::capabilities(), by name

  // What terminals of today understand: ECMA-48 controls and 16 colours, UTF-8.
  static TerminalCapabilities ansi();
  // The terminfo entry of TERM for the terminal on fd; ansi() when there is none.
  // Strings the entry lacks but every use needs (cup, sgr0) come from ansi(), and
  // padding is dropped from every string. An 8-colour entry of a terminal family that
  // takes the bright colours of SGR 90-97 and 100-107 gets 16 colours. The codeset is
  // the locale's; NO_COLOR (set and not empty) leaves no colours.
  static TerminalCapabilities fromTerminfo(int fd);

  // A capability string without its tputs padding ("$<5>", "$<2*/>"): a pty and an
  // XON/XOFF line need no delays, and the padding must never show as text.
  static std::string withoutPadding(std::string_view text);
  // True when terminals named term ("xterm", "screen.linux", "rxvt-unicode") show SGR
  // 90-97 and 100-107 as bright colours, whatever the colours their entry declares.
  static bool takesAixtermColours(std::string_view term);
  // The character set of the locale that the values of LC_ALL, LC_CTYPE and LANG name
  // for LC_CTYPE (the first that is not empty, else C): its codeset part
  // ("en_US.ISO-8859-1"), "ANSI_X3.4-1968" for C and POSIX, else what the C library says
  // of the locale (ASCII when unknown).
  static std::string localeCodeset(std::string_view lcAll, std::string_view lcCtype, std::string_view lang);

  // Parameterised strings expanded; "" when the capability is missing.
  std::string moveTo(int row, int column) const;
  std::string toColumn(int column) const;
  std::string right(int n) const;
  std::string left(int n) const;
  std::string foreground(int ansiColour) const;
  std::string background(int ansiColour) const;
  std::string region(int top, int bottom) const;
  std::string forwardBy(int n) const;
  std::string reverseBy(int n) const;
  std::string insertBy(int n) const;
  std::string deleteBy(int n) const;
};

}  // namespace pc
