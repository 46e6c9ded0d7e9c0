#pragma once
// What the status bar hands the hypertext bars that show in its place: the top bar's page shows the
// index tickers' texts in its ticker cell, the bottom bar's page the news file's lines.
#include "lmr/ui/status_tickers.h"

#include "lmr/info/web/status_hyper_strips.h"

class CMoreHtmlView;
class CWnd;

// The page view of a hypertext bar, or null when the bar or its page does not exist.
CMoreHtmlView* HyperBarView(CWnd* bar);
// The ticker texts in order; a missing entry is left out.
std::vector<IndexTickerItem> TickerItemsOf(const DrawIndexArray& texts);
void ShowTickersInHyperBar(CWnd* bar);
