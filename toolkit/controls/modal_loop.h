#pragma once

class Interactor;
class PushButton;
struct Event;

// Runs the dialog's own event manager over e (only the dialog and its children see
// the mouse) until Alt-X, or until Esc comes while the dialog is active and the
// target, which is what every push button posts. After Esc the dialog is closed, the
// next left-button release is awaited when waitForRelease is set, and `next` is 0;
// after Alt-X, Alt-X stays in e for an outer loop. The dialog is deleted either way.
void runModalLoop(Interactor* dialog, Event* e, bool waitForRelease);

// The same loop without the deletion, for a program that wants the dialog's answer:
// returns the push button (a child of the dialog) whose choice ended the loop, or
// nullptr when Esc on the dialog, its close box or Alt-X ended it. The dialog stays,
// closed, so that its controls can still be read; the caller deletes it.
PushButton* runModalDialog(Interactor* dialog, Event* e, bool waitForRelease);
