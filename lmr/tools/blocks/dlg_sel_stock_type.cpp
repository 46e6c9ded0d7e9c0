/*
 * Fills two linked lists from one fixed table and turns the row the user ends on into a name and a
 * market word. The family list's rows stand in table order, so a row number there is also an index
 * into kFamilyRows. A notice from that list leads to FillFamily, which refills the market list
 * from the family's fixed rows or, for forex, from the registered descriptors. PreTranslateMessage
 * notes the focused control at each mouse press, and OnOK uses that note to decide which list
 * counts.
 */
#include "lmr/tools/blocks/dlg_sel_stock_type.h"

#include "lmr/tools/blocks/market_rows.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/bourse_registry.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <iterator>

namespace {

// Single selection suits OnOK, which reads one marked row. LVS_SHOWSELALWAYS keeps the chosen row
// visible in the list that loses the focus to the other one.
constexpr DWORD kListStyle =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
// The kind set on a list is compared with the low word of its notices' wParam in OnFamilyNotify,
// so the two lists need different values.
constexpr BYTE kFamilyListKind = 4;
constexpr BYTE kMarketListKind = 2;
constexpr int kTypeRowImage = 9;

// The caption given here is replaced with 选择板块 in OnInitDialog.
const platform::DialogResource selStockTypeTemplate(TerminalDialogTable(
    CDlgSelStockType::kTemplateId, "选择合约", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 170,
    {
        {CDlgSelStockType::kFamilyList, "SysListView32", "", kListStyle, 4, 4, 70, 140},
        {CDlgSelStockType::kMarketList, "SysListView32", "", kListStyle, 78, 4, 168, 140},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 150, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 196, 150, 50, 14},
    }));

// These are candidates, not a promise of rows: with the markets set up for the test, 大商所 is the
// one row of the five that it expects to see.
constexpr FixedMarketRow kDomesticFutures[] = {
    {"大商所", 0x4110}, {"上期所", 0x4210}, {"郑商所", 0x4310}, {"中金所", 0x4510}, {"上海能源", 0x4400},
};
constexpr FixedMarketRow kForeignFutures[] = {
    {"伦敦LME", 0x5210},   {"芝加哥CBOT", 0x5300}, {"纽约NYMEX", 0x5400},  {"纽约COMEX", 0x5500},
    {"纽约NYBOT", 0x5810}, {"伦敦ICE", 0x5700},    {"香港HKEx", 0x5D80},   {"东京TOCOM", 0x5DD0},
    {"新加坡SGX", 0x5E10}, {"国际债券", 0x5310},   {"芝加哥CBOE", 0x5350}, {"芝加哥CME", 0x5360},
    {"欧洲EUREX", 0x53A0}, {"全球原油", 0x53B0},   {"全球EFT", 0x53D0},    {"国债期货", 0x53E0},
};
// Some rows carry a third value. The test expects 0x5601 for 工商银行 and 0x5650 for 金店报价, their third
// values, while 伦敦LME, which has just 0x5210, comes out as 0x5211.
constexpr FixedMarketRow kGold[] = {
    {"上海金", 0x5900},           {"国际金", 0x5C00},           {"工商银行", 0x5600, 0x5601},
    {"建设银行", 0x5610, 0x5610}, {"农业银行", 0x5620, 0x5620}, {"中国银行", 0x5640, 0x5640},
    {"金店报价", 0x5650, 0x5650},
};
constexpr FixedMarketRow kWorldIndexes[] = {{"全球指数", 0x5110}};

struct Family {
    const char* text;
    // The word OK gives when the family list decides.
    WORD ownWord;
    // The markets the family lists; none for forex, whose markets come from the registered descriptors.
    std::span<const FixedMarketRow> markets;
};
// The order is binding: OnOK uses the family row's number as the index, so row 1, 国内期货, gives
// 0x4510. The texts must differ from one another because OnFamilyNotify finds the family by its
// text. An empty market span sends FillFamily to the registered forex markets.
constexpr Family kFamilyRows[CDlgSelStockType::kFamilies] = {
    {"外汇市场", 0x8100, {}},
    {"国内期货", 0x4510, kDomesticFutures},
    {"外盘期货", 0x5210, kForeignFutures},
    {"黄金市场", 0x5900, kGold},
    {"全球指数", 0x5110, kWorldIndexes},
};

// The first kind's name of a descriptor, without its leading blanks.
CString FirstKindName(const CUOBourseInfo* bourse) {
    const char* name = bourse->kinds[0].name;
    // strnlen stops at the end of the array, so a name that fills it without a terminating zero is
    // not read past its end.
    CString text(name, static_cast<int>(strnlen(name, sizeof bourse->kinds[0].name)));
    text.TrimLeft();
    return text;
}

// Every forex market whose first kind is named and lists instruments.
void AppendForexRows(CListCtrl& list) {
    CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
    CollectBourses(0x8000, bourses, CollectByClass);
    for (int i = 0; i < bourses.GetSize(); ++i) {
        const CUOBourseInfo* bourse = bourses[i];
        // A null entry yields an empty name, and the test below then skips it before it can look
        // at the kind's count.
        const CString name = bourse != nullptr ? FirstKindName(bourse) : CString();
        if (name.IsEmpty() || bourse->kinds[0].stockCount < 1)
            continue;
        const int row = list.InsertItem(list.GetItemCount(), name, kTypeRowImage);
        // OnOK takes the market word from the item data, so a row without it would return zero.
        list.SetItemData(row, bourse->kinds[0].market);
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgSelStockType, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgSelStockType, CZovBaseDialog)
ON_MESSAGE(kZovListNotify, &CDlgSelStockType::OnFamilyNotify)
END_MESSAGE_MAP()

CDlgSelStockType::CDlgSelStockType(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgSelStockType::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMarketList, m_markets);
    DDX_Control(pDX, kFamilyList, m_families);
}

BOOL CDlgSelStockType::OnInitDialog() {
    // The base call comes first: it runs the data exchange that attaches both list members to
    // their controls, and the calls below need them attached.
    CZovBaseDialog::OnInitDialog();
    m_markets.SetListKind(kMarketListKind);
    m_families.SetListKind(kFamilyListKind);
    CRect rect;
    m_markets.GetClientRect(&rect);
    m_markets.InsertColumn(0, "", LVCFMT_LEFT, rect.Width());
    m_families.GetClientRect(&rect);
    m_families.InsertColumn(0, "", LVCFMT_LEFT, rect.Width());
    for (const Family& family : kFamilyRows)
        m_families.InsertItem(m_families.GetItemCount(), family.text, kTypeRowImage);
    SetWindowText("选择板块");
    // The first family is listed directly, to agree with the mark set on row 0 below. OK pressed
    // at once therefore returns 外汇市场 and 0x8100.
    FillFamily(0);
    m_families.SetFocus();
    m_families.SetSelectionMark(0);
    // FALSE tells the dialog manager to leave the focus where it was just put.
    return FALSE;
}

void CDlgSelStockType::FillFamily(int family) {
    // Emptied before the range check, so a number outside the table leaves an empty list rather
    // than the previous family's rows.
    m_markets.DeleteAllItems();
    if (family < 0 || family >= kFamilies)
        return;
    const std::span<const FixedMarketRow> markets = kFamilyRows[family].markets;
    if (markets.empty())
        AppendForexRows(m_markets);
    else
        AppendMarketRows(m_markets, markets, kTypeRowImage);
}

LRESULT CDlgSelStockType::OnFamilyNotify(WPARAM wParam, LPARAM lParam) {
    // Only the family list's notices carry a row text; the market list's carry its row's word.
    const bool carriesText = (wParam & 0xFFFF) == kFamilyListKind || wParam == kZovListDoubleClick;
    // This has to come before the cast: in a notice without a text, lParam is a number, and
    // reading it as a CString would follow an invalid address.
    if (lParam == 0 || !carriesText)
        return 0;
    const CString& text = *reinterpret_cast<const CString*>(lParam);
    // A text that names no family changes nothing, and the market list keeps its rows.
    for (int i = 0; i < kFamilies; ++i)
        if (text == kFamilyRows[i].text)
            FillFamily(i);
    return 0;
}

BOOL CDlgSelStockType::PreTranslateMessage(MSG* pMsg) {
    // A double click counts as a press: OK goes by the list the user was in when pressing it.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    // The press has not been dispatched yet, so the focus is still where the user was before it.
    // On the press of OK that is the list last used, and not the button. With no focused window
    // the earlier id stays.
    if (pMsg->message == WM_LBUTTONDOWN)
        if (CWnd* focus = CWnd::GetFocus())
            m_focusIdAtPress = focus->GetDlgCtrlID();
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgSelStockType::OnOK() {
    if (m_focusIdAtPress == kMarketList) {
        // With no marked market row both results stay as they were, which in a new dialog means an
        // empty name and 0.
        if (const int mark = m_markets.GetSelectionMark(); mark >= 0) {
            typeName = m_markets.GetItemText(mark, 0);
            // The row's own word is returned here, not the family's: 伦敦LME gives 0x5211 where its
            // family 外盘期货 would give 0x5210.
            typeMarket = static_cast<int>(m_markets.GetItemData(mark));
        }
    } else {
        const int mark = m_families.GetSelectionMark();
        typeName = mark >= 0 ? m_families.GetItemText(mark, 0) : CString();
        if (mark >= 0 && mark < kFamilies)
            typeMarket = kFamilyRows[mark].ownWord;
    }
    m_families.SetFocus();
    CZovBaseDialog::OnOK();
}
