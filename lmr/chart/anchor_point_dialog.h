#pragma once
// The anchor-point dialog ("定位点") with which a user sets one anchor of a line exactly. It lives
// with the chart dialogs above the chart folder, which register it here; until then no dialog opens.
#include "platform/base/win_geometry.h"

#include <functional>

class CDrawLine;
class CUOView;
class DrawLineHost;

using AnchorPointDialog = std::function<void(CUOView* view, CDrawLine* line, POINT point, DrawLineHost* host)>;

void SetAnchorPointDialog(AnchorPointDialog dialog);
const AnchorPointDialog& GetAnchorPointDialog();
