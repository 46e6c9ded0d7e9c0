#pragma once
// The anchor-point dialog ("定位点") with which a user sets one anchor of a line exactly. It lives
// with the chart dialogs above the chart folder, which fill the slot; without them no dialog opens.
#include "lmr/services/service_slot.h"
#include "platform/base/win_geometry.h"

class CDrawLine;
class CUOView;
class DrawLineHost;

inline ServiceSlot<void(CUOView* view, CDrawLine* line, POINT point, DrawLineHost* host)> AnchorPointDialog{
    "AnchorPointDialog"};
