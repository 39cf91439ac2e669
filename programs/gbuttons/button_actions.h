#pragma once

#include "toolkit/graphics/push_action.h"

// The push actions and face painters of gbuttons.
void doNothing(Panel& button, Event& e);
// Posts Alt-X: the main loop ends after the dispatch that ran the action.
void quitAction(Panel& button, Event& e);
// For a TextButton: "Press" becomes "Press Again", anything else "Press"; repainted.
void togglePress(Panel& button, Event& e);
// Solid arrows in the client's text colour, centred on the client; the left arrow
// covers x from the centre - 8 to + 6 and y from - 10 to + 10, the right one mirrors it.
void drawLeftArrow(Panel& button);
void drawRightArrow(Panel& button);
