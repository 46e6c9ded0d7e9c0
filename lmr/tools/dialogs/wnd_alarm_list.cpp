/*
 * Receives result records, fans each one out to the open lists of its panel, and shows it as a row
 * of a report list view. A list joins its panel's set on construction and leaves it on
 * destruction; the callbacks reach lists only through these sets. Each list keeps its own copies
 * of the records, in the same order as the view's items, and the items point at those copies for
 * painting. Because of this, rows and items must be added and cleared together. The context menu,
 * double click and export work from the kept copies.
 */
#include "lmr/tools/dialogs/wnd_alarm_list.h"
#include "lmr/tables/command_ids.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/right_disp_base.h"
#include "lmr/frame/api_compile.h"
#include "lmr/views/layout_design_menu.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/express_request.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "platform/base/stdio_file.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace {

constexpr int kAlarmRequest = 0x9A0;
constexpr int kPickRequest = 0x9C0;
constexpr WPARAM kShowInstrument = 0x1000;
constexpr WPARAM kSwitchPeriod = 0x1017;
constexpr int kNameChars = 64;
constexpr COLORREF kRiseColour = RGB(255, 0, 0);
constexpr COLORREF kOtherColour = RGB(0x54, 0xFC, 0xFC);
constexpr COLORREF kEmptyRowColour = RGB(255, 255, 255);
constexpr COLORREF kListBackground = RGB(0, 0, 0);

// The three panel ids are consecutive, so the id minus the first one is the index: 40036 gives 0
// and 40038 gives 2. An id outside the range is clamped to the nearest set, which keeps the index
// within the array.
std::set<CWndAlarmList*>& ListsOf(UINT panelId) {
    static std::array<std::set<CWndAlarmList*>, 3> sets;
    return sets[std::clamp<UINT>(panelId, kBottomForecastCommand, kBottomMovesCommand) -
                kBottomForecastCommand];
}

int Distribute(UINT panelId, IndicateResultSend* record) {
    if (record == nullptr)
        return 0;
    // A list may go while an earlier one takes the record: walk a copy.
    const std::set<CWndAlarmList*> lists = ListsOf(panelId);
    // The copy may still hold a pointer to a list destroyed meanwhile, so membership in the live
    // set is checked before the pointer is used.
    for (CWndAlarmList* list : lists)
        if (ListsOf(panelId).count(list) != 0)
            list->AddResult(*record);
    return 0;
}

CString RowName(const IndicateResultSend& record) {
    CString name = record.stock.GetName().Left(kNameChars);
    name.Trim();
    return name;
}

// Compares the market and exactly six bytes of the code, without relying on a terminating null.
bool SameInstrument(const IndicateResultSend& a, const IndicateResultSend& b) {
    return a.stock.code.market == b.stock.code.market &&
           std::memcmp(a.stock.code.code, b.stock.code.code, 6) == 0;
}

} // namespace

int OnAlarmResult(int, IndicateResultSend* record) {
    return Distribute(kBottomForecastCommand, record);
}

int OnPickResult(int, IndicateResultSend* record) {
    return Distribute(kBottomStockPickCommand, record);
}

int AddFastAlarmResult(int, IndicateResultSend* record) {
    return Distribute(kBottomMovesCommand, record);
}

void AddShortAlarmAnswer(const BYTE* answer, int length) {
    // Must come before the cast: a negative length turned into size_t would become a huge one.
    if (length <= 0)
        return;
    for (const ShortAlarmEntry& entry : ReadShortAlarmAnswer(answer, static_cast<size_t>(length))) {
        // A local row is enough, since AddResult copies a record it keeps.
        IndicateResultSend row = MakeShortAlarmRow(entry);
        AddFastAlarmResult(0, &row);
    }
}

void RegisterAlarmListPanels() {
    // The id is captured by value because the factory may run after the loop variable is gone.
    for (UINT id : {kBottomForecastCommand, kBottomStockPickCommand, kBottomMovesCommand})
        RegisterRightPanel(id, [id] { return std::make_unique<CWndAlarmList>(id); });
}

CWndAlarmList::CWndAlarmList(UINT panelId) : m_panelId(panelId) {
    // Joins the set before any window exists; AddResult, however, works on the list view, which is
    // made only in WM_CREATE.
    ListsOf(m_panelId).insert(this);
}

CWndAlarmList::~CWndAlarmList() {
    ListsOf(m_panelId).erase(this);
    m_owner = nullptr;
}

void CWndAlarmList::CreateList() {
    RECT client{};
    GetClientRect(&client);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                      LVS_NOSORTHEADER,
                  client, this, kListId);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetBkColor(kListBackground);
    m_list.SetTextBkColor(kListBackground);
    const bool notices = m_panelId == kBottomMovesCommand;
    m_list.InsertColumn(0, "品种", LVCFMT_LEFT, 58);
    m_list.InsertColumn(1, "条件", LVCFMT_LEFT, notices ? 125 : 110);
    m_list.InsertColumn(2, notices ? "现价" : "现价/盈亏", LVCFMT_LEFT, notices ? 60 : 85);
}

// The notice panel asks for nothing here, because its records come from the server by way of
// AddShortAlarmAnswer. The other two need the formula library to be loaded.
void CWndAlarmList::AskLibraryForResults() {
    if (m_panelId == kBottomMovesCommand || !GetApiCompile().IsLoaded())
        return;
    const bool alarms = m_panelId == kBottomForecastCommand;
    ExpressRequest request;
    request.Init(alarms ? kAlarmRequest : kPickRequest);
    request.owner = m_hWnd;
    request.args[0] = 4;
    request.args[1] = 0;
    // The library is given the address of a distribution function, not of this list, so what comes
    // back reaches each list in the panel's set and not just the one that asked.
    request.data = reinterpret_cast<void*>(alarms ? &OnAlarmResult : &OnPickResult);
    GetApiCompile().OpenExpress(request.type, &request);
}

void CWndAlarmList::Layout(const RECT& rect) {
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.MoveWindow(&rect);
}

void CWndAlarmList::ClearRows() {
    // Items go before the records, since their item data points into m_rows and painting in
    // between would read freed memory.
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.DeleteAllItems();
    m_rows.clear();
}

// Adds a row, or with a non-zero lead renews the price cell of an existing one, then moves the
// mark if the list is following.
void CWndAlarmList::AddResult(const IndicateResultSend& record) {
    const int count = m_list.GetItemCount();
    const int marked = m_list.GetNextItem(-1, LVNI_SELECTED);
    // Decided before the list changes. The list follows when nothing is marked or the mark lies
    // within about half a page of the end: with 41 rows and 10 per page the limit is 41 - 5 = 36,
    // so a mark on row 39 follows and one on row 0 stays.
    const bool follow = marked < 0 || count == 0 || marked >= count - m_list.GetCountPerPage() / 2;
    int row = -1;
    if (record.lead != 0) {
        // Searched from the bottom, so with several rows for one instrument the latest is renewed;
        // without a match the record is dropped.
        for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0 && row < 0; --i)
            if (SameInstrument(*m_rows[static_cast<size_t>(i)], record))
                row = i;
        if (row < 0)
            return;
        m_list.SetItemText(row, 2, record.priceText);
    } else {
        // Tested before the insertion: with 1000 rows the test is still false and row 1001 is
        // added; the next record finds 1001, clears the list and becomes row 0.
        if (static_cast<int>(m_rows.size()) > kMostRows)
            ClearRows();
        // Held by unique_ptr so that the record keeps its address when the vector grows; the item
        // data set below depends on that.
        m_rows.push_back(std::make_unique<IndicateResultSend>(record));
        const IndicateResultSend& kept = *m_rows.back();
        row = m_list.InsertItem(static_cast<int>(m_rows.size()) - 1, RowName(kept));
        m_list.SetItemText(row, 1, kept.text);
        m_list.SetItemText(row, 2, kept.priceText);
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&kept));
    }
    if (follow) {
        // The view allows a single selection, so marking this row takes the mark from the previous
        // one.
        m_list.EnsureVisible(row, FALSE);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// The list view asks per item only if the first stage answers CDRF_NOTIFYITEMDRAW; without it the
// row colours would never be applied.
LRESULT CWndAlarmList::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    // Null for an item whose data has not been set, which is then drawn in the empty-row colour.
    const auto* record = reinterpret_cast<const IndicateResultSend*>(draw->nmcd.lItemlParam);
    draw->clrText = record == nullptr ? kEmptyRowColour : record->rise != 0 ? kRiseColour : kOtherColour;
    draw->clrTextBk = kListBackground;
    return CDRF_DODEFAULT;
}

void CWndAlarmList::OpenMarkedRow() {
    CPageFrameBase* frame = GetActiveChildFrame();
    const int marked = m_list.GetNextItem(-1, LVNI_SELECTED);
    // The item index doubles as the index into m_rows, so it is checked against the vector as well
    // as for "nothing marked" (-1).
    if (frame == nullptr || marked < 0 || static_cast<size_t>(marked) >= m_rows.size())
        return;
    const IndicateResultSend& record = *m_rows[static_cast<size_t>(marked)];
    PageOpenParam open{};
    open.Reset();
    open.SetKey(&record.stock.code);
    // Two messages in a fixed order: the first carries only the instrument's key, the second the
    // same key plus the row's extra bytes copied into name.
    messages::SendDragRecord(frame->m_hWnd, kShowInstrument, open);
    std::memcpy(open.name, record.extra, sizeof record.extra);
    messages::SendDragRecord(frame->m_hWnd, kSwitchPeriod, open);
}

bool CWndAlarmList::ExportRows(const CString& path, CString* written) {
    CString full = path;
    // The comparison ignores case, so "rows" becomes "rows.txt" while "ROWS.TXT" is kept.
    if (full.Right(4).CompareNoCase(".txt") != 0)
        full += ".txt";
    CStdioFile file;
    // Binary mode writes the \r\n of each line as it stands; text mode would expand the \n once
    // more.
    if (!file.Open(full, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    for (const auto& record : m_rows) {
        CString line;
        // The code is taken as exactly six characters, then name, condition and price follow,
        // separated by tabs.
        line.Format("%s\t%s\t%s\t%s\r\n", CString(record->stock.code.code, 6).GetString(),
                    RowName(*record).GetString(), record->text.GetString(), record->priceText.GetString());
        file.WriteString(line);
    }
    file.Close();
    *written = full;
    return true;
}

void CWndAlarmList::ExportWithDialog() {
    if (m_rows.empty())
        return;
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "所有文件 (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK)
        return;
    CString written;
    if (!ExportRows(dialog.GetPathName(), &written))
        return;
    CString message;
    message.Format("成功导出到：%s", written.GetString());
    AfxMessageBox(message, MB_OK);
}

// Handles the list's own ids first and passes the rest to the owner window. An id of 0, returned
// when the menu is dismissed, does nothing.
void CWndAlarmList::RunMenuChoice(UINT id) {
    if (id == kExportCommand) {
        ExportWithDialog();
    } else if (id == kClearCommand) {
        ClearRows();
    } else if (m_panelId == kBottomMovesCommand && m_owner != nullptr && id >= kFirstCategoryCommand &&
               id < kFirstCategoryCommand + 32) {
        // Rows gathered under the old mask are dropped, then one bit is flipped: id 204 is bit 4,
        // so 0x10 is switched on if it was off and off if it was on.
        ClearRows();
        m_owner->SetParameter(m_owner->GetParameter() ^ static_cast<int>(1u << (id - kFirstCategoryCommand)));
    } else if (id != 0 && GetOwner() != nullptr) {
        GetOwner()->SendMessage(WM_COMMAND, id, 0);
    }
}

void CWndAlarmList::OnContextMenuHook() {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kExportCommand, "数据导出");
    menu.AppendMenu(MF_STRING, kClearCommand, "清空列表");
    if (m_panelId == kBottomMovesCommand && m_owner != nullptr) {
        menu.AppendMenu(MF_SEPARATOR);
        const auto mask = static_cast<DWORD>(m_owner->GetParameter());
        // Bits without a name get no item, but the ids still follow the bit number, so
        // RunMenuChoice can recover the bit. A mask of 0x11 checks the items of bits 0 and 4.
        for (int bit = 0; bit < 32; ++bit) {
            const CString name = ShortAlarmKindName(bit);
            if (name.IsEmpty())
                continue;
            menu.AppendMenu(MF_STRING | ((mask >> bit & 1u) != 0 ? MF_CHECKED : 0),
                            kFirstCategoryCommand + static_cast<UINT>(bit), name);
        }
    }
    // While the hosting page is being designed, its layout items stand in the list's own.
    BuildLayoutDesignMenu(&menu, dynamic_cast<CUOView*>(FindOwnerPage()), 0);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // With TPM_RETURNCMD the choice comes back as the return value instead of a WM_COMMAND, so it
    // is carried out exactly once, here.
    RunMenuChoice(static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x, cursor.y, this)));
}

LRESULT CWndAlarmList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Registered message numbers are known only at run time and cannot be case labels, hence the
    // test ahead of the switch. The lParam carries the owner whose parameter holds the category
    // mask.
    if (message == messages::CommDataMessage() && wParam == messages::CommDataMessage()) {
        m_owner = reinterpret_cast<CRightDispBase*>(lParam);
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        // The base goes first; if it refuses, creation is abandoned. The list view must then exist
        // before results are asked for, as AddResult writes straight into it.
        const LRESULT created = CDefRightBase::WindowProc(message, wParam, lParam);
        if (created == -1)
            return -1;
        CreateList();
        AskLibraryForResults();
        return created;
    }
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its child windows are destroyed, so the list view can
        // still be emptied here along with the records.
        ClearRows();
        return CDefRightBase::WindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == kListId && header->code == NM_CUSTOMDRAW)
            return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        if (header->idFrom == kListId && header->code == NM_DBLCLK) {
            OpenMarkedRow();
            return 0;
        }
        return CDefRightBase::WindowProc(message, wParam, lParam);
    }
    default:
        return CDefRightBase::WindowProc(message, wParam, lParam);
    }
}
