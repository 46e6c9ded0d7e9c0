#include "lmr/info/web/view_search_panes.h"

IMPLEMENT_DYNCREATE(CViewSearchIndex, CUOHtmlView)
IMPLEMENT_DYNCREATE(CViewSearchContent, CUOHtmlView)
