#pragma once
#include <cstdint>

#include "toolkit/display/canvas.h"

// Window flags.
constexpr int16_t SAVE_UNDER = 0x0001;        // keeps the cells it covers; can hide, show, move
constexpr int16_t CLOSE_BOX = 0x0002;         // close box in the top border
constexpr int16_t SHADOW_SIDE = 0x003C;       // 0x04 below-right, 0x08 above-right, 0x10 above-left, 0x20 below-left
constexpr int16_t OUTLINE_DRAG = 0x0040;      // moved and resized by dragging an outline
constexpr int16_t HIGHLIGHT_ACTIVE = 0x0080;  // double-line frame while active
constexpr int16_t RESIZABLE = 0x0100;         // only together with SAVE_UNDER

// Flag sets combined bit by bit, in the 16 bits the constructors take:
// flagsWith(windowFlags, RESIZABLE), flagsWithout(windowFlags, HIGHLIGHT_ACTIVE).
constexpr int16_t flagsWith(int16_t flags, int16_t added) { return static_cast<int16_t>(flags | added); }
constexpr int16_t flagsWithout(int16_t flags, int16_t removed) { return static_cast<int16_t>(flags & ~removed); }

// The visible body of an interactor, drawn only through three nested canvases:
// `area` (frame plus shadow), `frame` (the window with its frame lines) and
// `client` (inside the frame). The base class creates none of them; each subclass
// makes and frees its own. Positions are absolute, drawing coordinates are client
// coordinates. `bounds` is the canvas outside which no shadow is painted.
class Window {
 public:
  // style: low nibble the number of frame lines, high nibble the box set.
  // palette: 5 attribute bytes, copied (0 frame, 1 client text, 3 and 4 for controls).
  Window(int16_t style, int16_t flags, const uint8_t* palette);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  virtual ~Window();
  virtual bool savesUnder() const;
  virtual bool hasCloseBox() const;
  virtual bool isResizable() const;
  virtual bool hasShadow() const;
  // w, h: the client size.
  virtual void resize(int16_t w, int16_t h);
  // x, y: the absolute top-left cell of `frame`.
  virtual void moveTo(int16_t x, int16_t y);
  virtual bool contains(int16_t x, int16_t y) const;
  virtual bool clientContains(int16_t x, int16_t y) const;
  virtual bool borderContains(int16_t x, int16_t y) const;
  virtual bool closeBoxContains(int16_t x, int16_t y) const;
  virtual bool overlaps(const Window& other) const;
  virtual void clear(uint8_t ch, uint8_t attr);
  virtual void drawFrame(uint8_t style, uint8_t attr);
  virtual void saveUnder(const Canvas& bounds);
  virtual void restoreUnder(const Canvas& bounds);
  // mode 1 puts the saved cells back; any other saves them, and darkens when shade is set.
  virtual void shadowPart(const Canvas& bounds, int16_t mode, int16_t shade);
  virtual void shadows(const Canvas& bounds, int16_t mode, int16_t shade);
  // visible 1 hides a shown window, 0 shows a hidden one.
  virtual void swapUnder(const Canvas& bounds, int16_t visible);
  virtual void scroll(int16_t dir, int16_t n);
  virtual void putString(int16_t x, int16_t y, const char* text, uint8_t attr);
  virtual void putChars(int16_t x, int16_t y, const char* text);
  virtual void fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr);
  virtual void fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane);
  virtual void drawBox(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr);
  // The size of a text in the units of the build: cells here.
  virtual int16_t textWidth(const char* text) const;
  virtual int16_t textHeight(int16_t lines) const;

  Canvas* area() const { return area_; }
  Canvas* frame() const { return frame_; }
  Canvas* client() const { return client_; }
  int16_t frameCount() const { return frameCount_; }
  int16_t frameSet() const { return frameSet_; }
  int16_t flags() const { return flags_; }
  const uint8_t* palette() const { return palette_; }

  void setPalette(const uint8_t* palette);

 protected:
  void setCanvases(Canvas* area, Canvas* frame, Canvas* client);
  // The window's own frame style, for style arguments of 0.
  uint8_t ownStyle() const;
  // The frame lines along the outer edge of `frame`; false when the window has none.
  bool drawOwnFrame(uint8_t style, uint8_t attr);
  void setClientAttribute(uint8_t attr) { palette_[1] = attr; }

 private:
  Canvas* area_ = nullptr;
  Canvas* frame_ = nullptr;
  Canvas* client_ = nullptr;
  int16_t frameCount_;
  int16_t frameSet_;
  int16_t flags_;
  uint8_t palette_[5];
};
