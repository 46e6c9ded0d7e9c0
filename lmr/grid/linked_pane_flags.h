#pragma once
// The flags a quote list sets on the chart pane of the page it drives, so that the pane reloads
// what a changed instrument or list needs instead of keeping what it holds.

class CUOView;
class CUODrawObj;

// Before a K-line page (page kind 4) hands its K-line pane an instrument from a list: the pane
// loads it again even when it is the instrument it shows, and clears the flag when it does.
void HoldKLinePaneForNewStock(CUOView* page, CUODrawObj* pane);

// After an intraday page (page kind 3) took a new instrument list: the trend pane's next request
// asks for its days again.
void ReloadTrendPaneDays(CUOView* page, CUODrawObj* pane);
