#include "lmr/tools/unite/dlg_unite_analysis.h"

#include "lmr/tools/unite/unite_analysis_cells.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/views/page_frame_base.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/header.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <string>

namespace {

using Dialog = CDlgUniteAnalysis;

const platform::DialogResource uniteTemplate(TerminalDialogTable(
    Dialog::kTemplateId, "联动分析",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 420, 200,
    {
        {Dialog::kList, "SysListView32", "",
         LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 0, 420, 200},
    }));

constexpr DWORD kRequestFlags = 1;
constexpr int kAnyChannel = 0;
// The request ends with eight zero bytes after its codes.
constexpr size_t kRequestTail = 8;
constexpr int kCaptionBytes = 256;
// The header is the list's child window 0, and its notifications come on through the list.
constexpr int kHeaderId = 0;

// The column menu's groups: each share's columns, then the company's.
struct ColumnGroup {
    const char* caption;
    WORD first;
    WORD last;
};
constexpr ColumnGroup kColumnGroups[] = {
    {"A股", 11223, 11236},
    {"B股", 11237, 11250},
    {"H股", 11251, 11264},
    {"其他", kUniteAfterShareColumns, kUniteLastField},
};

// The name the program's column dictionary gives the column, or empty.
CString ColumnCaption(WORD id) {
    return HasColProperty(id) ? GetColumnCaption(id) : CString();
}

// The rows being sorted, for the list's comparison callback.
struct UniteSort {
    const std::vector<std::unique_ptr<DisplayLineData>>* rows = nullptr;
    int column = 0;
    int flag = 0;
};

int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM sort) {
    const auto& state = *reinterpret_cast<const UniteSort*>(sort);
    const auto& rows = *state.rows;
    const auto cellOf = [&](LPARAM index) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size())
            return CString();
        const CStringArray& cells = rows[static_cast<size_t>(index)]->cells;
        return state.column < cells.GetSize() ? cells[state.column] : CString();
    };
    const int order = cellOf(first).Compare(cellOf(second));
    return state.flag == 0 ? -order : order;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgUniteAnalysis, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgUniteAnalysis, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgUniteAnalysis::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgUniteAnalysis::OnCommData)
ON_COMMAND_RANGE(kUniteFirstColumn, kUniteLastCommand, &CDlgUniteAnalysis::OnColumnCommand)
ON_NOTIFY(LVN_COLUMNCLICK, CDlgUniteAnalysis::kList, &CDlgUniteAnalysis::OnColumnClick)
ON_NOTIFY(NM_RCLICK, kHeaderId, &CDlgUniteAnalysis::OnHeaderRightClick)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgUniteAnalysis::CDlgUniteAnalysis(CWnd* parent, CZovBaseDialog** slot)
    : CZovBaseDialog(kTemplateId, parent), m_linePath(UniteStockFilePath()),
      m_columnPath(UniteColumnFilePath()) {
    *slot = this;
    SetExtraData(slot);
    Create(kTemplateId, parent);
}

CDlgUniteAnalysis::~CDlgUniteAnalysis() {
    FreeAll();
}

BOOL CDlgUniteAnalysis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(kList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_list.AttachHeader(kTemplateId);
    LoadLines();
    m_columns.clear();
    for (UniteColData& column : BuiltInUniteColumns())
        m_columns.push_back(std::make_unique<UniteColData>(std::move(column)));
    // Each run starts from the built-in columns; a column chosen by command lasts until the end.
    SaveColumns();
    LoadColumns();
    RebuildHeader();
    RefreshAll();
    FillList();
    // The quote answers come among every notification the page frames hand on.
    RegisterDataWindow(this);
    return TRUE;
}

void CDlgUniteAnalysis::OnDestroy() {
    UnregisterDataWindow(this);
    CZovBaseDialog::OnDestroy();
}

// Enter closes the window as Esc does: it has no button that Enter would press.
void CDlgUniteAnalysis::OnOK() {
    OnCancel();
}

void CDlgUniteAnalysis::OnCancel() {
    SaveColumns();
    ShowWindow(SW_HIDE);
}

void CDlgUniteAnalysis::FreeAll() {
    m_rows.clear();
    m_lines.clear();
    m_columns.clear();
}

void CDlgUniteAnalysis::LoadLines() {
    m_lines.clear();
    for (int i = 0;; ++i) {
        CString section;
        section.Format("%d", i);
        auto line = std::make_unique<CUniteLineData>();
        if (line->Load(m_linePath, section) != 1)
            return;
        m_lines.push_back(std::move(line));
    }
}

void CDlgUniteAnalysis::SaveColumns() {
    WriteUniteColumnFile(m_columnPath, m_columns);
}

void CDlgUniteAnalysis::LoadColumns() {
    std::optional<std::vector<UniteColData>> read = LoadUniteColumnFile(m_columnPath);
    // An empty or damaged file leaves the columns and rows as they are.
    if (!read)
        return;
    m_columns.clear();
    for (UniteColData& column : *read)
        m_columns.push_back(std::make_unique<UniteColData>(std::move(column)));
    m_rows.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto row = std::make_unique<DisplayLineData>();
        row->cells.SetSize(static_cast<INT_PTR>(m_columns.size()));
        row->line = m_lines[i].get();
        row->index = static_cast<int>(i);
        m_rows.push_back(std::move(row));
    }
}

void CDlgUniteAnalysis::RebuildHeader() {
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0)) {
    }
    for (size_t c = 0; c < m_columns.size(); ++c) {
        char caption[kCaptionBytes] = "";
        std::strncpy(caption, m_columns[c]->caption.GetString(), sizeof caption - 1);
        m_list.InsertColumn(static_cast<int>(c), caption, LVCFMT_CENTER, kColumnWidth);
    }
}

void CDlgUniteAnalysis::FillList() {
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CStringArray& cells = m_rows[i]->cells;
        const int item = m_list.InsertItem(static_cast<int>(i), cells.GetSize() > 0 ? cells[0] : CString());
        m_list.SetItemData(item, static_cast<DWORD_PTR>(m_rows[i]->index));
        for (INT_PTR c = 1; c < cells.GetSize(); ++c)
            m_list.SetItemText(item, static_cast<int>(c), cells[c]);
    }
}

void CDlgUniteAnalysis::RefreshAll() {
    RequestQuotes();
    for (size_t k = 0; k < m_columns.size(); ++k)
        ComputeColumn(k);
}

void CDlgUniteAnalysis::RequestQuotes() {
    const size_t codes = CUniteLineData::kShares * m_lines.size();
    std::vector<BYTE> request(sizeof(AskDataHead) + sizeof(CodeInfo) * codes + kRequestTail, 0);
    AskDataHead head{};
    head.type = kQuoteRequestType;
    // The answer echoes the serial byte, by which the window knows its own.
    head.serial = NextAskSerial(1);
    head.count = static_cast<SHORT>(codes);
    std::memcpy(request.data(), &head, sizeof head);
    BYTE* at = request.data() + sizeof head;
    for (const auto& line : m_lines)
        for (const StockUserInfo* share : line->share) {
            if (share != nullptr)
                std::memcpy(at, &share->code, sizeof(CodeInfo));
            at += sizeof(CodeInfo);
        }
    m_requestSerial = static_cast<SHORT>(static_cast<signed char>(NextAskSerial(0)));
    if (auto* frame = dynamic_cast<CUOBaseMainFrame*>(GetActiveChildFrame()))
        frame->SendPacket(request.data(), static_cast<int>(request.size()), kRequestFlags, kAnyChannel);
}

void CDlgUniteAnalysis::ComputeColumn(size_t k) {
    const WORD id = m_columns[k]->id;
    for (const auto& row : m_rows)
        UniteCellText(id, *row->line, row->cells[static_cast<INT_PTR>(k)]);
}

void CDlgUniteAnalysis::OnAnswer(const AnswerView& answer) {
    if (answer.Type() != kQuoteRequestType ||
        static_cast<SHORT>(static_cast<signed char>(answer.Serial())) != m_requestSerial)
        return;
    // The quote columns stay as they are: the answer is only recognised as this window's own.
    ++m_answersSeen;
}

LRESULT CDlgUniteAnalysis::OnCommData(WPARAM, LPARAM lParam) {
    if (!IsWindowVisible())
        return 0;
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(reinterpret_cast<const void*>(lParam)))
        OnAnswer(*answer);
    return 0;
}

LRESULT CDlgUniteAnalysis::OnCompileData(WPARAM code, LPARAM argument) {
    if (code == kCurrentColumnCode)
        m_currentColumn = static_cast<int>(argument);
    return 0;
}

void CDlgUniteAnalysis::OnColumnCommand(UINT id) {
    const bool onColumn = m_currentColumn >= 0 && static_cast<size_t>(m_currentColumn) < m_columns.size();
    if (id == kUniteDeleteColumn) {
        if (onColumn)
            DeleteColumn(static_cast<size_t>(m_currentColumn));
        return;
    }
    auto column = std::make_unique<UniteColData>();
    column->id = static_cast<WORD>(id);
    column->caption = ColumnCaption(column->id);
    if (onColumn)
        ReplaceColumn(static_cast<size_t>(m_currentColumn), std::move(column));
    else
        AppendColumn(std::move(column));
}

void CDlgUniteAnalysis::DeleteColumn(size_t i) {
    m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(i));
    for (const auto& row : m_rows)
        row->cells.RemoveAt(static_cast<INT_PTR>(i));
    RebuildHeader();
    FillList();
}

void CDlgUniteAnalysis::AppendColumn(std::unique_ptr<UniteColData> column) {
    m_columns.push_back(std::move(column));
    for (const auto& row : m_rows)
        row->cells.Add("0");
    ComputeColumn(m_columns.size() - 1);
    RebuildHeader();
    FillList();
}

void CDlgUniteAnalysis::ReplaceColumn(size_t i, std::unique_ptr<UniteColData> column) {
    m_columns[i] = std::move(column);
    ComputeColumn(i);
    RebuildHeader();
    FillList();
}

void CDlgUniteAnalysis::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
    if (column == m_sortedColumn) {
        m_sortFlag = m_sortFlag == 0 ? 1 : 0;
    } else {
        m_sortedColumn = static_cast<BYTE>(column);
        m_sortFlag = 0;
    }
    UniteSort sort{&m_rows, column, m_sortFlag};
    m_list.SortItems(CompareRows, reinterpret_cast<DWORD_PTR>(&sort));
}

void CDlgUniteAnalysis::OnHeaderRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    CHeaderCtrl* own = m_list.GetHeaderCtrl();
    if (own == nullptr || header->hwndFrom != own->m_hWnd)
        return;
    const DWORD at = ::GetMessagePos();
    const CPoint screen(GET_X_LPARAM(at), GET_Y_LPARAM(at));
    HDHITTESTINFO hit{};
    hit.pt = screen;
    own->ScreenToClient(&hit.pt);
    // Beyond the last column a chosen column is added at the end.
    int column = own->HitTest(&hit);
    if (column < 0)
        column = static_cast<int>(m_columns.size());
    SendMessage(messages::CompileDataMessage(), kCurrentColumnCode, column);
    CMenu menu;
    BuildColumnMenu(menu);
    const UINT chosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, this));
    if (chosen != 0)
        SendMessage(WM_COMMAND, chosen, 0);
}

void CDlgUniteAnalysis::BuildColumnMenu(CMenu& menu) const {
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kUniteDeleteColumn, "删除...");
    for (const ColumnGroup& group : kColumnGroups) {
        CMenu items;
        items.CreatePopupMenu();
        for (WORD id = group.first; id <= group.last; ++id)
            if (const CString caption = ColumnCaption(id); !caption.IsEmpty())
                items.AppendMenu(MF_STRING, id, caption);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(items.Detach()), group.caption);
    }
}

void CDlgUniteAnalysis::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
}
