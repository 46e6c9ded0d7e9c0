// Filling the information browser's title list from a browse request, and the published-items fill
// that column sorting runs again.
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/pages/info_browse_support.h"
#include "lmr/info/pages/info_row_text.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/publish/info_publish_support.h"

#include "lmr/account/prompt_list_file.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/tables/info_item_texts.h"

#include "common/config/hq_time_man.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kFirstColumn = "标题列表";
constexpr const char* kStarColumn = "星级";
constexpr int kStarColumnIndex = 3;
constexpr int kStarColumnWidth = 96;
constexpr const char* kFeaturedList = "%s特色资讯路径";
constexpr const char* kRecentFavourites = "最近收藏.fav";
// A web list's page that ends the news.
constexpr const char* kNewsEndMark = "<!--NewsEnd-->";
// Byte positions inside a record head. The fields adjoin: the author starts at 163 and takes 8
// bytes, so the source starts at 171.
constexpr size_t kAuthorOffset = 163;
constexpr size_t kAuthorWidth = 8;
constexpr size_t kSourceOffset = 171;
constexpr size_t kSourceWidth = 12;
constexpr size_t kColumnCodeOffset = 231;

// A text that fills its whole field has no terminating zero, so strnlen stops at the field's width
// instead of running into the next field.
CString HeadText(const BYTE* head, size_t offset, size_t width) {
    const char* text = reinterpret_cast<const char*>(head + offset);
    return CString(text, static_cast<int>(strnlen(text, width)));
}

// The session of the information service is ready once the login named the account.
bool InfoServiceReady() {
    return GetLoginAccount().accountId != 0;
}

// The same text is shown, sorted by and looked up in the read marks, so a change of its format
// also affects which items count as read.
CString PublishedTitle(const BYTE* head) {
    if (!published_item::IsPublished(head))
        return HeadTitle(head);
    return FormatInfoListTitle(InfoItemRecord::FromHead(head));
}

// An item without flags shows the stars of the user's own level.
CString StarTextOf(const BYTE* head) {
    return InfoStarText(published_item::FlagWord(head), GetLoginAccount().role);
}

} // namespace

// The entry is reached through the item data, not through the row number in m_rows. The pointer
// stays good until m_rows is cleared.
const InfoListEntry* CDlgUOInfoDataBrowse::RowEntry(int row) const {
    if (row < 0 || m_list.m_hWnd == nullptr || row >= m_list.GetItemCount())
        return nullptr;
    const auto* data = reinterpret_cast<const Row*>(m_list.GetItemData(row));
    return data != nullptr ? &data->entry : nullptr;
}

// A focused row that is also selected wins over the first selected one; -1 means there is no
// selection or no list window yet.
int CDlgUOInfoDataBrowse::SelectedRow() const {
    if (m_list.m_hWnd == nullptr)
        return -1;
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
    return focused >= 0 ? focused : m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CDlgUOInfoDataBrowse::SelectRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(row);
    m_list.EnsureVisible(row, FALSE);
}

// The list item keeps a bare pointer to the Row while m_rows owns it; moving the unique_ptr does
// not move the Row itself. If the insertion fails, the row is freed on return and nothing is kept.
int CDlgUOInfoDataBrowse::AddRow(std::unique_ptr<Row> row, const CString& text) {
    const int at = m_list.InsertItem(m_list.GetItemCount(), text, row->image);
    if (at < 0)
        return -1;
    m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(row.get()));
    m_rows.push_back(std::move(row));
    return at;
}

void CDlgUOInfoDataBrowse::ClearContent() {
    m_attachments.clear();
    if (m_content != nullptr)
        m_content->ShowInfoText("", 0, nullptr);
    if (m_titleLine.m_hWnd != nullptr)
        m_titleLine.SetWindowText("");
}

void CDlgUOInfoDataBrowse::EmptyWindow(bool focusList) {
    ClearContent();
    // The items go before the rows, because their item data points into the rows that m_rows is
    // about to free.
    m_list.DeleteAllItems();
    m_rows.clear();
    if (focusList)
        m_list.SetFocus();
}

void CDlgUOInfoDataBrowse::PrepareColumns() {
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    const int columns = header != nullptr ? header->GetItemCount() : 0;
    const CString caption = CString(kFirstColumn) + m_extraCaption;
    if (columns == 0) {
        CRect client;
        GetClientRect(&client);
        // The title column leaves room for 24 characters and 30 pixels: a client width of 800 with
        // characters 8 wide gives 800 - 192 - 30 = 578. A very narrow window gives 0 instead of a
        // negative width.
        const int width = client.Width() - 24 * InfoListCharWidth(&m_list) - 30;
        m_list.InsertColumn(0, caption, LVCFMT_LEFT, std::max(0, width));
    } else {
        // Only the text is set, so the first column keeps its present width when the list is
        // filled again.
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<LPSTR>(caption.GetString());
        m_list.SetColumn(0, &column);
        // Deleting from the right keeps the indexes of the columns still to be deleted unchanged.
        for (int i = columns - 1; i > 0; --i)
            m_list.DeleteColumn(i);
    }
    m_starColumn = FALSE;
    // One entry for each sort column: title, author, source and stars. 1 means the next click on
    // that column sorts ascending.
    m_sortAscending.assign(4, 1);
}

void CDlgUOInfoDataBrowse::ShowWebListText(const CString& text) {
    // The rows stay listed, and with them the entries they point at. While the page is on show a
    // selected row asks nothing, so the selection below does not take the page away.
    m_displayState = kWebListDisplay;
    // The page is the server's: the content pane shows it as an untrusted page.
    if (m_content != nullptr)
        m_content->ShowInfoText(text, -1, nullptr);
    // The search starts at the second character, so a mark at the very beginning does not count.
    // Without the mark the first row is selected while the page stays on show.
    if (text.Find(kNewsEndMark, 1) < 0 && m_list.GetItemCount() > 0)
        SelectRow(0);
}

bool CDlgUOInfoDataBrowse::IsCurrentList(const InfoBrowseRequest& request) const {
    // Only requests from this configuration file can count as current; a request from another file
    // refills the list.
    if (request.configFile != "InfoTree.ini" || request.sourcePath != m_sourcePath ||
        request.sourceName != m_sourceName)
        return false;
    if (request.indexList == nullptr)
        return true;
    const INT_PTR count = request.indexList->GetSize();
    const InfoListEntry* first = RowEntry(0);
    // With an index list the title of its last record must equal that of the top row. An empty
    // request, an empty window or a null last record counts as a different list.
    if (count == 0 || first == nullptr || request.indexList->GetAt(count - 1) == nullptr)
        return false;
    return HeadTitle(*request.indexList->GetAt(count - 1)) == HeadTitle(first->head);
}

// False means the instrument is unknown, and the caller stops with the list already emptied. A
// caption given in the request wins over the one built from the instrument's name.
bool CDlgUOInfoDataBrowse::ApplyCaption(const InfoBrowseRequest& request) {
    CString caption = request.caption;
    if (request.instrument != nullptr) {
        const StockUserInfo* stock = GetStockUserInfo(request.instrument, FALSE);
        if (stock == nullptr)
            return false;
        m_instrument = stock->code;
        if (caption.IsEmpty())
            caption.Format("%s-信息地雷", FixedFieldText(stock->name, sizeof stock->name).GetString());
    }
    SetWindowText(caption);
    return true;
}

void CDlgUOInfoDataBrowse::ShowInfoList(const InfoBrowseRequest& request) {
    if (request.mode == InfoBrowseRequest::kWebList) {
        if (!request.caption.IsEmpty())
            SetWindowText(request.caption);
        // In this mode listName is either an address to download or the text itself, which goes
        // straight to the content pane. The download leaves the present rows in place.
        if (IsOpenableWebAddress(request.listName)) {
            StartWebListDownload(request.listName);
        } else if (m_content != nullptr) {
            EmptyWindow(false);
            m_content->ShowInfoText(request.listName, 0, nullptr);
        }
        return;
    }
    // When the download arrives, sourceName carries the text of the page.
    if (request.mode == InfoBrowseRequest::kWebListArrived) {
        ShowWebListText(request.sourceName);
        return;
    }
    // Returning before EmptyWindow keeps the rows, the selection and the item being read.
    if (IsCurrentList(request))
        return;
    EmptyWindow(request.mode != InfoBrowseRequest::kFillQuietly);
    // The downloaded page is gone with the emptied pane: rows show their items again.
    m_displayState = kNormalDisplay;
    if (request.mode == InfoBrowseRequest::kEmptyOnly)
        return;
    // These members are set before the fillers run: FillIndexList reads m_listName, and
    // FillPublishedItems looks for m_selectTitle.
    m_listName = request.listName;
    m_sourcePath = request.sourcePath;
    m_sourceName = request.sourceName;
    m_configFile = request.configFile;
    m_selectTitle = request.itemToSelect != nullptr ? HeadTitle(*request.itemToSelect) : CString();
    m_instrument.reset();
    PrepareColumns();
    const bool hasList =
        request.records != nullptr || request.mineDays != nullptr || request.indexList != nullptr;
    // ApplyCaption sets m_instrument again, so it has to follow the reset above. A request without
    // a list skips it and keeps the window's caption.
    if (hasList && !ApplyCaption(request))
        return;
    SetButton(kAddToFavourites, true);
    SetButton(kDeleteMenu, false);
    if (request.records != nullptr)
        FillRecords(request);
    if (request.indexList != nullptr)
        FillIndexList(request);
    if (request.mineDays != nullptr)
        FillMineDays(request);
    // The fillers select the requested item when they find it; the first row is the fallback.
    if (SelectedRow() < 0)
        SelectRow(0);
    RedrawWindow();
}

void CDlgUOInfoDataBrowse::FillRecords(const InfoBrowseRequest& request) {
    SetButton(kDeleteMenu, true);
    if (request.sourcePath.Find(kRecentFavourites) >= 0)
        SetButton(kAddToFavourites, false);
    // The record size tells the two layouts apart. With any other size no row is added.
    const bool favourites = request.recordSize == static_cast<int>(sizeof(InfoFavouriteRecord));
    if (!favourites && request.recordSize != static_cast<int>(sizeof(InfoListEntry)))
        return;
    for (int i = 0; i < request.recordCount; ++i) {
        const BYTE* record =
            request.records + static_cast<size_t>(i) * static_cast<size_t>(request.recordSize);
        auto row = std::make_unique<Row>();
        row->image = kFileRow;
        if (favourites) {
            InfoFavouriteRecord kept;
            // The records arrive as plain bytes with no promise of alignment, so they are copied
            // out instead of being read through a cast pointer.
            std::memcpy(&kept, record, sizeof kept);
            row->entry = InfoListEntryFromFavourite(kept);
            row->favourite = kept;
        } else {
            std::memcpy(&row->entry, record, sizeof row->entry);
        }
        // The texts and the chosen test are worked out before the row is moved into AddRow, since
        // row is null afterwards.
        const InfoIndex item = row->entry.AsIndex();
        const CString stamp = CHQTimeMan::FormatDateTimeText(item.lGroupKey, item.lSecondKey);
        const CString title = HeadTitle(row->entry.head);
        // Here the whole head must match byte for byte, not just the title. A group key of 0 means
        // no date, and the row then shows the title alone.
        const bool chosen = request.itemToSelect != nullptr &&
                            std::memcmp(request.itemToSelect, row->entry.head, InfoListEntry::kHeadSize) == 0;
        const int at = AddRow(std::move(row), item.lGroupKey != 0 ? stamp + "   " + title : title);
        if (at < 0)
            return;
        if (chosen)
            SelectRow(at);
    }
}

// The rows are collected in m_rows first, without touching the list control; FillPublishedItems
// then sorts them and inserts the items. Null records are skipped and take no place.
void CDlgUOInfoDataBrowse::FillIndexList(const InfoBrowseRequest& request) {
    m_starColumn = FALSE;
    const bool featured = m_listName == kFeaturedList;
    for (INT_PTR i = 0; i < request.indexList->GetSize(); ++i) {
        const InfoIndex* item = request.indexList->GetAt(i);
        if (item == nullptr)
            continue;
        auto row = std::make_unique<Row>();
        std::memcpy(row->entry.head, item, InfoListEntry::kHeadSize);
        const BYTE* head = row->entry.head;
        // The first record that has a page and a column code other than -1 switches the stars on,
        // and the flag stops further tests. The column itself is added only for accounts with star
        // levels.
        if (!m_starColumn && InfoServiceReady() && published_item::HasPage(head) &&
            HeadInt(head, kColumnCodeOffset) != -1) {
            m_starColumn = TRUE;
            if (GetLoginAccount().starLevels)
                m_list.InsertColumn(kStarColumnIndex, kStarColumn, LVCFMT_LEFT, kStarColumnWidth);
        }
        m_rows.push_back(std::move(row));
    }
    if (featured)
        m_selectTitle.Empty();
    // The item of a pushed prompt that was opened is selected once, by its place in the list.
    if (SelectedPushInfoIndex >= 0) {
        // The index counts the rows in the order received, so it must be turned into a title
        // before sorting: index 2 picks the third row. It is reset even when out of range, so it
        // cannot affect a later list.
        if (static_cast<size_t>(SelectedPushInfoIndex) < m_rows.size())
            m_selectTitle = HeadTitle(m_rows[static_cast<size_t>(SelectedPushInfoIndex)]->entry.head);
        SelectedPushInfoIndex = -1;
    }
    // The direction for the title column stays 1, so the first click on its header sorts ascending
    // as well.
    FillPublishedItems(0, true);
}

int CDlgUOInfoDataBrowse::PublishedImage(const Row& row) const {
    const BYTE* head = row.entry.head;
    int found = 0;
    const bool read = m_readMarks.Lookup(PublishedTitle(head), found) != FALSE;
    const int32_t date = HeadInt(head, info_item::kDateOffset);
    // Each read image directly follows its unread one, so a read item from before today gets
    // kOlderUnread + 1. Reordering the images would break this sum.
    return (read ? 1 : 0) + (date < TodayDate() ? kOlderUnread : kTodayUnread);
}

// Sorts m_rows and rebuilds all list items from it. The row to reselect is remembered by its
// address, which the sort does not change because it moves the unique_ptrs, not the rows.
void CDlgUOInfoDataBrowse::FillPublishedItems(int column, bool ascending) {
    const int selected = SelectedRow();
    const Row* keep = nullptr;
    // A requested title takes precedence over the present selection; if several rows carry it, the
    // last one is kept.
    if (!m_selectTitle.IsEmpty()) {
        for (const auto& row : m_rows)
            if (HeadTitle(row->entry.head) == m_selectTitle)
                keep = row.get();
    } else if (selected >= 0) {
        keep = reinterpret_cast<const Row*>(m_list.GetItemData(selected));
    }
    auto key = [column](const Row& row) {
        const BYTE* head = row.entry.head;
        switch (column) {
        case 1:
            return HeadText(head, kAuthorOffset, kAuthorWidth);
        case 2:
            return HeadText(head, kSourceOffset, kSourceWidth);
        case 3:
            return StarTextOf(head);
        default:
            return PublishedTitle(head);
        }
    };
    // Equal keys stay in their previous order in both directions. Descending tests for order > 0
    // instead of negating the ascending result, which would call equal rows smaller than each
    // other and break the sort.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        const int order = key(*a).Compare(key(*b));
        return ascending ? order < 0 : order > 0;
    });
    // Drawing is off while the items are rebuilt. The loop below ends with break, not return, so
    // that drawing is switched on again.
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.DeleteAllItems();
    // The first row after sorting decides for the whole list: its column number selects the read
    // marks, which PublishedImage needs loaded.
    const bool published = !m_rows.empty() && published_item::IsPublished(m_rows.front()->entry.head);
    if (published)
        LoadKeyList(m_readMarks, HeadInt(m_rows.front()->entry.head, kHeadColumnNumberOffset), CString());
    const bool stars = m_starColumn && GetLoginAccount().starLevels;
    for (const auto& row : m_rows) {
        const BYTE* head = row->entry.head;
        row->image = published ? PublishedImage(*row) : kMineRow;
        const int at = m_list.InsertItem(m_list.GetItemCount(), PublishedTitle(head), row->image);
        if (at < 0)
            break;
        m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(row.get()));
        // Items that are not published leave the author, source and star columns blank.
        if (!published_item::IsPublished(head))
            continue;
        m_list.SetItemText(at, 1, HeadText(head, kAuthorOffset, kAuthorWidth));
        m_list.SetItemText(at, 2, HeadText(head, kSourceOffset, kSourceWidth));
        if (stars)
            m_list.SetItemText(at, kStarColumnIndex, StarTextOf(head));
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.SetFocus();
    for (int at = 0; keep != nullptr && at < m_list.GetItemCount(); ++at)
        if (reinterpret_cast<const Row*>(m_list.GetItemData(at)) == keep)
            SelectRow(at);
}

void CDlgUOInfoDataBrowse::SortByColumn(int column) {
    if (column < 0 || column >= static_cast<int>(m_sortAscending.size()))
        return;
    const bool ascending = m_sortAscending[static_cast<size_t>(column)] != 0;
    // With the requested title cleared, the refill keeps the row the user has selected now.
    m_selectTitle.Empty();
    FillPublishedItems(column, ascending);
    // Every other column goes back to ascending and this one is flipped. Two clicks on column 1
    // sort ascending, then descending; after a click on column 2, column 1 starts ascending again.
    std::fill(m_sortAscending.begin(), m_sortAscending.end(), 1);
    m_sortAscending[static_cast<size_t>(column)] = ascending ? 0 : 1;
}

void CDlgUOInfoDataBrowse::FillMineDays(const InfoBrowseRequest& request) {
    std::vector<const InfoIndexSub*> days;
    for (INT_PTR i = 0; i < request.mineDays->GetSize(); ++i)
        if (request.mineDays->GetAt(i) != nullptr)
            days.push_back(request.mineDays->GetAt(i));
    // Days with larger keys come first, so keys 1, 3, 2 are listed as 3, 2, 1. The pointers are
    // sorted, so the request's own array keeps its order.
    std::stable_sort(days.begin(), days.end(), [](const InfoIndexSub* a, const InfoIndexSub* b) {
        return a->lGroupKey > b->lGroupKey;
    });
    for (const InfoIndexSub* day : days)
        for (INT_PTR i = 0; i < day->arrRecords.GetSize(); ++i) {
            const InfoIndex* item = day->arrRecords[i];
            if (item == nullptr)
                continue;
            auto row = std::make_unique<Row>();
            std::memcpy(row->entry.head, item, InfoListEntry::kHeadSize);
            // The item may be the same object or another record with the same title. Titles can
            // repeat, so the test below selects only the first match.
            const bool chosen =
                request.itemToSelect != nullptr &&
                (request.itemToSelect == item || HeadTitle(*request.itemToSelect) == HeadTitle(*item));
            const int at = AddRow(std::move(row), MineRowText(day->lGroupKey, *item));
            if (at < 0)
                return;
            if (chosen && SelectedRow() < 0)
                SelectRow(at);
        }
}
