#pragma once

class Panel;
struct Event;

// Draws the face of an icon button into its client canvas.
using ButtonPaint = void (*)(Panel& button);
// What choosing a push button does; it may post a code in e.next (Alt-X ends the program).
using PushAction = void (*)(Panel& button, Event& e);

// Choosing a push button (Enter, or the left button released over it): an active
// button runs its action; one that lost its active state while the mouse was held
// only stops being the target.
void choosePushButton(Panel& button, PushAction action, Event& e);
