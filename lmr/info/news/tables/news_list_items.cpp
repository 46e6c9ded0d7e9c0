/*
 * Builds and orders the entries of a news list. Fetched pages and pushed items take the same path:
 * placeholders are cleared, empty or already listed ids are skipped, and a titled entry is tagged
 * with its time and inserted where that time belongs. The tags drive the ordering, the user data
 * drives duplicate checks and placeholder lookup, and the tooltip keeps the uncut title for later
 * refitting.
 */
#include "lmr/info/news/tables/news_list_items.h"

#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/news_table_texts.h"

#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"

namespace news_items {

namespace {
constexpr int kTitleColumn = 0;
constexpr int kTimeColumn = 1;

// Gives null for a null control and for one that does not offer the text element interface, so
// callers that walk mixed entries must check.
DuiLib::CListTextElementUI* TextEntry(DuiLib::CControlUI* control) {
    return control == nullptr
               ? nullptr
               : static_cast<DuiLib::CListTextElementUI*>(control->GetInterface("ListTextElement"));
}

void InsertEntry(DuiLib::CListUI* list, DuiLib::CControlUI* entry, int position) {
    if (position >= list->GetCount())
        list->Add(entry);
    else
        list->AddAt(entry, position);
}
} // namespace

bool HasEntry(DuiLib::CListUI* list, const CString& id) {
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == id)
            return true;
    return false;
}

bool HoldsOnly(DuiLib::CListUI* list, LPCSTR placeholder) {
    return list->GetCount() == 1 && list->GetItemAt(0)->GetUserData() == placeholder;
}

// A placeholder standing beside other entries is left alone.
void RemoveLonePlaceholder(DuiLib::CListUI* list, LPCSTR placeholder) {
    if (HoldsOnly(list, placeholder))
        list->RemoveAt(0);
}

void PutNoDataEntry(DuiLib::CListUI* list, int column) {
    if (list->GetCount() != 0)
        return;
    auto* entry = new DuiLib::CListTextElementUI;
    list->Add(entry);
    entry->SetText(column, kNoDataText);
    entry->SetUserData(kNothingToShow);
}

void PutWaitingEntry(DuiLib::CListUI* list, DuiLib::CPaintManagerUI& manager, bool onTop) {
    if (list->GetCount() != 0)
        return;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* entry = builder.Create(kWaitingLayout, nullptr, &manager);
    // When the layout cannot be built the list simply stays empty.
    if (entry == nullptr)
        return;
    entry->SetUserData(kLoading);
    if (onTop)
        list->AddAt(entry, 0);
    else
        list->Add(entry);
}

// Scans the whole list and lets the last later entry decide. With tags 300, 200, 100 a time of 200
// gives position 1: an equal time goes above the entries already there.
int NewsPosition(DuiLib::CListUI* list, std::time_t seconds) {
    int position = 0;
    for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<std::time_t>(list->GetItemAt(i)->GetTag()) > seconds)
            position = i + 1;
    return position;
}

DuiLib::CControlUI* MakeTitleEntry(const CString& id, const CString& title, const CString& time, int width) {
    auto* entry = new DuiLib::CListTextElementUI;
    entry->SetUserData(id);
    entry->SetToolTip(title);
    entry->SetToolTipWidth(kTitleTipWidth);
    // The texts wait for the entry's owner, which gives it its columns.
    entry->SetText(kTitleColumn, FitTitle(title, width));
    entry->SetText(kTimeColumn, time);
    return entry;
}

// The result tells whether the page held items, not whether entries were added: a page of nothing
// but known ids still gives true.
bool FillNews(DuiLib::CListUI* list, const WebListResult& result, int width, int noDataColumn) {
    // The loading entry has to go first, since the no-data entry is put only into an empty list.
    RemoveLonePlaceholder(list, kLoading);
    if (result.items.empty()) {
        PutNoDataEntry(list, noDataColumn);
        return false;
    }
    RemoveLonePlaceholder(list, kNothingToShow);
    for (const auto& item : result.items) {
        const auto& news = static_cast<const NewsListItem&>(*item);
        // Each accepted item is inserted before the next is tested, so an id repeated within one
        // page is also listed once.
        if (news.id.IsEmpty() || HasEntry(list, news.id))
            continue;
        const std::time_t seconds = ListTimeSeconds(news.time);
        DuiLib::CControlUI* entry =
            MakeTitleEntry(news.id, news.title, ListTimeWithoutYear(news.time), width);
        // The tag is what later calls of NewsPosition compare; without it the next items would be
        // placed wrongly.
        entry->SetTag(static_cast<UINT_PTR>(seconds));
        InsertEntry(list, entry, NewsPosition(list, seconds));
    }
    return true;
}

bool AddPushedNews(DuiLib::CListUI* list, const LatestFlashNewsRecord& news, int column, int width) {
    if (column == kNoNewsColumn || column == -1)
        return false;
    CString columnText;
    columnText.Format("%d", column);
    // An item of another column leaves here, before the loading entry is touched.
    if (!ColumnListHas(news.columns, columnText))
        return false;
    RemoveLonePlaceholder(list, kLoading);
    if (!IsBroadcastColumnShown() && ColumnListHas(news.columns, kBroadcastColumn))
        return false;
    if (news.newsId.IsEmpty() || HasEntry(list, news.newsId))
        return false;
    CString title = news.text;
    CString shown = news.text;
    // Kind 0 is shown with a prefix before its headline, while the tooltip gets the headline
    // alone; other kinds use the text for both.
    if (news.kind == 0) {
        title = FlashHeadline(news.text);
        shown.Format("[快讯]\t%s", title.GetString());
    }
    auto* entry = TextEntry(MakeTitleEntry(news.newsId, title, PushedTimeText(news.timeStamp), width));
    // Replaces the title MakeTitleEntry has just cut, as the shown text may carry the prefix.
    entry->SetText(kTitleColumn, FitTitle(shown, width));
    entry->SetTag(static_cast<UINT_PTR>(news.timeStamp));
    InsertEntry(list, entry, NewsPosition(list, news.timeStamp));
    return true;
}

// Cuts from the tooltip rather than from the shown text, so a wider column brings back characters
// an earlier cut removed. Entries without a tooltip, such as the no-data entry, keep their text.
void RefitTitles(DuiLib::CListUI* list, int width) {
    for (int i = 0; i < list->GetCount(); ++i) {
        DuiLib::CListTextElementUI* entry = TextEntry(list->GetItemAt(i));
        if (entry != nullptr && !entry->GetToolTip().IsEmpty())
            entry->SetText(kTitleColumn, FitTitle(entry->GetToolTip(), width));
    }
}

} // namespace news_items
