/*
 * Holds the event record that toolkitRun hands to the top-level loop.
 */
#include "toolkit/core/event.h"

Event theEvent;
