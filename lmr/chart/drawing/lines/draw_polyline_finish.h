#pragma once
// The right button on a page while a line is being placed: an open polyline ("折线") of the page's
// pane takes the press and is finished by the release, so that the press selects no other line and
// the release opens no menu. A double click on the figure finishes it as well (the figure's own
// double click).
#include "platform/base/win_types.h"

class CUODrawObj;
class CUOView;

// True when a figure of the pane holds an open polyline; with release it is finished.
BOOL OfferRightButtonToPolyline(CUODrawObj* pane, CUOView* view, BOOL release);
