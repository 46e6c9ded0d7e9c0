#pragma once
// The two panes of the search page: the index of results above, the chosen result's content below.
// Both are plain HTML page views; the search page frame makes them by class.
#include "lmr/info/web/uo_html_view.h"

class CViewSearchIndex : public CUOHtmlView {
    DECLARE_DYNCREATE(CViewSearchIndex)
};

class CViewSearchContent : public CUOHtmlView {
    DECLARE_DYNCREATE(CViewSearchContent)
};
