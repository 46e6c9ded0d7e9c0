#pragma once
// Opening an instrument as a K-line chart on a page that keeps its stock list: the compare page and
// the spread analysis page switch code without losing the list they page through.
#include "platform/base/win_types.h"

class CViewCutPage;
struct CodeInfo;
struct StockLinkParam;

inline constexpr LONG kIndexKLinePageType = 36;
inline constexpr LONG kStockKLinePageType = 105;

// 36 for a stock-market index, else 105.
LONG KLinePageTypeOf(const CodeInfo& code);
// The record's code (none: the page's own) as the page's K-line chart labelled "[图形分析]", the
// page laid out again, its list given back at listIndex and the page made the frame's active page.
int GotoStockKeepingList(CViewCutPage* page, const StockLinkParam* record, int listIndex);
