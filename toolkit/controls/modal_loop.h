#pragma once

class Interactor;
struct Event;

// Runs the dialog's own event manager over e until Alt-X, or until Esc comes while
// the dialog is active and the target (what every push button posts). Only the
// dialog and its children see the mouse. After Esc the dialog is closed and, with
// waitForRelease, the next release of the left button is awaited, so that the
// release of a click on the close box reaches nobody; `next` is then 0. After Alt-X,
// Alt-X stays in the event for an outer loop to see. Either way the dialog is deleted
// with its children.
void runModalLoop(Interactor* dialog, Event* e, bool waitForRelease);
