#pragma once
// What painting learns from the window system when windows come, go and move over each other, and
// what it tells the display of the parts of a window that can be seen.
#include <vector>

#include "platform/base/win_geometry.h"

namespace platform {

// A window shown, hidden, moved, sized, or put above or under its siblings.
struct PlacementChange {
    bool visibility = false;
    bool place = false;
    bool restacked = false; // its place among its siblings changed
    RECT before{};          // where it was seen before, in its parent's client coordinates (empty if unseen)
};
// The window (children included) is to be painted again; where a child no longer covers what it
// covered, every window beneath it there, its siblings and all their children, is painted again
// too, since the surface they share still holds the child's picture.
void WindowPlacementChanged(HWND hwnd, const PlacementChange& change);

// A window's WS_VISIBLE style changed, it was given another parent, or it was destroyed: a window
// that was hidden and waits to paint may be seen now.
void WindowShowingChanged();

// The rectangles of a window's client area (client coordinates) that nothing of its own program
// covers: inside its ancestors, under no visible sibling above it at any level, clipping styles
// aside. None for a hidden window. What lies natively over the surface (a web view) shows only there.
std::vector<RECT> UncoveredClientArea(HWND hwnd);

} // namespace platform
