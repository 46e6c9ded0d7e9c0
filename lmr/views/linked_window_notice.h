#pragma once
// The page-link dispatcher: an instrument chosen in one window (a report row, a ranking's first row)
// goes to the page that window belongs to, which changes its code as a change of the kind, so that
// the units linked with it follow.
class CWnd;
struct StockUserInfo;

// The page's code change (its number of linked units); 0 without a page or an instrument.
int NotifyLinkedWindow(CWnd* page, int kind, const StockUserInfo* stock);
