/*
 * Fills one list box with instruments found by market or by search, and a second with the
 * instruments of a block, and moves entries between them. Choosing a market class refills the
 * exchange combo, and the chosen exchange refills the found list; a typed search replaces that
 * list with matches from the markets collected at construction. Both lists carry record pointers
 * as item data, so an entry's text and record have to travel together through each move. Control
 * notifications arrive in OnCommand, which hands them to these steps.
 */
#include "lmr/tools/blocks/wep_block_ppage_t.h"

#include "lmr/tools/blocks/market_rows.h"

#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/block_file.h"
#include "common/config/pinyin_initials.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

struct MarketChoice {
    const char* text;
    WORD market;
};

// The market classes, whose exchanges or groups are by position those the pickers name in full.
constexpr MarketChoice kMarketClasses[] = {
    {"外汇市场", 0x8000}, {"国内期货", 0x4000}, {"外盘期货", 0x5000},
    {"黄金市场", 0x5000}, {"全球指数", 0x5000},
};
// A class added without its exchange table, or the reverse, stops the build. The order is not
// checked: the combo position of a class is the index into kFullNameExchanges, so both have to be
// reordered together.
static_assert(std::size(kMarketClasses) == std::extent_v<decltype(kFullNameExchanges)>);
// The bank whose quotes are listed under the market word of its first kind, 0x5601.
constexpr WORD kFirstBankMarket = 0x5600;
constexpr WORD kFirstBankKindMarket = 0x5601;

// Matched by exact text in IsSystemBlock.
const char* const kProtectedBlocks[] = {"悬浮看盘板块", "综合板块"};

constexpr DWORD kContractButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kContractComboStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// LBS_NOTIFY is what makes the double-clicks reach OnCommand. Without LBS_SORT, AddString appends,
// and so the chosen list keeps the block's order.
constexpr DWORD kContractListStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

// WS_CHILD with DS_CONTROL lets the page sit inside the wizard and its controls join the wizard's
// Tab order.
const platform::DialogResource contractPageTemplate(TerminalDialogTable(
    WEPBlockPPageT::kTemplateId, "", WS_CHILD | DS_CONTROL, 300, 170,
    {
        {IDC_STATIC, "Static", "市场", SS_LEFT | WS_VISIBLE, 0, 2, 20, 10},
        {WEPBlockPPageT::kMarketClass, "ComboBox", "", kContractComboStyle, 22, 0, 70, 120},
        {IDC_STATIC, "Static", "分类", SS_LEFT | WS_VISIBLE, 98, 2, 20, 10},
        {WEPBlockPPageT::kExchange, "ComboBox", "", kContractComboStyle, 120, 0, 90, 160},
        {WEPBlockPPageT::kSearchKind, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 216, 0, 40, 60},
        {IDC_STATIC, "Static", "代码或者名称", SS_LEFT | WS_VISIBLE, 0, 18, 50, 10},
        {WEPBlockPPageT::kSearchEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 52,
         16, 90, 13},
        {WEPBlockPPageT::kSearch, "Button", "查找", kContractButtonStyle, 146, 15, 40, 14},
        {IDC_STATIC, "Static", "查找数据", SS_LEFT | WS_VISIBLE, 0, 34, 60, 10},
        {WEPBlockPPageT::kFoundList, "ListBox", "", kContractListStyle, 0, 46, 116, 124},
        {WEPBlockPPageT::kAdd, "Button", "添加(&A) ->", kContractButtonStyle, 122, 50, 60, 14},
        {WEPBlockPPageT::kAddAll, "Button", "全部添加(&B)->", kContractButtonStyle, 122, 68, 60, 14},
        {WEPBlockPPageT::kRemove, "Button", "<- 删除(&D)", kContractButtonStyle, 122, 86, 60, 14},
        {WEPBlockPPageT::kRemoveAll, "Button", "<- 全部删除(&R)", kContractButtonStyle, 122, 104, 60, 14},
        {WEPBlockPPageT::kMoveUp, "Button", "上移(&U)", kContractButtonStyle, 122, 130, 60, 14},
        {WEPBlockPPageT::kMoveDown, "Button", "下移(&D)", kContractButtonStyle, 122, 148, 60, 14},
        {IDC_STATIC, "Static", "选择数据", SS_LEFT | WS_VISIBLE, 188, 34, 60, 10},
        {WEPBlockPPageT::kChosenList, "ListBox", "", kContractListStyle, 188, 46, 112, 124},
    }));

int AddContractChoice(CComboBox& box, const CString& text, WORD market) {
    const int row = box.AddString(text);
    box.SetItemData(row, market);
    return row;
}

} // namespace

WEPBlockPPageT::WEPBlockPPageT() : m_searchMarkets(CollectSearchMarkets()) {}

// The block name has to be set before the page is created, because the system-block check here
// runs during creation. The fills go from class to exchange to found list, each reading the
// selection the one before it made.
BOOL WEPBlockPPageT::OnInitDialog() {
    CDialog::OnInitDialog();
    m_classes.SubclassDlgItem(kMarketClass, this);
    m_exchanges.SubclassDlgItem(kExchange, this);
    m_searchKind.SubclassDlgItem(kSearchKind, this);
    m_found.SubclassDlgItem(kFoundList, this);
    m_chosen.SubclassDlgItem(kChosenList, this);
    for (const MarketChoice& choice : kMarketClasses)
        AddContractChoice(m_classes, choice.text, choice.market);
    m_classes.SetCurSel(0);
    // Called directly, since SetCurSel sends no CBN_SELCHANGE.
    FillRorovoziCombo();
    AddContractChoice(m_searchKind, "代码", 0);
    AddContractChoice(m_searchKind, "名称", 1);
    FillFoundList();
    if (IsSystemBlock())
        if (CWnd* removeAll = GetDlgItem(kRemoveAll))
            removeAll->EnableWindow(FALSE);
    return TRUE;
}

BOOL WEPBlockPPageT::IsSystemBlock() const {
    for (const char* name : kProtectedBlocks)
        if (m_blockName == name)
            return TRUE;
    return FALSE;
}

// Lists the exchanges of the selected class that have a descriptor, so the rows depend on which
// markets are registered at the time of the fill. With no class selected the combo stays empty.
void WEPBlockPPageT::FillRorovoziCombo() {
    m_exchanges.ResetContent();
    const int position = m_classes.GetCurSel();
    if (position < 0 || position >= static_cast<int>(std::size(kFullNameExchanges)))
        return;
    for (const FixedMarketRow& choice : kFullNameExchanges[position]) {
        CUOBourseInfo* bourse = FindBourseInfo(choice.lookup);
        if (bourse == nullptr)
            continue;
        // The word is written into the descriptor before the row reads it, so the lookup 0x5600
        // yields a row carrying 0x5601.
        if (choice.lookup == kFirstBankMarket)
            bourse->kinds[0].market = kFirstBankKindMarket;
        AddContractChoice(m_exchanges, choice.text, bourse->kinds[0].market);
    }
    m_exchanges.SetCurSel(0);
}

// A non-zero market word lists that market alone. A zero word on the selected row lists the
// markets of the rows from 1 on; an empty combo has no selection, and the loop then adds nothing.
void WEPBlockPPageT::FillFoundList() {
    m_found.ResetContent();
    const int row = m_exchanges.GetCurSel();
    const WORD market = row >= 0 ? static_cast<WORD>(m_exchanges.GetItemData(row)) : 0;
    if (market != 0) {
        AddMarketInstruments(market);
        return;
    }
    for (int i = 1; i < m_exchanges.GetCount(); ++i)
        AddMarketInstruments(static_cast<WORD>(m_exchanges.GetItemData(i)));
}

// Adds to what the list already holds, so callers clear it first. The list borrows the record and
// does not free it.
void WEPBlockPPageT::AddMarketInstruments(WORD market, BOOL withGroups) {
    for (StockUserInfo* stock : ActiveFrameMarketStocks(market, withGroups))
        if (stock != nullptr)
            m_found.SetItemDataPtr(m_found.AddString(EntryText(stock)), stock);
}

// Looks through the markets collected at construction, whatever class and exchange are selected.
// Empty text leaves the list as it is, while text without a match empties it. Matching is
// case-sensitive: for a name with the initials OYMY, "OY" matches, but "MY" and "oy" do not match
// by initials.
void WEPBlockPPageT::SearchInstruments() {
    CString text;
    GetDlgItemText(kSearchEdit, text);
    if (text.IsEmpty())
        return;
    m_found.ResetContent();
    for (WORD market : m_searchMarkets)
        for (StockUserInfo* stock : ActiveFrameMarketStocks(market, FALSE)) {
            if (stock == nullptr)
                continue;
            // The length is bounded by the field, which covers a code that fills it with no
            // terminating zero.
            const CString code(stock->code.code,
                               static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
            const CString name(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
            // Containing covers beginning with; the initials are matched from their start only.
            if (code.Find(text) >= 0 || name.Find(text) >= 0 ||
                GetPinyinInitials(name).Left(text.GetLength()) == text)
                m_found.SetItemDataPtr(m_found.AddString(EntryText(stock)), stock);
        }
}

// Clears before testing the name, so an empty name leaves an empty list rather than the previous
// block's entries. Null records and repeated instruments are dropped.
void WEPBlockPPageT::LoadBlockStocks(const CString& name) {
    m_chosen.ResetContent();
    if (name.IsEmpty())
        return;
    StockInfoArray stocks;
    GetPublicData()->ReadBlockCodes(name, stocks);
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        if (stocks[i] != nullptr)
            AppendUnlessPresent(m_chosen, EntryText(stocks[i]), stocks[i]);
}

// This text is also the key by which the lists recognise an instrument, so a change of its form
// changes what counts as a duplicate.
CString WEPBlockPPageT::EntryText(const StockUserInfo* stock) {
    CString text(stock->code.code, static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
    const CString name(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    if (!name.IsEmpty())
        text += " " + name;
    return text;
}

// Compares the start of each entry without regard to case. "EURUSD" therefore finds "EURUSD 欧元美元",
// but the longer text does not find an entry holding the bare code. Empty text matches the first
// row.
int WEPBlockPPageT::FindPresent(CListBox& list, const CString& text) {
    for (int row = 0; row < list.GetCount(); ++row) {
        CString entry;
        list.GetText(row, entry);
        if (entry.Left(text.GetLength()).CompareNoCase(text) == 0)
            return row;
    }
    return -1;
}

// When the text is found, the existing entry keeps its own record and the one passed in is not
// stored.
int WEPBlockPPageT::AppendUnlessPresent(CListBox& list, const CString& text, void* record) {
    const int present = FindPresent(list, text);
    if (present >= 0)
        return present;
    const int row = list.AddString(text);
    list.SetItemDataPtr(row, record);
    return row;
}

void WEPBlockPPageT::MoveAllEntries(CListBox& from, CListBox& to) {
    for (int row = 0; row < from.GetCount(); ++row) {
        CString text;
        from.GetText(row, text);
        AppendUnlessPresent(to, text, from.GetItemDataPtr(row));
    }
    // Cleared after the loop, not row by row, so the row numbers stay valid while copying. Entries
    // the other list already had disappear here too.
    from.ResetContent();
    to.SetCurSel(0);
}

void WEPBlockPPageT::Tell(LPCSTR text) {
    ::MessageBox(m_hWnd, text, "提示", MB_OK);
}

// Moves the selected found entry to the chosen list. An instrument already chosen still leaves the
// found list, and its existing entry is selected.
void WEPBlockPPageT::AddSelected() {
    const int row = m_found.GetCurSel();
    if (row < 0)
        return;
    // Text and record are read first, because DeleteString discards both.
    CString text;
    m_found.GetText(row, text);
    void* record = m_found.GetItemDataPtr(row);
    m_found.DeleteString(row);
    // Selects the entry that took the deleted one's place, or the new last one: deleting row 2 of
    // 3 leaves two rows, and min(2, 1) selects row 1. Repeated adds can so walk down the list.
    if (m_found.GetCount() > 0)
        m_found.SetCurSel(std::min(row, m_found.GetCount() - 1));
    m_chosen.SetCurSel(AppendUnlessPresent(m_chosen, text, record));
}

void WEPBlockPPageT::AddAll() {
    MoveAllEntries(m_found, m_chosen);
}

void WEPBlockPPageT::RemoveSelected() {
    const int row = m_chosen.GetCurSel();
    if (row < 0)
        return;
    if (row == 0 && IsSystemBlock()) {
        Tell("系统板块主力商品不能删除");
        return;
    }
    CString text;
    m_chosen.GetText(row, text);
    // Goes to the end of the found list unless the instrument is shown there already.
    AppendUnlessPresent(m_found, text, m_chosen.GetItemDataPtr(row));
    m_chosen.DeleteString(row);
    if (m_chosen.GetCount() > 0)
        m_chosen.SetCurSel(std::min(row, m_chosen.GetCount() - 1));
}

// Makes no system-block check itself; OnInitDialog disables the button for such a block.
void WEPBlockPPageT::RemoveAll() {
    MoveAllEntries(m_chosen, m_found);
}

// Swaps the selected entry with its neighbour and keeps it selected. At either end of the list, or
// with nothing selected, nothing happens.
void WEPBlockPPageT::MoveSelected(int step) {
    const int row = m_chosen.GetCurSel();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= m_chosen.GetCount())
        return;
    // The smaller of the two rows is 0 both when the first entry moves down and when the second
    // moves up, so one test covers both ways of displacing it.
    if (IsSystemBlock() && std::min(row, other) == 0) {
        Tell("系统板块主力商品不能移动位置");
        return;
    }
    // Both texts and records are saved before either row is replaced. With A, B and row 1 moving
    // up, row 1 becomes A, giving A, A, and then row 0 becomes B, giving B, A. Each delete is
    // followed by an insert at the same index, so the other rows do not shift.
    CString text, otherText;
    m_chosen.GetText(row, text);
    m_chosen.GetText(other, otherText);
    void* record = m_chosen.GetItemDataPtr(row);
    void* otherRecord = m_chosen.GetItemDataPtr(other);
    m_chosen.DeleteString(row);
    m_chosen.InsertString(row, otherText);
    m_chosen.SetItemDataPtr(row, otherRecord);
    m_chosen.DeleteString(other);
    m_chosen.InsertString(other, text);
    m_chosen.SetItemDataPtr(other, record);
    m_chosen.SetCurSel(other);
}

// Handled notifications return TRUE; everything else goes on to the base class.
BOOL WEPBlockPPageT::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kMarketClass) {
        FillRorovoziCombo();
        FillFoundList();
    } else if (code == CBN_SELCHANGE && id == kExchange) {
        FillFoundList();
    } else if (code == EN_CHANGE && id == kSearchEdit) {
        // Runs on each change of the text, so results follow the typing and the button repeats the
        // same search.
        SearchInstruments();
    } else if (code == LBN_DBLCLK && id == kFoundList) {
        AddSelected();
    } else if (code == LBN_DBLCLK && id == kChosenList) {
        RemoveSelected();
    } else if (code == BN_CLICKED) {
        switch (id) {
        case kSearch:
            SearchInstruments();
            break;
        case kAdd:
            AddSelected();
            break;
        case kAddAll:
            AddAll();
            break;
        case kRemove:
            RemoveSelected();
            break;
        case kRemoveAll:
            RemoveAll();
            break;
        case kMoveUp:
            MoveSelected(-1);
            break;
        case kMoveDown:
            MoveSelected(1);
            break;
        default:
            return CDialog::OnCommand(wParam, lParam);
        }
    } else {
        return CDialog::OnCommand(wParam, lParam);
    }
    return TRUE;
}
