#pragma once
// The entries of the news-table lists. Every entry's user data is its id; the placeholders carry
// "-1" (nothing to show) and "-2" (loading). News entries carry their publication time in seconds
// as tag and their whole title as tooltip, and stand newest first.
#include "lmr/info/web/web_list_fetcher.h"

#include "platform/base/cstring.h"

#include <ctime>

namespace DuiLib {
class CListUI;
class CPaintManagerUI;
class CControlUI;
} // namespace DuiLib

struct LatestFlashNewsRecord;

namespace news_items {

inline constexpr char kNothingToShow[] = "-1";
inline constexpr char kLoading[] = "-2";
inline constexpr char kNoDataText[] = "暂无数据！";
inline constexpr char kWaitingLayout[] = "AnswerListItemWating.xml";
inline constexpr int kTitleTipWidth = 450;

// True when some entry's user data is the id.
bool HasEntry(DuiLib::CListUI* list, const CString& id);
// True when the list holds exactly one entry and it carries the placeholder's user data.
bool HoldsOnly(DuiLib::CListUI* list, LPCSTR placeholder);
// Removes a placeholder that stands alone in the list.
void RemoveLonePlaceholder(DuiLib::CListUI* list, LPCSTR placeholder);
// The text entry "暂无数据！" (user data "-1") in the column, when the list is empty.
void PutNoDataEntry(DuiLib::CListUI* list, int column);
// The waiting entry (user data "-2"), on top or at the end, when the list is empty.
void PutWaitingEntry(DuiLib::CListUI* list, DuiLib::CPaintManagerUI& manager, bool onTop);
// Where a news entry of that time goes: after the last entry whose time is later.
int NewsPosition(DuiLib::CListUI* list, std::time_t seconds);
// A text entry: column 1 the time, column 0 the title cut to the width, the whole title as tooltip.
DuiLib::CControlUI* MakeTitleEntry(const CString& id, const CString& title, const CString& time, int width);
// A page of news: entries not yet listed, placed newest first. Placeholders follow the result (an
// empty result over an empty list shows "暂无数据！" in the column); false when nothing came.
bool FillNews(DuiLib::CListUI* list, const WebListResult& result, int width, int noDataColumn);
// The latest pushed item, when it is of the column and not listed yet; true when it was added.
bool AddPushedNews(DuiLib::CListUI* list, const LatestFlashNewsRecord& news, int column, int width);
// Every entry with a tooltip shows it again cut to the width.
void RefitTitles(DuiLib::CListUI* list, int width);

} // namespace news_items
