#pragma once
// The walk's own test plants a fault for the walk to find: a small window beside the main one whose
// third button reads memory it has just freed. Nothing else makes the window; the walk makes it
// only when its test asks (LMR_WALK_PLANT=1).
#include "platform/window/window_api.h"

// Shows the window at the top of the z-order, beside the main window.
HWND ShowPlantedWindow();
