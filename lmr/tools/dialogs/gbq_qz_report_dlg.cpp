/*
 * Shows option records as a mirrored table in a modeless dialog that deletes itself. The records
 * come from a settings file or through LoadOptionRecords and are grouped into months;
 * FillOptionTable then draws the month selected in the month box under one of six column sets.
 * Loading refills the month box but not the table, so FillOptionTable has to follow it. The
 * underlying box is fed apart from that, from an index list and a stock list, and m_kind tells
 * which of them a refill shows. Captions lie outside the table and are moved again whenever its
 * widths, size or scroll position change.
 */
#include "lmr/tools/dialogs/gbq_qz_report_dlg.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/image_list.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Report = CGbqQZReportDlg;

constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

// The kind button's first caption doubles as state: ToggleOptionKind reads it back, so it has to
// agree with m_kind == 0 and with the text compared there. Positions here are dialog units, while
// LayoutOptionCaptions later works in client pixels.
const platform::DialogResource reportTemplate(TerminalDialogTable(
    Report::kTemplateId, "港股期权", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 450,
    241,
    {
        {Report::kKindButton, "Button", "指数期权", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 4, 40, 14},
        {Report::kUnderlyingBox, "ComboBox", "", kDropList, 49, 4, 76, 120},
        {Report::kPickButton, "Button", "<<选择", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 128, 4, 32, 14},
        {0xFFFF, "Static", "资料表 :", WS_VISIBLE, 163, 7, 28, 10},
        {Report::kColumnSetBox, "ComboBox", "", kDropList, 191, 5, 72, 120},
        {0xFFFF, "Static", "合约月份:", WS_VISIBLE, 267, 7, 28, 10},
        {Report::kMonthBox, "ComboBox", "", kDropList, 295, 5, 66, 120},
        {Report::kRebuildButton, "Button", "指数期权报价", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 365, 4,
         60, 14},
        {Report::kSeparator, "Static", "", SS_ETCHEDHORZ | WS_VISIBLE, 0, 22, 450, 2},
        {Report::kCallCaption, "Static", "买入", SS_CENTER | WS_VISIBLE, 100, 25, 30, 10},
        {Report::kPutCaption, "Static", "卖出", SS_CENTER | WS_VISIBLE, 300, 25, 30, 10},
        {Report::kTable, "SysListView32", "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE, 0, 36,
         450, 205},
    }));

// Same order as kSets. The selected box index goes straight to FillOptionTable, so both arrays
// have to change together, and the box must stay unsorted.
const char* const kColumnSets[] = {"标准",   "开/高/低", "前收盘价/最新 1", "前未平仓合约/前成交",
                                   "分析 1", "分析 2"};

// widened is a distance from the table's outer edge, not a plain column number: 2 with width 60
// widens columns 2 and 12 of the fifteen. -1 matches no column.
struct ColumnSet {
    const char* headers[3];
    int widened;
    int width;
};

// The three measure headers of each set (mirrored on the put side) and the column pair it widens.
constexpr ColumnSet kSets[] = {
    {{"成交", "最新", "(张数)"}, -1, 0},      {{"开盘价", "最高价", "最低价"}, -1, 0},
    {{"前收盘价", "最新 1", "最新"}, 0, 70},  {{"前未平仓合约", "前成交", "成交"}, 0, 100},
    {{"Gamma", "对冲值", "引伸波幅"}, 2, 60}, {{"%时间值", "时间值", "Theta"}, 0, 60},
};

constexpr int kColumnWidth = 50;
// Headers for distances 3 to 6 from either edge. Columns 3 and 11 both take the first one, columns
// 6 and 8 both the last.
const char* const kQuoteHeaders[] = {"买入价", "(张数)", "卖出价", "(张数)"};

const char kOptionFile[] = "HKOption.dat";
constexpr int kSeparatorTop = 35;
constexpr int kCaptionTop = 40;
// Added to the caption's height to give the table's top. Captions start at 40, so the table begins
// 4 pixels below them.
constexpr int kTableGap = 44;
constexpr COLORREF kCaptionColour = RGB(0, 0, 255);

// strnlen keeps the read inside the code array even when no terminating zero fits in it. Trailing
// blanks go before the name is joined on.
CString EntryText(const StockUserInfo& info) {
    const std::string code(info.code.code, strnlen(info.code.code, sizeof info.code.code));
    CString text(code.c_str());
    text.TrimRight();
    return text + " " + info.GetName();
}

// Uses just the first six digits, so 20250301 and 2025030101 both give "2025 - 03".
CString MonthText(LONG key) {
    CString digits;
    digits.Format("%ld", static_cast<long>(key));
    return digits.Left(4) + " - " + digits.Mid(4, 2);
}

} // namespace

CGbqQZReportDlg::CGbqQZReportDlg(CGbqQZReportDlg** ownerSlot)
    : CZovBaseDialog(kTemplateId, nullptr), m_ownerSlot(ownerSlot) {
    // Create sends WM_INITDIALOG before it returns, so OnInitDialog fills the dialog while the
    // constructor is still running. The members are built by then, but an override in a derived
    // class would not be reached, and the owner's slot does not hold the new pointer yet.
    Create(kTemplateId, nullptr);
}

CGbqQZReportDlg::~CGbqQZReportDlg() = default;

BOOL CGbqQZReportDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The wrappers have to be bound to their controls first, because FillUnderlyingBoxes adds
    // strings, columns and rows through them.
    m_table.SubclassDlgItem(kTable, this);
    m_underlyings.SubclassDlgItem(kUnderlyingBox, this);
    m_columnSets.SubclassDlgItem(kColumnSetBox, this);
    m_monthBox.SubclassDlgItem(kMonthBox, this);
    FillUnderlyingBoxes();
    return TRUE;
}

void CGbqQZReportDlg::FillUnderlyingBoxes() {
    for (const char* set : kColumnSets)
        m_columnSets.AddString(set);
    m_columnSets.SetCurSel(0);
    // A market missing from the registry counts as empty. The limit counts stored records, not
    // slots tried: with slot 0 null and a limit of 20, slots 1 to 20 are taken.
    const auto collect = [](WORD market, size_t limit, std::vector<StockUserInfo*>& into) {
        const CUOBourseInfo* bourse = FindBourseInfo(market);
        const int count = bourse != nullptr ? bourse->GetStockCount() : 0;
        for (int i = 0; i < count && into.size() < limit; ++i) {
            if (StockUserInfo* info = bourse->GetStockAt(i))
                into.push_back(info);
        }
    };
    collect(kStockMarket, kLongestStockList, m_stocks);
    // -1 as size_t is the largest value, so the index list has no practical limit.
    collect(kIndexMarket, static_cast<size_t>(-1), m_indexes);
    RefillUnderlyingBox();
    LoadOptionFile();
    if (HIMAGELIST images = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(102), 8, 2, RGB(255, 0, 255)))
        m_table.SetCellImages(images);
    // Comes last because it draws the month that LoadOptionFile has just selected.
    FillOptionTable(0);
}

// The option series of the local market data, when the market has left them.
void CGbqQZReportDlg::LoadOptionFile() {
    std::string bytes;
    const CString path = GetUserPath(kUserPathSettings, 0) + kOptionFile;
    // A file that cannot be read is no error: the month box stays empty and the table shows
    // headers without rows.
    if (platform::ReadWholeFile(platform::NativePath(path.GetString()), bytes))
        LoadOptionRecords(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

// The entry keeps the record's address, which lets AddUnderlying find it by identity instead of by
// text. The dialog does not own these records, so they have to outlive their use here.
int CGbqQZReportDlg::AddUnderlyingEntry(StockUserInfo* info) {
    const int index = m_underlyings.AddString(EntryText(*info));
    m_underlyings.SetItemDataPtr(index, info);
    return index;
}

void CGbqQZReportDlg::RefillUnderlyingBox() {
    m_underlyings.ResetContent();
    for (StockUserInfo* info : m_kind == 0 ? m_indexes : m_stocks)
        AddUnderlyingEntry(info);
    if (m_underlyings.GetCount() > 0)
        m_underlyings.SetCurSel(0);
}

void CGbqQZReportDlg::LoadOptionRecords(const BYTE* buffer, size_t length) {
    // The bytes are copied, so the caller may free its buffer after the call. A null buffer counts
    // as length 0.
    m_buffer.assign(buffer, buffer + (buffer != nullptr ? length : 0));
    // On failure the month box keeps its old entries although m_months may be empty by now.
    // FillOptionTable therefore checks the selected index against m_months and not against the
    // box.
    if (!ReadOptionRecords(m_buffer.data(), m_buffer.size(), m_records, m_months))
        return;
    m_monthBox.ResetContent();
    for (const tagUOQQsrtDateInfo& month : m_months)
        m_monthBox.AddString(MonthText(month.key));
    m_monthBox.SetCurSel(0);
}

void CGbqQZReportDlg::FillOptionTable(int columnSet) {
    // A box without a selection gives -1, which becomes set 0; an index past the end becomes the
    // last set.
    columnSet = std::clamp(columnSet, 0, static_cast<int>(std::size(kSets)) - 1);
    m_table.DeleteAllRows();
    while (m_table.ColumnCount() > 0)
        m_table.DeleteColumn(0);
    const ColumnSet& set = kSets[columnSet];
    for (int column = 0; column < kColumns; ++column) {
        // Distance from the nearer edge, which gives both halves the same headers and widths:
        // column 11 yields min(11, 3) = 3, column 14 yields 0, and the strike column 7 stays 7.
        const int mirrored = std::min(column, kColumns - 1 - column);
        CString header;
        if (column == kStrikeColumn)
            header = "行使价";
        else if (mirrored < 3)
            header = set.headers[mirrored];
        else
            header = kQuoteHeaders[mirrored - 3];
        const int width = mirrored == set.widened ? set.width : kColumnWidth;
        m_table.InsertColumn(column, header, LVCFMT_RIGHT, width);
    }
    const int month = m_monthBox.GetCurSel();
    if (month >= 0 && month < static_cast<int>(m_months.size()))
        FillMonthRows(m_months[static_cast<size_t>(month)], columnSet);
    // Prices of the strikes and measures can be wider than the columns' first widths; the
    // captions follow the halves' new widths.
    for (int column = 0; column < kColumns; ++column)
        m_table.WidenColumnToTexts(column);
    LayoutOptionCaptions();
}

// Relies on records of one key standing next to each other. Keys ending 0101, 0101, 0102 go to
// rows 0, 0 and 1. The range includes month.last.
void CGbqQZReportDlg::FillMonthRows(const tagUOQQsrtDateInfo& month, int columnSet) {
    int row = -1;
    for (int i = month.first; i <= month.last; ++i) {
        // Testing for the first record before comparing keys also keeps i - 1 from going below
        // zero when the month starts at record 0.
        if (i == month.first ||
            m_records[static_cast<size_t>(i)].key != m_records[static_cast<size_t>(i - 1)].key) {
            ++row;
            m_table.InsertRow(row, "");
        }
        FillRecord(m_records[static_cast<size_t>(i)], row, columnSet);
    }
}

void CGbqQZReportDlg::FillRecord(const UOQQStockRealTime& record, int row, int columnSet) {
    const bool put = record.type == 'P';
    // A put is written from the right edge inwards: its bid goes to column 14 - 3 = 11 and its ask
    // to 14 - 5 = 9. A type other than 'P' is placed as a call.
    const auto at = [put](int column) { return put ? kColumns - 1 - column : column; };
    m_table.SetCellValue(row, at(3), record.bidPrice, 2);
    m_table.SetCellValue(row, at(4), record.bidSize, 0);
    m_table.SetCellValue(row, at(5), record.askPrice, 2);
    m_table.SetCellValue(row, at(6), record.askSize, 0);
    if (!put)
        m_table.SetCellValue(row, kStrikeColumn, record.strike, 2);
    const float first = columnSet == 0   ? record.bidPrice
                        : columnSet == 1 ? record.measure23
                                         : record.measure59;
    const float second = columnSet == 0   ? record.measure39
                         : columnSet == 1 ? record.measure27
                                          : record.measure31;
    m_table.SetCellValue(row, at(0), first, 2);
    m_table.SetCellValue(row, at(1), second, 2);
}

void CGbqQZReportDlg::LayoutOptionCaptions() {
    CWnd* table = GetDlgItem(kTable);
    CWnd* put = GetDlgItem(kPutCaption);
    CWnd* call = GetDlgItem(kCallCaption);
    CWnd* separator = GetDlgItem(kSeparator);
    // This runs on each WM_SIZE whatever the state of the controls, so a missing one ends it
    // before anything has moved.
    if (table == nullptr || put == nullptr || call == nullptr || separator == nullptr)
        return;
    CRect client, caption;
    GetClientRect(&client);
    call->GetWindowRect(&caption);
    const int w = caption.Width(), h = caption.Height();
    const int columns = m_table.ColumnCount();
    // With fifteen columns half is 7, the strike column, leaving columns 0 to 6 on the left and 8
    // to 14 on the right.
    const int half = columns / 2;
    const int scroll = m_table.GetScrollPos(SB_HORZ);
    int left = 0;
    for (int c = 0; c < half; ++c)
        left += m_table.GetColumnWidth(c);
    int right = 0;
    for (int c = half + 1; c < columns; ++c)
        right += m_table.GetColumnWidth(c);
    // With 50 pixels per column the left half is 350 wide and the puts start at 400. A caption 30
    // wide then stands at 160 for the calls and at 160 + 400 = 560 for the puts, each less the
    // scroll offset.
    const int putStart = left + (columns > 0 ? m_table.GetColumnWidth(half) : 0);
    separator->MoveWindow(0, kSeparatorTop, client.Width(), 2);
    call->MoveWindow((left - w) / 2 - scroll, kCaptionTop, w, h);
    put->MoveWindow((right - w) / 2 + putStart - scroll, kCaptionTop, w, h);
    // max stops a very low window from giving the table a negative height.
    table->MoveWindow(0, h + kTableGap, client.Width(), std::max(0, client.Height() - h - kTableGap));
}

// Switches the lists and captions but leaves the table's rows alone until the next
// FillOptionTable.
void CGbqQZReportDlg::ToggleOptionKind() {
    CString shown;
    GetDlgItemText(kKindButton, shown);
    const bool toStocks = shown == "指数期权";
    m_kind = toStocks ? 1 : 0;
    SetDlgItemText(kKindButton, toStocks ? "股票期权" : "指数期权");
    SetDlgItemText(kRebuildButton, toStocks ? "股票期权报价" : "指数期权报价");
    RefillUnderlyingBox();
}

void CGbqQZReportDlg::AddUnderlying(StockUserInfo* info, WORD marketWord) {
    // The low four bits are ignored, so 0x2301 still counts as an index. Words outside 0x2300 to
    // 0x230F go to the stock list.
    const bool index = (marketWord & 0xFFF0) == kIndexMarket;
    std::vector<StockUserInfo*>& list = index ? m_indexes : m_stocks;
    if (info != nullptr) {
        const bool shownList = (m_kind == 0) == index;
        if (std::find(list.begin(), list.end(), info) == list.end()) {
            list.push_back(info);
            m_underlyings.SetCurSel(AddUnderlyingEntry(info));
        } else if (shownList) {
            for (int i = 0; i < m_underlyings.GetCount(); ++i) {
                if (m_underlyings.GetItemDataPtr(i) == info)
                    m_underlyings.SetCurSel(i);
            }
        } else {
            m_underlyings.SetCurSel(AddUnderlyingEntry(info));
        }
    }
    // A call adds one record at most, so erasing one is enough to hold the limit of twenty.
    if (m_stocks.size() > static_cast<size_t>(kLongestStockList))
        m_stocks.erase(m_stocks.begin());
}

void CGbqQZReportDlg::PickUnderlying() {
    StockLinkParam picked{};
    CDlgSelStock picker(this);
    picker.selectMode = CDlgSelStock::SEL_RETURN_CODE;
    picker.marketWord = kHongKongClass;
    // The picker hands its choice back through this address, so picked has to live until DoModal
    // returns. It starts zeroed so that market 0 can mean no pick.
    picker.linkParam = &picked;
    // OK without a pick leaves the code empty: nothing was chosen.
    if (picker.DoModal() != IDOK || picked.code.market == 0 || GetActiveChildFrame() == nullptr)
        return;
    AddUnderlying(GetStockByCodeInfo(&picked.code, TRUE), picked.code.market);
}

LRESULT CGbqQZReportDlg::OnCodeHandOver(LPARAM lParam) {
    constexpr size_t kCodeOffset = 260;
    CodeInfo code{};
    // lParam is the address of a record with the code 260 bytes in. memcpy reads it without
    // needing that address to be aligned.
    std::memcpy(&code, reinterpret_cast<const BYTE*>(lParam) + kCodeOffset, sizeof code);
    // The top four bits hold the class: 0x2200 and 0x2300 pass, while 0x1101 gives 0x1000 and is
    // refused.
    if ((code.market & 0xF000) != kHongKongClass) {
        MessageBox("请选择港股市场", "提示", MB_OK | MB_ICONWARNING);
        return 0;
    }
    m_code = code;
    AddUnderlying(GetStockUserInfo(&m_code, TRUE), m_code.market);
    m_underlyings.SetFocus();
    return 0;
}

// A key typed into the underlying box opens the keyboard wizard first.
BOOL CGbqQZReportDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && m_underlyings.m_hWnd != nullptr) {
        const HWND focus = ::GetFocus();
        if ((focus == m_underlyings.m_hWnd || ::IsChild(m_underlyings.m_hWnd, focus)) &&
            StartKeyboardWizardOnChar(m_underlyings.m_hWnd, msg) != 0)
            return TRUE;
    }
    return CZovBaseDialog::PreTranslateMessage(msg);
}

// Enter rebuilds the table; the base class is not called, so the dialog stays open.
void CGbqQZReportDlg::OnOK() {
    FillOptionTable(m_columnSets.GetCurSel());
}

void CGbqQZReportDlg::OnCancel() {
    // A modeless dialog is ended by destroying its window. That leads to PostNcDestroy, which may
    // delete this object, so nothing may touch members afterwards.
    DestroyWindow();
}

// The window's last call. The slot is cleared before the object goes, so the owner is not left
// with a dead pointer; with a null slot the object is not deleted here.
void CGbqQZReportDlg::PostNcDestroy() {
    if (m_ownerSlot != nullptr) {
        *m_ownerSlot = nullptr;
        delete this;
    }
}

BOOL CGbqQZReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Month and column set changes have no case here, so a new choice takes effect at the rebuild
    // button or Enter.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kKindButton:
            ToggleOptionKind();
            return TRUE;
        case kPickButton:
            PickUnderlying();
            return TRUE;
        case kRebuildButton:
            FillOptionTable(m_columnSets.GetCurSel());
            return TRUE;
        default:
            break;
        }
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

BOOL CGbqQZReportDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == messages::CompileDragDataMessage() && lParam != 0) {
        const LRESULT result = OnCodeHandOver(lParam);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    if (message == WM_SIZE) {
        // The base class handles the new size first, then the captions and table are fitted to it.
        CZovBaseDialog::OnWndMsg(message, wParam, lParam, pResult);
        LayoutOptionCaptions();
        return TRUE;
    }
    if (message == WM_NOTIFY && wParam == kTable &&
        reinterpret_cast<NMHDR*>(lParam)->code == CGbqListCtrl::kScrolledNotice) {
        // The captions are not part of the table, so its horizontal scrolling has to be carried
        // over to them.
        LayoutOptionCaptions();
        return TRUE;
    }
    if (message == WM_CTLCOLORSTATIC) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id == static_cast<int>(kCallCaption) || id == static_cast<int>(kPutCaption)) {
            ::SetTextColor(reinterpret_cast<HDC>(wParam), kCaptionColour);
            ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // The result is the background brush. The null brush with transparent text leaves the
            // background unpainted behind the blue letters.
            if (pResult)
                *pResult = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
            return TRUE;
        }
    }
    return CZovBaseDialog::OnWndMsg(message, wParam, lParam, pResult);
}
