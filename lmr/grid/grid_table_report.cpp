// The quote report's columns, list loading and title. The list comes from the active page frame's
// list query; the main window keeps a copy of every list shown, for the markets it watches.
#include "lmr/grid/grid_table_report.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/report_caption_map.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/schemes.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/profile.h"
#include "platform/window/scroll_bars.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

// Loads the report's instrument list, captions and columns, and passes the list on to the main
// window. RefreshTable drives the loading: LoadTableList takes over the parameter, clears the code
// list and refills it through the active page frame, and only its result 0 lets the calculation,
// sort reset, hand-over and base refresh follow. Columns take a separate path: ResetColumnsFor
// builds them from a stored set or the built-in ids, and SaveColumnSet writes them back after a
// drag.
IMPLEMENT_DYNCREATE(CGridTableReport, CUOGridTable)

namespace {

constexpr char kReportHelpCaption[] = "[报价分析报表]";
constexpr char kDefaultSetName[] = "缺省";
// The main window's marker for a list handed over is its own address plus this offset.
constexpr UINT_PTR kMainWindowListOffset = 10086;

const WORD kReportDefaultColumns[] = {10075, 10058, 10047, 10076, 10048, 10049, 10050, 10051, 10052, 10053,
                                      10054, 10055, 10056, 10057, 10067, 10122, 10070, 10059, 10060};

struct MarketTitle {
    WORD market;
    const char* title;
};
const MarketTitle kMarketTitles[] = {
    {0x1101, "上海Ａ股报价表"}, {0x1102, "上海Ｂ股报价表"}, {0x1103, "上海国债报价表"},
    {0x1201, "深圳Ａ股报价表"}, {0x1202, "深圳Ｂ股报价表"}, {0x1203, "深圳国债报价表"},
};

// Markets whose whole list goes with a server sort request.
bool ListsWholeForSort(const StockLinkParam& param) {
    // The class is the top four bits, so 0x5100 and 0x5200 both count as 0x5000. The last two
    // codes must match in full: 0x0801 does not pass for 0x0800.
    const WORD market = param.code.market;
    const int marketClass = market & 0xF000;
    return marketClass == 0x5000 || marketClass == 0x4000 || marketClass == 0x6000 || market == 0x0800 ||
           market == 0x0418;
}

// Column ids of the set in its stored order, skipping what cannot be a column id.
std::vector<WORD> StoredColumnIds(const CString& name) {
    std::vector<WORD> ids;
    // The range test has to precede the cast: 70000 would be cut to 4464 and pass for a column id.
    for (int id : ReadColumnGroupIds(name))
        if (id > 0 && id <= 0xFFFF)
            ids.push_back(static_cast<WORD>(id));
    return ids;
}

} // namespace

// Null when no frame is active and also when the active one is of another class, so callers test
// the result.
CPageFrameBase* ActiveReportFrame() {
    return dynamic_cast<CPageFrameBase*>(GetActiveGridFrame());
}

CGridTableReport::CGridTableReport() {
    SetHelpText(kReportHelpCaption);
    m_listName = GetColumnSetName();
    displayParam.paged = TRUE;
}

bool CGridTableReport::IsNamedList(const StockLinkParam& param) {
    const int kind = param.flags & kListKindMask;
    return kind == kListKindBlock || kind == kListKindCodes;
}

LRESULT CGridTableReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const LRESULT created = CUOGridTable::WindowProc(message, wParam, lParam);
        // A result of -1 means the window was not created, so there are no scroll bars to set up.
        if (created != -1)
            OnCreateReport();
        return created;
    }
    return CUOGridTable::WindowProc(message, wParam, lParam);
}

// Page size and position go in as 0 from the zeroed structure. Hiding comes last because setting a
// range can make a bar visible.
void CGridTableReport::OnCreateReport() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = INT_MAX;
    SetScrollInfo(SB_HORZ, &info, FALSE);
    SetScrollInfo(SB_VERT, &info, FALSE);
    ShowScrollBar(SB_BOTH, FALSE);
}

CString CGridTableReport::GetTitle() {
    for (const MarketTitle& entry : kMarketTitles)
        if (entry.market == m_tableParam.code.market)
            return entry.title;
    return CUOGridTable::GetTitle();
}

void CGridTableReport::ResetColumnIndexMap(const CString& name) {
    ResetColumnsFor(name);
}

// Rebuilds all columns from nothing. The ranking column survives only while a sort column is set,
// so a caller that wants one sets the sort column and m_quickSortField first, as ShowRankingColumn
// does.
CString CGridTableReport::ResetColumnsFor(const CString& name) {
    RemoveColumns(-1, -1);
    const int ranking = GetSortColumn() >= 0 ? m_quickSortField : -1;
    CString setName = name;
    if (setName.IsEmpty())
        LoadTabColumnSetName(setName, kDefaultSetName);
    // A set without a dictionary group of its own ("缺省", a user's set) keeps the group in force,
    // so that its quote columns still find their records.
    if (FindColGroupMap(setName) != nullptr)
        SetCurrentColGroup(setName);
    m_listName = setName;
    // The default name never reads the store; it and a set without usable ids both end with the
    // built-in columns.
    const std::vector<WORD> ids = setName == kDefaultSetName ? std::vector<WORD>() : StoredColumnIds(setName);
    if (ids.empty())
        AddDefaultColumns();
    for (WORD id : ids)
        AddColumn(id);
    // This replaces the first column after the fixed ones instead of inserting, so the column
    // count stays the same. With 2 fixed columns, index 2 changes.
    if (ranking > 0)
        ReplaceColumn(GetFixedColumnCount(), static_cast<WORD>(ranking));
    // The map is built last, once the ranking column is in its place.
    BuildColumnIndexMap();
    return setName;
}

void CGridTableReport::AddDefaultColumns() {
    for (WORD id : kReportDefaultColumns)
        AddColumn(id);
}

void CGridTableReport::SaveColumnSet() {
    CString name;
    LoadTabColumnSetName(name, kDefaultSetName);
    if (StoredColumnIds(name).empty())
        return;
    // One rewrite of the section: a failed write leaves the old set whole.
    std::string lines;
    // The section is a run of null-terminated lines closed by one more null, for example
    // "0=10075", null, "1=10058", null, null.
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) {
        CString line;
        line.Format("%i=%i", static_cast<int>(i), static_cast<int>(m_columns[i]->GetColumnId()));
        lines.append(static_cast<LPCSTR>(line));
        lines.push_back('\0');
    }
    lines.push_back('\0');
    WritePrivateProfileSection(name, lines.data(), GetConfigFilePath(kConfigColumnGroups));
    SaveTabColumnSet(name);
}

// The base moves the column first, so the set is saved in its new order.
void CGridTableReport::OnColumnMoved(int from, int to) {
    CUOGridTable::OnColumnMoved(from, to);
    SaveColumnSet();
}

void CGridTableReport::SerializeSettings(CUOGridTable* other) {
    if (other != nullptr && other != this)
        m_codeList.Copy(other->GetCodeList());
}

void CGridTableReport::RunBackgroundCalc() {
    TableUpdateParam update;
    update.flags = kTableUpdateRowsFromCodes;
    ApplyTableUpdate(&update);
}

// Old captions go first, so a null parameter or a market without a matching section leaves the map
// empty. The list name takes part in the choice only for block and code lists.
void CGridTableReport::BuildColumnsForParam(const StockLinkParam* param) {
    headerCaptions.clear();
    if (param == nullptr)
        return;
    const CString name = IsNamedList(*param) ? param->GetName() : CString();
    CStringArray sections;
    const CString file = CaptionMapFile();
    ReadIniKeyNames(nullptr, sections, file);
    const int chosen = ChooseCaptionSection(sections, param->code.market, name);
    if (chosen < 0)
        return;
    for (const auto& [id, caption] : ReadCaptionSection(sections[chosen], file))
        headerCaptions.emplace(id, caption);
}

// Appends without clearing, so the caller empties the list beforehand. Without a frame nothing is
// added and the result is 0.
int CGridTableReport::LoadCodeListFromFrame(const StockLinkParam& param) {
    CPageFrameBase* frame = ActiveReportFrame();
    if (frame == nullptr)
        return 0;
    int count = 0;
    int position = -1;
    std::vector<StockUserInfo*> list;
    frame->FillStockList(&param, &count, &list, &position);
    for (StockUserInfo* stock : list)
        m_codeList.Add(stock);
    // Compared by address, not content: an equal copy of the parameter adds its instruments but
    // leaves the focus row alone. A position of 0 counts as none and gives -1.
    if (&param == &m_tableParam)
        m_initialFocusRow = position > 0 ? position : -1;
    return static_cast<int>(list.size());
}

int CGridTableReport::LoadTableList(const StockLinkParam* param) {
    m_initialFocusRow = -1;
    // This compares every byte of the record and must run before SetTableParam below. A table with
    // no data rows loads again even for an equal parameter.
    if (param != nullptr && !IsNamedList(*param) && std::memcmp(param, &m_tableParam, sizeof(*param)) == 0 &&
        GetRowCount() > GetFixedRowCount())
        return 3;
    SetTableParam(param);
    // At this point the new parameter has been handed over, but the old code list is still in
    // place.
    if (ActiveReportFrame() == nullptr)
        return 1;
    ClearCodeList();
    // The code list is indexed by grid row, so the fixed rows get slots of their own. With 1 fixed
    // row the first instrument lands at index 1.
    m_codeList.SetSize(GetFixedRowCount());
    BuildColumnsForParam(param);
    LoadCodeListFromFrame(m_tableParam);
    if (IsNamedList(m_tableParam) || ListsWholeForSort(m_tableParam))
        m_sortList.Copy(m_codeList);
    return 0;
}

// An early result leaves the sort state and the main window's list untouched. The sort reset
// follows the load because it depends on the type of the parameter just taken over.
int CGridTableReport::RefreshTable(const StockLinkParam* param, int extra) {
    if (const int early = LoadTableList(param); early != 0)
        return early;
    RunCalc();
    ResetSortState();
    HandListToMainWindow();
    return CUOGridTable::RefreshTable(param, extra);
}

// Climbs the parent chain to the first window whose runtime class is CMainFrame; without one
// nothing is sent. SendMessage returns only after handling, so the list's address holds for the
// whole call.
void CGridTableReport::HandListToMainWindow() {
    for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent()) {
        if (std::strcmp(window->GetRuntimeClass()->m_lpszClassName, "CMainFrame") != 0)
            continue;
        window->SendMessage(messages::GetMainWindowMessage(),
                            reinterpret_cast<WPARAM>(window) + kMainWindowListOffset,
                            reinterpret_cast<LPARAM>(&m_codeList));
        return;
    }
}
