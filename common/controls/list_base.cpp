/*
 * Stands between a list view and its callers, keeping a record for each inserted row and data for
 * each column beside what the control stores. The control's row parameter holds a pointer to the
 * record, and the caller's own parameter lives inside that record. OnListMessage takes messages
 * sent to the list and OnReflectedMessage takes what the control sends its parent; both use Direct
 * to reach the control's own handling. Column orders, sort state and row entries must change
 * together with the control, so the handlers update them after the control has accepted a change.
 */
#include "common/controls/list_base.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kSortArrowsBitmap = 10319;
constexpr COLORREF kSortArrowsMask = RGB(192, 192, 192);

// Neither null nor the callback marker points at characters, so both have to be ruled out before a
// text is copied or read.
bool RealText(LPCSTR text) {
    return text != nullptr && text != LPSTR_TEXTCALLBACK;
}

} // namespace

// A row may hold fewer entries than the list has columns. A column past the end and a slot never
// filled both come back as null, so callers need one check.
CListBase::Entry* CListBase::ITEM_RECORD::At(int column) const {
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[static_cast<size_t>(column)].get();
}

CListBase::CListBase() : m_crHot(::GetSysColor(COLOR_HOTLIGHT)) {}

CListBase::~CListBase() = default;

// Goes straight to the control's own handling. Sending the message to the window instead would
// bring it back through OnListMessage, which for some messages calls Direct again and for others
// changes the answer.
LRESULT CListBase::Direct(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_pList->DefWindowProc(message, wParam, lParam);
}

DWORD CListBase::ListStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_pList->GetSafeHwnd(), GWL_STYLE));
}

// Tells whether the control itself keeps rows in text order by style. This is separate from
// m_nSortState, which follows clicks on the header.
bool CListBase::Sorted() const {
    return (ListStyle() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0;
}

bool CListBase::OwnerDrawn() const {
    return (ListStyle() & LVS_OWNERDRAWFIXED) != 0;
}

// Must read through Direct: HandleGetItem replaces the record pointer with the caller's parameter,
// and casting that value to a record would be wrong. Null means that the control did not answer
// for this row or that it holds no pointer.
CListBase::ITEM_RECORD* CListBase::RecordOf(int item) const {
    LVITEMA read{};
    read.mask = LVIF_PARAM;
    read.iItem = item;
    if (!Direct(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)))
        return nullptr;
    return reinterpret_cast<ITEM_RECORD*>(read.lParam);
}

std::unique_ptr<CListBase::Entry> CListBase::CopyEntry(const LVITEMA& given) {
    auto entry = std::make_unique<Entry>();
    LVITEMA& item = entry->item;
    item = given;
    // The caller's parameter is kept in the row's record, so the entry carries none.
    item.lParam = 0;
    item.cchTextMax = 0;
    // Fields whose mask bit is missing may be uninitialised in the caller's structure, so they are
    // zeroed here and not copied on.
    if (!(given.mask & LVIF_STATE))
        item.state = item.stateMask = 0;
    item.state &= item.stateMask;
    if (!(given.mask & LVIF_IMAGE))
        item.iImage = 0;
    if (!(given.mask & LVIF_INDENT))
        item.iIndent = 0;
    item.pszText = nullptr;
    if (given.mask & LVIF_TEXT) {
        if (RealText(given.pszText)) {
            entry->text = given.pszText;
            // The pointer leads into the entry's own string. Entries therefore travel as
            // unique_ptr: moving the pointer leaves the string where it is, while copying an Entry
            // would leave pszText aimed at the source.
            item.pszText = entry->text.data();
        } else {
            item.pszText = given.pszText;
        }
    }
    return entry;
}

// A column moved to another place pushes the columns between its old and new place one step aside.
void CListBase::MoveColumnOrder(int column, int order) {
    // With orders A0 B1 C2 D3, moving D to 1 raises B to 2 and C to 3 before D takes 1. Moving A
    // to 2 instead lowers B to 0 and C to 1. A move to the present place changes nothing.
    const int old = m_columns[static_cast<size_t>(column)]->order;
    for (int c = 0; c < ColumnCount(); ++c) {
        int& other = m_columns[static_cast<size_t>(c)]->order;
        if (c == column)
            continue;
        if (order < old && other >= order && other < old)
            ++other;
        else if (order > old && other > old && other <= order)
            --other;
    }
    m_columns[static_cast<size_t>(column)]->order = order;
}

// The control counts an order among the columns it already has.
int CListBase::ConvertedOrder(int order) const {
    // The orders kept here are those callers gave and can have gaps. With columns at 0, 1 and 7, a
    // given order of 5 becomes 2, as two columns stand before it.
    return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                          [order](const auto& column) { return column->order < order; }));
}

// True means the message is dealt with and result holds the answer; false leaves it to further
// handling. Column numbers and pointers come unchecked from the sender, so each handler tests its
// own before using them.
bool CListBase::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_INSERTCOLUMNA:
        result = HandleInsertColumn(index, reinterpret_cast<const LVCOLUMNA*>(lParam));
        return true;
    case LVM_DELETECOLUMN:
        result = HandleDeleteColumn(index);
        return true;
    case LVM_GETCOLUMNA:
        result = HandleGetColumn(index, reinterpret_cast<LVCOLUMNA*>(lParam));
        return true;
    case LVM_SETCOLUMNA:
        result = HandleSetColumn(index, reinterpret_cast<const LVCOLUMNA*>(lParam));
        return true;
    case LVM_GETCOLUMNWIDTH:
        result = index < 0 || index >= ColumnCount() ? 0 : Direct(message, wParam, lParam);
        return true;
    case LVM_SETCOLUMNWIDTH:
        result = index < 0 || index >= ColumnCount() ? FALSE : Direct(message, wParam, lParam);
        return true;
    case LVM_GETCOLUMNORDERARRAY:
        result = HandleGetColumnOrderArray(index, reinterpret_cast<int*>(lParam));
        return true;
    case LVM_SETCOLUMNORDERARRAY:
        result = HandleSetColumnOrderArray(index, reinterpret_cast<const int*>(lParam));
        return true;
    case LVM_INSERTITEMA:
        result = HandleInsertItem(reinterpret_cast<const LVITEMA*>(lParam));
        return true;
    case LVM_SETITEMA:
        result = HandleSetItem(reinterpret_cast<const LVITEMA*>(lParam));
        return true;
    case LVM_GETITEMA:
        result = HandleGetItem(reinterpret_cast<LVITEMA*>(lParam));
        return true;
    case LVM_GETITEMTEXTA:
        result = HandleGetItemText(wParam, lParam);
        return true;
    case LVM_DELETEITEM:
        result = HandleDeleteItem(index);
        return true;
    case LVM_DELETEALLITEMS:
        result = HandleDeleteAllItems();
        return true;
    case LVM_FINDITEMA:
        result = HandleFindItem(index, reinterpret_cast<const LVFINDINFOA*>(lParam));
        return true;
    case LVM_SORTITEMS:
        result = HandleSortItems(static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam));
        return true;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        result = HandleSetExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return true;
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        result = m_dwExtendedStyle;
        return true;
    case LVM_HITTEST:
        result = HandleHitTest(reinterpret_cast<LVHITTESTINFO*>(lParam));
        return true;
    case LVM_SETIMAGELIST:
        result = HandleSetImageList(wParam, lParam);
        return true;
    case WM_SYSCOLORCHANGE:
        result = HandleSysColorChange(wParam, lParam);
        return true;
    case WM_NOTIFY:
        return OnHeaderNotify(reinterpret_cast<NMHDR*>(lParam), result, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // The list has no menu of its own and keeps the parent from offering one over it.
        result = 0;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The control handles the focus change first, and the focused row is adjusted afterwards.
        result = Direct(message, wParam, lParam);
        OnFocusChange(message == WM_SETFOCUS);
        return true;
    case WM_DESTROY:
        // The records belong to this class and can be reached just through the rows, so they are
        // freed while the rows can still be read. The message is then left unclaimed so that
        // destruction goes on.
        HandleDeleteAllItems();
        return false;
    case WM_SETFONT:
        result = HandleSetFont(wParam, lParam);
        return true;
    case WM_HSCROLL:
        result = Direct(message, wParam, lParam);
        RepaintAfterHorizontalScroll();
        return true;
    case WM_VSCROLL:
        result = HandleVScroll(wParam, lParam);
        return true;
    default:
        return OnMouse(message, wParam, lParam, result);
    }
}

LRESULT CListBase::HandleGetItemText(WPARAM wParam, LPARAM lParam) {
    const auto* asked = reinterpret_cast<const LVITEMA*>(lParam);
    // The row arrives unsigned, so the cast is what reveals a negative one. A refused request
    // reports a text length of 0.
    const bool bad = asked == nullptr || static_cast<int>(wParam) < 0 || asked->iSubItem < 0 ||
                     asked->iSubItem >= ColumnCount();
    return bad ? 0 : Direct(LVM_GETITEMTEXTA, wParam, lParam);
}

void CListBase::GiveHeaderSortImages() {
    if (CHeaderCtrl* header = m_pList->GetHeaderCtrl())
        header->SetImageList(&m_sortImages);
}

LRESULT CListBase::HandleSetImageList(WPARAM wParam, LPARAM lParam) {
    // Setting the small image list makes the control pass that same list to its header, so the
    // sort images are put back afterwards. They are made on first need and reused later.
    const LRESULT result = Direct(LVM_SETIMAGELIST, wParam, lParam);
    if (wParam == LVSIL_SMALL && lParam != 0) {
        if (m_sortImages.GetSafeHandle() == nullptr)
            MakeSortImages();
        GiveHeaderSortImages();
    }
    return result;
}

LRESULT CListBase::HandleSysColorChange(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Direct(WM_SYSCOLORCHANGE, wParam, lParam);
    // Without sort images there is nothing to renew. Otherwise remaking them destroys the list the
    // header was using, so the header must get the new one at once.
    if (m_sortImages.GetSafeHandle() != nullptr) {
        MakeSortImages();
        GiveHeaderSortImages();
        ResetHeaderFormats();
    }
    m_pList->Invalidate(TRUE);
    return result;
}

LRESULT CListBase::HandleSetFont(WPARAM wParam, LPARAM lParam) {
    // The font has to be in place before the size message below, because MeasureRow asks the list
    // for its current font when the control requests a row height.
    const LRESULT result = Direct(WM_SETFONT, wParam, lParam);
    // Moving the list to where it is makes the control ask for its row height again.
    CRect window;
    m_pList->GetWindowRect(&window);
    WINDOWPOS pos{};
    pos.hwnd = m_pList->GetSafeHwnd();
    pos.cx = window.Width();
    pos.cy = window.Height();
    pos.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    m_pList->SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return result;
}

// Line and page steps repaint the whole list; the control scrolls the rest itself.
LRESULT CListBase::HandleVScroll(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Direct(WM_VSCROLL, wParam, lParam);
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        m_pList->Invalidate(FALSE);
        break;
    default:
        break;
    }
    return result;
}

// Receives what the control sent to its parent and the parent passed back. False lets the
// notification go on to other handling, as with a column click, which is noted here but stays open
// to the parent.
bool CListBase::OnReflectedMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == WM_DRAWITEM) {
        DrawRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    }
    if (message == WM_MEASUREITEM) {
        MeasureRow(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    }
    if (message != WM_NOTIFY || lParam == 0)
        return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
    case LVN_GETDISPINFOA:
        // ServeDisplayInfo is already passing this request to the parent. Answering the reflected
        // copy would send it out again without end.
        if (m_bDisplayInfoBusy)
            return false;
        result = ServeDisplayInfo(reinterpret_cast<NMLVDISPINFO*>(lParam));
        return true;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam));
        return false;
    case NM_CUSTOMDRAW:
        result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return true;
    default:
        return false;
    }
}

void CListBase::MeasureRow(MEASUREITEMSTRUCT* measure) const {
    LOGFONT font{};
    const auto current = reinterpret_cast<HFONT>(m_pList->SendMessage(WM_GETFONT));
    if (measure == nullptr || current == nullptr || !::GetObject(current, sizeof font, &font))
        return;
    // A character height gives rows of twice that height; a cell height is taken as it is.
    measure->itemHeight = static_cast<UINT>(font.lfHeight < 0 ? -2 * font.lfHeight : font.lfHeight);
}

LRESULT CListBase::HandleInsertColumn(int column, const LVCOLUMNA* given) {
    if (given == nullptr || column < 0 || column > ColumnCount())
        return -1;
    LVCOLUMNA copy = *given;
    // The sub-item number is left out of what the control gets, since HandleGetColumn reports the
    // column's index in its place.
    copy.mask &= ~LVCF_SUBITEM;
    if (given->mask & LVCF_ORDER)
        copy.iOrder = ConvertedOrder(given->iOrder);
    const LRESULT inserted =
        Direct(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&copy));
    if (inserted == -1)
        return -1;
    if (column == 0)
        SetColumn0Format(given->fmt);
    auto record = std::make_unique<COLUMN_DATA>();
    record->order = (given->mask & LVCF_ORDER) ? given->iOrder : column;
    // Columns at or after the new place move up by one. The new record joins m_columns after this
    // loop, so it is not shifted itself.
    for (const auto& existing : m_columns)
        if (existing->order >= record->order)
            ++existing->order;
    m_columns.insert(m_columns.begin() + column, std::move(record));
    // The sort state is the sorted column plus one, with the sign giving the direction and 0
    // meaning none. If it is -2, column 1 is sorted; inserting at 0 pushes that column to 2 and
    // the state becomes -3. A column inserted after the sorted one leaves it alone.
    if (m_nSortState != 0 && column < std::abs(m_nSortState))
        m_nSortState += m_nSortState > 0 ? 1 : -1;
    const int count = m_pList->GetItemCount();
    for (int item = 0; item < count; ++item)
        if (ITEM_RECORD* record = RecordOf(item)) {
            // Short rows are padded with empty slots first, as the insert position must lie within
            // the vector. Each row then gets an empty slot for the new column, keeping later
            // entries matched to their columns.
            if (static_cast<int>(record->entries.size()) < column)
                record->entries.resize(static_cast<size_t>(column));
            record->entries.insert(record->entries.begin() + column, nullptr);
        }
    return inserted;
}

LRESULT CListBase::HandleDeleteColumn(int column) {
    if (column < 0 || column >= ColumnCount())
        return FALSE;
    if (!Direct(LVM_DELETECOLUMN, static_cast<WPARAM>(column)))
        return FALSE;
    // Read before the erase below destroys the column's data. Columns to the right of it then
    // close the gap.
    const int order = m_columns[static_cast<size_t>(column)]->order;
    for (const auto& other : m_columns)
        if (other->order > order)
            --other->order;
    m_columns.erase(m_columns.begin() + column);
    const int sorted = std::abs(m_nSortState) - 1;
    // Deleting the sorted column ends the sorting mark. Deleting one before it moves the mark
    // along: state 3 becomes 2 when column 0 goes.
    if (m_nSortState != 0 && sorted == column)
        m_nSortState = 0;
    else if (m_nSortState != 0 && sorted > column)
        m_nSortState += m_nSortState > 0 ? -1 : 1;
    const int count = m_pList->GetItemCount();
    for (int item = 0; item < count; ++item)
        if (ITEM_RECORD* record = RecordOf(item);
            record != nullptr && column < static_cast<int>(record->entries.size()))
            record->entries.erase(record->entries.begin() + column);
    return TRUE;
}

LRESULT CListBase::HandleGetColumn(int column, LVCOLUMNA* asked) {
    if (asked == nullptr || column < 0 || column >= ColumnCount())
        return FALSE;
    const LRESULT answered =
        Direct(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(asked));
    if (answered) {
        // The control counts orders without gaps, so its value can differ from the one the caller
        // set. The kept order is given back instead.
        if (asked->mask & LVCF_ORDER)
            asked->iOrder = m_columns[static_cast<size_t>(column)]->order;
        if (asked->mask & LVCF_SUBITEM)
            asked->iSubItem = column;
    }
    return answered;
}

LRESULT CListBase::HandleSetColumn(int column, const LVCOLUMNA* given) {
    if (given == nullptr || column < 0 || column >= ColumnCount())
        return FALSE;
    LVCOLUMNA copy = *given;
    copy.mask &= ~LVCF_SUBITEM;
    if (given->mask & LVCF_ORDER)
        copy.iOrder = ConvertedOrder(given->iOrder);
    // The converted order is for the control, while the caller's own number goes into
    // MoveColumnOrder once the control has agreed.
    const LRESULT set = Direct(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&copy));
    if (set && (given->mask & LVCF_ORDER))
        MoveColumnOrder(column, given->iOrder);
    return set;
}

LRESULT CListBase::HandleGetColumnOrderArray(int count, int* array) const {
    if (count <= 0 || array == nullptr)
        return 0;
    count = std::min(count, ColumnCount());
    for (int c = 0; c < ColumnCount(); ++c) {
        // Turns orders by column into columns by order: orders 2, 0, 1 for columns 0, 1, 2 fill
        // the array with 1, 2, 0. A count above the number of columns is cut down to it.
        const int order = m_columns[static_cast<size_t>(c)]->order;
        if (order >= 0 && order < count)
            array[order] = c;
    }
    return count;
}

LRESULT CListBase::HandleSetColumnOrderArray(int count, const int* array) {
    if (count < 1 || array == nullptr)
        return 0;
    count = std::min(count, ColumnCount());
    // The whole array is checked before the control sees it, so a bad column number changes
    // nothing on either side.
    for (int j = 0; j < count; ++j)
        if (array[j] < 0 || array[j] >= ColumnCount())
            return 0;
    const LRESULT set =
        Direct(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(array));
    if (!set)
        return 0;
    // Places are filled from the left. For the array 2, 0, 1 over orders A0 B1 C2, moving C to 0
    // gives A1 B2 C0, and the remaining moves find their columns already in place. Distinct
    // columns do not disturb places filled earlier.
    for (int j = 0; j < count; ++j)
        MoveColumnOrder(array[j], j);
    return set;
}

LRESULT CListBase::HandleInsertItem(const LVITEMA* given) {
    if (given == nullptr || given->iItem < 0)
        return -1;
    std::unique_ptr<Entry> entry = CopyEntry(*given);
    auto record = std::make_unique<ITEM_RECORD>();
    record->userData = (given->mask & LVIF_PARAM) ? given->lParam : 0;
    LVITEMA sent = entry->item;
    sent.mask |= LVIF_PARAM;
    sent.lParam = reinterpret_cast<LPARAM>(record.get());
    // An unsorted list gets the callback marker and fetches the text from the record through
    // ServeDisplayInfo. A list that sorts by style needs the real text to find the row's place, so
    // there the text itself is sent.
    if ((given->mask & LVIF_TEXT) && RealText(given->pszText) && !Sorted())
        sent.pszText = LPSTR_TEXTCALLBACK;
    const LRESULT index = Direct(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&sent));
    if (index == -1)
        return -1;
    entry->item.mask = given->mask;
    entry->item.iItem = static_cast<int>(index);
    record->entries.push_back(std::move(entry));
    // From here the row's parameter is what keeps the record reachable, and the delete handlers
    // free it. When the insert fails above, the unique_ptr still owns it and frees it.
    record.release();
    return index;
}

LRESULT CListBase::HandleSetItem(const LVITEMA* given) {
    if (given == nullptr || given->iSubItem < 0 || given->iSubItem >= ColumnCount() || given->iItem < 0)
        return FALSE;
    const int column = given->iSubItem;
    std::unique_ptr<Entry> entry = CopyEntry(*given);
    LRESULT result = TRUE;
    // A change of the parameter alone concerns just the record. The control must not receive the
    // caller's value, as that would overwrite the record pointer.
    if (given->mask & ~LVIF_PARAM) {
        LVITEMA sent = entry->item;
        sent.mask &= ~LVIF_PARAM;
        if ((given->mask & LVIF_TEXT) && RealText(given->pszText) && !Sorted())
            sent.pszText = LPSTR_TEXTCALLBACK;
        result = Direct(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&sent));
    }
    if (!result)
        return FALSE;
    ITEM_RECORD* record = RecordOf(given->iItem);
    if (record == nullptr)
        return result;
    if (given->mask & LVIF_PARAM)
        record->userData = given->lParam;
    if (Entry* existing = record->At(column)) {
        if (given->mask & LVIF_IMAGE)
            existing->item.iImage = given->iImage;
        if (given->mask & LVIF_INDENT)
            existing->item.iIndent = given->iIndent;
        if (given->mask & LVIF_TEXT) {
            existing->text = std::move(entry->text);
            // Moving a string can leave its characters at another address, so the pointer is set
            // again from the text now held.
            existing->item.pszText = RealText(given->pszText) ? existing->text.data() : given->pszText;
        }
        existing->item.mask |= given->mask;
        return result;
    }
    entry->item.iSubItem = column;
    if (static_cast<int>(record->entries.size()) <= column)
        record->entries.resize(static_cast<size_t>(column) + 1);
    record->entries[static_cast<size_t>(column)] = std::move(entry);
    return result;
}

LRESULT CListBase::HandleGetItem(LVITEMA* asked) {
    if (asked == nullptr || asked->iSubItem < 0 || asked->iSubItem >= ColumnCount() || asked->iItem < 0)
        return FALSE;
    const UINT mask = asked->mask;
    const int subItem = asked->iSubItem;
    const LRESULT answered = Direct(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(asked));
    // The control may alter these two fields while answering, so the caller gets back the values
    // it asked with.
    asked->mask = mask;
    asked->iSubItem = subItem;
    if (!answered || mask == LVIF_STATE)
        return answered;
    // The control has filled in the record pointer. Callers must see their own parameter, so it is
    // swapped here.
    if (mask & LVIF_PARAM) {
        const auto* record = reinterpret_cast<const ITEM_RECORD*>(asked->lParam);
        asked->lParam = record != nullptr ? record->userData : 0;
    }
    return answered;
}

LRESULT CListBase::HandleDeleteItem(int item) {
    if (item < 0)
        return FALSE;
    // The pointer has to be fetched while the row exists, but the record is freed after the
    // control lets the row go, since notifications sent during the deletion may still carry it. A
    // refused deletion leaves row and record as they were.
    ITEM_RECORD* record = RecordOf(item);
    if (record == nullptr || !Direct(LVM_DELETEITEM, static_cast<WPARAM>(item)))
        return FALSE;
    delete record;
    return TRUE;
}

LRESULT CListBase::HandleDeleteAllItems() {
    LRESULT result = TRUE;
    // Rows go one by one so each record can be freed, and from the end so that a deletion does not
    // renumber rows still to be visited. A row that fails makes the result FALSE, but the loop
    // carries on.
    for (int item = m_pList->GetItemCount() - 1; item >= 0; --item) {
        ITEM_RECORD* record = RecordOf(item);
        if (record == nullptr || !Direct(LVM_DELETEITEM, static_cast<WPARAM>(item))) {
            result = FALSE;
            continue;
        }
        delete record;
    }
    return result;
}

LRESULT CListBase::HandleFindItem(int start, const LVFINDINFOA* find) {
    // The control would compare the wanted parameter with record pointers, so searches by
    // parameter are done here and other searches are left to the control.
    if (find == nullptr || !(find->flags & LVFI_PARAM))
        return Direct(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find));
    const int count = m_pList->GetItemCount();
    const auto matches = [&](int item) {
        const ITEM_RECORD* record = RecordOf(item);
        return record != nullptr && record->userData == find->lParam;
    };
    // The start row itself is passed over, and -1 begins at row 0. With wrapping, a search from 2
    // in five rows visits 3, 4, 0, 1, 2, so the start row comes last.
    for (int item = start + 1; item < count; ++item)
        if (matches(item))
            return item;
    if (start >= 0 && (find->flags & LVFI_WRAP))
        for (int item = 0; item <= start && item < count; ++item)
            if (matches(item))
                return item;
    return -1;
}

// The control hands over record pointers, while the caller's function expects the parameters it
// supplied, so they are unpacked on each comparison.
int CALLBACK CListBase::CompareRecords(LPARAM first, LPARAM second, LPARAM self) {
    const auto* list = reinterpret_cast<const CListBase*>(self);
    return list->m_pfnCompare(reinterpret_cast<const ITEM_RECORD*>(first)->userData,
                              reinterpret_cast<const ITEM_RECORD*>(second)->userData, list->m_lSortData);
}

LRESULT CListBase::HandleSortItems(LPARAM data, PFNLVCOMPARE compare) {
    if (compare == nullptr)
        return FALSE;
    // The function and its data must be stored before the call, because the control compares rows
    // while the sort message is being handled.
    m_pfnCompare = compare;
    m_lSortData = data;
    return Direct(LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareRecords));
}

bool CListBase::OnHeaderNotify(NMHDR* hdr, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    // The control handles its header's notification first. Messages from other senders, such as a
    // tooltip, are claimed here when the control's answer is not zero.
    result = Direct(message, wParam, lParam);
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    if (hdr == nullptr || header == nullptr || hdr->hwndFrom != header->GetSafeHwnd())
        return result != 0;
    if (hdr->code == HDN_ENDDRAG) {
        const auto* drag = reinterpret_cast<const NMHEADER*>(hdr);
        // After a drag the control has its new column order, and the kept orders follow here. A
        // missing item or a negative order leaves them unchanged.
        if (drag->pitem != nullptr && drag->pitem->iOrder >= 0 && drag->iItem >= 0 &&
            drag->iItem < ColumnCount())
            MoveColumnOrder(drag->iItem, drag->pitem->iOrder);
        return true;
    }
    return hdr->code == HDN_ITEMCLICKA || result != 0;
}

LRESULT CListBase::ServeDisplayInfo(NMLVDISPINFO* info) {
    m_bDisplayInfoBusy = true;
    bool served = false;
    // Rows of an owner-data list have no record behind their parameter, so it must not be read as
    // one.
    if (!(ListStyle() & LVS_OWNERDATA) && (info->item.mask & LVIF_TEXT)) {
        const auto* record = reinterpret_cast<const ITEM_RECORD*>(info->item.lParam);
        const Entry* entry = record != nullptr ? record->At(info->item.iSubItem) : nullptr;
        if (entry != nullptr && RealText(entry->item.pszText)) {
            // Points the control at the stored text without copying it, so the text must stay
            // unchanged until the control has used it.
            info->item.pszText = const_cast<LPSTR>(entry->text.c_str());
            served = true;
        }
    }
    // Texts not held here, such as callback texts or slots never filled, are asked of the parent.
    // The busy flag set above covers this call.
    if (!served)
        ::SendMessage(::GetParent(m_pList->GetSafeHwnd()), WM_NOTIFY,
                      static_cast<WPARAM>(m_pList->GetDlgCtrlID()), reinterpret_cast<LPARAM>(info));
    m_bDisplayInfoBusy = false;
    return 0;
}

void CListBase::OnColumnClick(const NMLISTVIEW* click) {
    const int column = click->iSubItem;
    // A first click on column 2 sets the state to 3, a second turns it to -3 and a third back to
    // 3. A click on another column starts that one at its positive value.
    if (m_nSortState != 0 && std::abs(m_nSortState) == column + 1)
        m_nSortState = -m_nSortState;
    else
        m_nSortState = column + 1;
    ResetHeaderFormats();
}

void CListBase::ResetHeaderFormats() {
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    if (header == nullptr)
        return;
    for (int c = header->GetItemCount() - 1; c >= 0; --c) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (!header->GetItem(c, &item))
            continue;
        // Keeps the alignment and the text flag and drops the other format bits, including those
        // for images. The present format is read first so that the alignment survives.
        item.fmt = (item.fmt & HDF_JUSTIFYMASK) | HDF_STRING;
        header->SetItem(c, &item);
    }
}

void CListBase::MakeSortImages() {
    // The old list goes first, which lets this run again after a change of system colours. If the
    // bitmap cannot be loaded, a list without images remains and still counts as made.
    m_sortImages.DeleteImageList();
    m_sortImages.Create(12, 12, ILC_COLORDDB | ILC_MASK, 6, 0);
    CBitmap strip;
    if (strip.LoadBitmap(kSortArrowsBitmap))
        m_sortImages.Add(&strip, kSortArrowsMask);
}

void CListBase::OnFocusChange(bool gained) {
    // The first selected row gains or loses the focus mark along with the list. The mask limits
    // the change to that mark, so the selection stays, and with no row selected nothing happens.
    const int first = m_pList->GetNextItem(-1, LVNI_SELECTED);
    if (first >= 0)
        m_pList->SetItemState(first, gained ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
}
