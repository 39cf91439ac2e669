#pragma once
#include "toolkit/mouse/mouse.h"

// The four graphics mouse cursors of the scroll bars and gcursors, one contiguous
// table in this order: an arrow pointing up-left, a hand with the index finger up,
// and the left-right and up-down double arrows.
extern const CursorShape cursorShapes[4];

inline const CursorShape& ArrowCursor = cursorShapes[0];
inline const CursorShape& HandCursor = cursorShapes[1];
inline const CursorShape& LeftRightCursor = cursorShapes[2];
inline const CursorShape& UpDownCursor = cursorShapes[3];
