#pragma once
// Where the labels of a strip of tabs lie, read from what the strip shows: the tour clicks a tab
// where its text is, as a user aims at it.
#include "platform/window/window_api.h"

#include <vector>

// The centres, in the strip's client coordinates, of the groups of text columns along the strip. A
// column holds text where a pixel in the strip's middle differs from the column's top, which shows
// the tab's ground; text columns closer than a few pixels belong to one label.
std::vector<POINT> LabelCentres(HWND strip);
