#pragma once
// The two web strips the status bar can show: the index ticker and the scrolling news line. Both
// replace the content of one marked element of the page in place, so the page is not reloaded.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <optional>
#include <vector>

class CMoreHtmlView;

// One display text of the status bar's index items: every five make one index (name, value,
// change, percentage, amount); the text starts with '+' or '-' for the sign. The colour the status
// bar keeps up to date, when the item has one.
struct IndexTickerItem {
    CString text;
    std::optional<COLORREF> colour;
};

inline constexpr int kMostTickerItems = 10;
inline constexpr char kNewsFileName[] = "dynnews.ini";

// The ticker cell's content: the first ten items.
CString BuildIndexTickerHtml(const std::vector<IndexTickerItem>& items);
// The news text of the file: per section, its first two values and the third when there is one.
// Empty when the file cannot be read or holds nothing.
std::optional<CString> BuildNewsMarqueeText(LPCSTR file);

// Fill the view's ticker cell ("<td id=uo>" to "</td>"); 0, also for a null list.
int BuildIndexTicker(CMoreHtmlView* view, const std::vector<IndexTickerItem>* items);
// Fill the view's news line ("<MARQUEE" to "</MARQUEE>") from the settings folder's news file; 1 when
// the file could be read.
int BuildNewsMarquee(CMoreHtmlView* view);
