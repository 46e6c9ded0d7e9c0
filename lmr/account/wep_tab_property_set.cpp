#include "lmr/account/wep_tab_property_set.h"

#include "lmr/account/report_tab_code.h"

#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdlib>

namespace {

struct TabPropertyEntry {
    int value;
    const char* text;
};

constexpr int kSelfSelectKind = 300;
constexpr int kBlockKind = 200;

constexpr TabPropertyEntry kPageKinds[] = {
    {kSelfSelectKind, "自选股"}, {8100, "分类股"}, {kBlockKind, "板块股"}};
// The menu values are decimal numbers in the code.
constexpr TabPropertyEntry kMenus[] = {{8, "外盘"},    {2, "港股"},     {200, "市场一级"},   {10, "外汇"},
                                       {4, "期货"},    {1, "沪深股票"}, {100, "自定义菜单"}, {80, "排名"},
                                       {40, "自选股"}, {20, "板块"}};
constexpr int kSelfSelectMenu = 40;
constexpr int kBlockMenu = 20;

constexpr DWORD kListStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;

const platform::DialogResource tabPropertyTemplate(platform::DialogTemplate{
    WepTabPropertySet::kTemplateId,
    "设置Tab属性",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    200,
    100,
    "宋体",
    9,
    {
        {IDC_STATIC, "Static", "页面标志:", kLabelStyle, 8, 10, 50, 10},
        {WepTabPropertySet::kPageKindList, "ComboBox", "", kListStyle, 60, 8, 130, 100},
        {IDC_STATIC, "Static", "市场类别:", kLabelStyle, 8, 30, 50, 10},
        {WepTabPropertySet::kMarketList, "ComboBox", "", kListStyle, 60, 28, 130, 160},
        {IDC_STATIC, "Static", "弹出菜单:", kLabelStyle, 8, 50, 50, 10},
        {WepTabPropertySet::kMenuList, "ComboBox", "", kListStyle, 60, 48, 130, 120},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 84, 76, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 140, 76, 50, 14},
    }});

int AddTabPropertyEntry(CComboBox& list, const CString& text, int value) {
    const int row = list.AddString(text);
    list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<DWORD>(value)));
    return row;
}

// The entry whose text is the name, else the first.
void SelectTabPropertyByText(CComboBox& list, const CString& name) {
    const int found = name.IsEmpty() ? -1 : list.FindStringExact(-1, name);
    list.SetCurSel(found >= 0 ? found : 0);
}

int TabPropertyValue(const CComboBox& list, int row) {
    return static_cast<int>(static_cast<DWORD>(list.GetItemData(row)));
}

} // namespace

BEGIN_MESSAGE_MAP(WepTabPropertySet, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, WepTabPropertySet::kPageKindList, &WepTabPropertySet::OnPageKindChange)
END_MESSAGE_MAP()

WepTabPropertySet::WepTabPropertySet(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL WepTabPropertySet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_pageKinds.SubclassDlgItem(kPageKindList, this);
    m_markets.SubclassDlgItem(kMarketList, this);
    m_menus.SubclassDlgItem(kMenuList, this);
    ReadCode();
    FillMarketList();
    int selected = 0;
    for (const TabPropertyEntry& kind : kPageKinds) {
        const int row = AddTabPropertyEntry(m_pageKinds, kind.text, kind.value);
        if (kind.value == m_pageKind)
            selected = row;
    }
    m_pageKinds.SetCurSel(selected);
    FillMenuList(m_pageKind);
    SetWindowText(m_caption + "属性设置");
    return TRUE;
}

void WepTabPropertySet::ReadCode() {
    CStringArray pieces;
    if (SplitTabCode(m_code, pieces) < 3)
        return;
    m_pageKind = std::atoi(pieces[1]);
    m_marketName = TabMarketKindName(pieces[2]);
    if (pieces.GetSize() < 5)
        return;
    const int menu = std::atoi(pieces[4]);
    for (const TabPropertyEntry& entry : kMenus)
        if (entry.value == menu)
            m_menuName = entry.text;
}

void WepTabPropertySet::FillMarketList() {
    for (const MarketKindInUse& kind : CollectMarketKindsInUse()) {
        BOOL listed = FALSE;
        for (int row = 0; row < m_markets.GetCount() && !listed; ++row) {
            CString text;
            m_markets.GetLBText(row, text);
            listed = text.Left(kind.name.GetLength()).CompareNoCase(kind.name) == 0;
        }
        if (!listed)
            AddTabPropertyEntry(m_markets, kind.name, kind.market);
    }
    SelectTabPropertyByText(m_markets, m_marketName);
}

void WepTabPropertySet::FillMenuList(int pageKind) {
    m_menus.ResetContent();
    AddTabPropertyEntry(m_menus, CString(), 0);
    for (const TabPropertyEntry& entry : kMenus) {
        const BOOL own = entry.value == kSelfSelectMenu || entry.value == kBlockMenu;
        const BOOL listed = pageKind == kBlockKind        ? entry.value == kBlockMenu
                            : pageKind == kSelfSelectKind ? entry.value == kSelfSelectMenu
                                                          : !own;
        if (listed)
            AddTabPropertyEntry(m_menus, entry.text, entry.value);
    }
    SelectTabPropertyByText(m_menus, m_menuName);
}

void WepTabPropertySet::OnPageKindChange() {
    const int row = m_pageKinds.GetCurSel();
    if (row >= 0)
        FillMenuList(TabPropertyValue(m_pageKinds, row));
}

void WepTabPropertySet::OnOK() {
    const int market = m_markets.GetCurSel();
    const int kind = m_pageKinds.GetCurSel();
    if (market < 0 || kind < 0)
        return;
    CString code;
    code.Format("82;%d;", TabPropertyValue(m_pageKinds, kind));
    code +=
        FormatTabMarketWord(static_cast<WORD>(TabPropertyValue(m_markets, market))) + ";" + m_caption + ";";
    if (const int menu = m_menus.GetCurSel(); menu > 0) {
        CString piece;
        piece.Format("%d;", TabPropertyValue(m_menus, menu));
        code += piece;
    }
    m_code = code;
    CZovBaseDialog::OnOK();
}
