#pragma once
#include <cstdint>

// The graphics library as the graphics programs call it: 640 x 480 pixels in 16
// colours, (0, 0) at the top left. Coordinates of drawing calls are relative to the
// viewport; with clipping on nothing is drawn outside it. Calls report failures
// through graphresult(), never by ending the program.

// initgraph loads the stroked fonts from the directory it is given (graphics programs
// pass pc::suiteDriverDirectory()); VPC_BGI_DIR, when set, replaces that directory.

enum graphics_drivers : int16_t { DETECT = 0, VGA = 9 };
enum graphics_modes : int16_t { VGAHI = 2 };

enum graphics_errors : int16_t {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18,
};

enum COLORS : int16_t {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE,
};

enum line_styles : int16_t { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum line_widths : int16_t { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum write_modes : int16_t { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

enum fill_patterns : int16_t {
  EMPTY_FILL,
  SOLID_FILL,
  LINE_FILL,
  LTSLASH_FILL,
  SLASH_FILL,
  BKSLASH_FILL,
  LTBKSLASH_FILL,
  HATCH_FILL,
  XHATCH_FILL,
  INTERLEAVE_FILL,
  WIDE_DOT_FILL,
  CLOSE_DOT_FILL,
};

// Font 0 is the 8 x 8 bitmap font; 1 to 4 are stroked fonts loaded from the driver
// directory on first use. Size 1 to 10 scales; size 0 takes setusercharsize's ratios.
enum font_names : int16_t { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4 };
enum text_directions : int16_t { HORIZ_DIR = 0 };
constexpr int16_t USER_CHAR_SIZE = 0;
enum text_just : int16_t { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

struct viewporttype {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  int16_t clip;
};

// DETECT picks VGA in VGAHI (640 x 480) and writes both back; on failure *driver
// gets the error code too. Clears the screen and sets every default.
void initgraph(int16_t* driver, int16_t* mode, const char* driverDirectory);
void closegraph();
// The code of the last failure (0 if none), which it then clears.
int16_t graphresult();
const char* grapherrormsg(int16_t code);

int16_t getmaxx();
int16_t getmaxy();
int16_t getmaxcolor();

void setviewport(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t clip);
void getviewsettings(viewporttype* viewport);

void setcolor(int16_t colour);
int16_t getcolor();
void setfillstyle(int16_t pattern, int16_t colour);
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness);
void setwritemode(int16_t mode);

int16_t getpixel(int16_t x, int16_t y);
void putpixel(int16_t x, int16_t y, int16_t colour);
void moveto(int16_t x, int16_t y);
int16_t getx();
int16_t gety();
void lineto(int16_t x, int16_t y);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void bar(int16_t left, int16_t top, int16_t right, int16_t bottom);
// Fills from (x, y) outwards, 4-connected, up to pixels of colour `border`.
void floodfill(int16_t x, int16_t y, int16_t border);

// Bytes getimage stores for the rectangle; 0xFFFF when that is 64 KB or more, and
// getimage then stores an empty image.
uint16_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom);
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* image);
void putimage(int16_t left, int16_t top, const void* image, int16_t op);

void settextstyle(int16_t font, int16_t direction, int16_t size);
void setusercharsize(int16_t multX, int16_t divX, int16_t multY, int16_t divY);
void settextjustify(int16_t horizontal, int16_t vertical);
int16_t textwidth(const char* text);
int16_t textheight(const char* text);
// Text in the current colour with its top left at (x, y), unless justified otherwise.
void outtextxy(int16_t x, int16_t y, const char* text);
