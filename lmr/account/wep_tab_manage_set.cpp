/*
 * Runs the dialog in which a user picks, orders and edits the tabs of a report tab bar.
 * OnInitDialog fills the style box, the tree and the tab list in that order, since the box may
 * change the current style that the list is read for. Commands and tree notifications then change
 * only the list box and the ItemTemp objects behind its rows. Nothing leaves the dialog before
 * OnOK, which writes the style's section to the user's file or, in list mode, rebuilds m_tabList
 * for the caller.
 */
#include "lmr/account/wep_tab_manage_set.h"

#include "lmr/account/report_tab_code.h"
#include "lmr/account/wep_tab_property_set.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/page_tables.h"
#include "lmr/tables/report_tab_styles.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdlib>

#include <string>

namespace {

// A section of this name in a tab file is not offered in the style box.
constexpr char kNotAStyle[] = "股票风格";
constexpr char kSelfSelect[] = "自选商品";
constexpr char kSystemBlocks[] = "系统板块";
constexpr char kUserBlockGroup[] = "自定义板块";
// A stored caption containing this text is replaced as a whole by the name of the market kind in
// its code.
constexpr char kMarketNamePlaceholder[] = "市场名";
// Marks tree items without a market, such as blocks. TabCodeOfTreeItem tells them from market
// kinds by this value.
constexpr int kNoMarket = -1;

// A market class with the pieces of the codes a style of that class gives its tabs.
struct TabStyleClass {
    const char* name;
    WORD marketClass;
    const char* marketPiece;
    const char* menuPiece;
};
// The order matters: the first name found in a style wins. Market pieces end with ";" and menu
// pieces begin with one, so a name, or nothing, fits between them: "1101;" + "股票" + ";1".
constexpr TabStyleClass kStyleClasses[] = {
    {"股票", 0x1000, "1101;", ";1"}, {"港股", 0x2000, "2300;", ";2"},  {"期货", 0x4000, "4100;", ";4"},
    {"外盘", 0x5000, "5100;", ";8"}, {"外汇", 0x8000, "8100;", ";10"},
};
// Used when no class fits. Its market piece still yields a code, while class 0 tells
// TabCodeOfTreeItem to leave the name out.
constexpr TabStyleClass kNoStyleClass = {"", 0, "1101;", ""};

// The class of the first class name the style's name holds, else the name read as a hexadecimal
// number and cut to its top four bits.
const TabStyleClass& StyleClassOf(const CString& style) {
    // 沪深股票 holds 股票 and 香港股市 holds 港股, so both are settled by name.
    for (const TabStyleClass& entry : kStyleClasses)
        if (style.Find(entry.name) >= 0)
            return entry;
    // A style named "2101" reads as 0x2101 and is cut to 0x2000, the class of 港股. Text that is no
    // number reads as 0, which matches no entry.
    const WORD marketClass = static_cast<WORD>(std::strtoul(style, nullptr, 16) & 0xF000);
    for (const TabStyleClass& entry : kStyleClasses)
        if (entry.marketClass == marketClass)
            return entry;
    return kNoStyleClass;
}

// Root items that stand for a whole class or a kind of list and never become a tab.
BOOL IsGroupingRoot(const CString& caption) {
    return caption == "所有板块" || caption == "板块分类" || IsMarketClassRootName(caption);
}

// The code a tree item gives its tab in a style of that class.
CString TabCodeOfTreeItem(const CString& caption, int market, const TabStyleClass& style) {
    // The fixed captions are tested before the market, so 自选商品 and 系统板块 get the same code as a
    // root or as a child. For a 股票 style 全部 gives "82;8100;1101;股票;1", a block such as 有色金属 gives
    // "82;200;1101;有色金属", and a kind with market word 8100 gives "82;8100;8100;股票". Without a
    // class the name piece is empty but its separators stay: "82;200;1101;;20".
    const CString marketPiece = style.marketPiece;
    const CString namePiece = style.marketClass != 0 ? style.name : "";
    if (caption == "全部")
        return "82;8100;" + marketPiece + namePiece + style.menuPiece;
    if (caption == kSelfSelect)
        return "82;300;;40";
    if (caption == kSystemBlocks)
        return "82;200;" + marketPiece + namePiece + ";20";
    if (market == kNoMarket)
        return "82;200;" + marketPiece + caption;
    return "82;8100;" + FormatTabMarketWord(static_cast<WORD>(market)) + ";" + namePiece;
}

constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// The tab list has no LBS_SORT, so rows keep the order in which they are added and moved, and that
// order is what gets saved. LBS_NOTIFY is needed for the double click that removes a tab.
// TVS_SHOWSELALWAYS keeps the tree's selection visible while the focus is on the add button.
const platform::DialogResource tabManageTemplate(platform::DialogTemplate{
    CWepTabManageSet::kTemplateId,
    "定义常用TAB页",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    330,
    230,
    "宋体",
    9,
    {
        {IDC_STATIC, "Static", "风格:", SS_LEFT | WS_VISIBLE, 8, 10, 24, 10},
        {CWepTabManageSet::kStyleBox, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE,
         34, 8, 110, 120},
        {CWepTabManageSet::kRestore, "Button", "还原", kButtonStyle, 150, 7, 40, 14},
        {CWepTabManageSet::kNewStyle, "Button", "新建", kButtonStyle, 196, 7, 40, 14},
        {CWepTabManageSet::kTree, WC_TREEVIEW, "",
         TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         8, 28, 120, 170},
        {CWepTabManageSet::kAdd, "Button", "添加(&A) ->", kButtonStyle, 134, 40, 58, 14},
        {CWepTabManageSet::kRemove, "Button", "<- 删除(&R)", kButtonStyle, 134, 60, 58, 14},
        {CWepTabManageSet::kRemoveAll, "Button", "<- 全部删除(&S)", kButtonStyle, 134, 80, 58, 14},
        {CWepTabManageSet::kMoveUp, "Button", "上移(&U)", kButtonStyle, 134, 110, 58, 14},
        {CWepTabManageSet::kMoveDown, "Button", "下移(&D)", kButtonStyle, 134, 130, 58, 14},
        {CWepTabManageSet::kProperties, "Button", "TAB属性", kButtonStyle, 134, 160, 58, 14},
        {CWepTabManageSet::kTabList, "ListBox", "",
         LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 198, 28, 124, 170},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 216, 208, 50, 14},
        {IDCANCEL, "Button", "取消", kButtonStyle, 272, 208, 50, 14},
    }});

// The market passes through DWORD so that a negative value fills only 32 bits of the item data: -1
// is stored as 0xFFFFFFFF, and casting back through DWORD to int gives -1 again.
HTREEITEM AddTabTreeItem(CTreeCtrl& tree, const CString& text, HTREEITEM parent, int market = kNoMarket) {
    HTREEITEM item = tree.InsertItem(text, parent);
    tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<DWORD>(market)));
    return item;
}

void AddTabTreeKinds(CTreeCtrl& tree, HTREEITEM parent, WORD marketClass) {
    for (const MarketKindInUse& kind : CollectMarketKindsInUse(marketClass))
        AddTabTreeItem(tree, kind.name, parent, kind.market);
}

// These items keep the default kNoMarket, so their tab codes are built from the block's name.
void AddTabTreeBlocks(CTreeCtrl& tree, HTREEITEM parent) {
    CStringArray blocks;
    GetPublicData()->EnumBlocks(BlockFiles, &blocks, nullptr, CString());
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
        AddTabTreeItem(tree, blocks[i], parent);
}

} // namespace

CWepTabManageSet::CWepTabManageSet(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CWepTabManageSet::~CWepTabManageSet() = default;

// The controls must be subclassed before anything is filled, because the fill methods work through
// m_tree, m_tabs and m_styles. The properties button starts disabled and is enabled once the tab
// list gets the focus.
BOOL CWepTabManageSet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_tree.SubclassDlgItem(kTree, this);
    m_tabs.SubclassDlgItem(kTabList, this);
    m_styles.SubclassDlgItem(kStyleBox, this);
    // List mode has no style, so the box and the two buttons acting on styles are hidden and
    // FillStyleBox is not run.
    if (m_mode == kStyleMode) {
        FillStyleBox();
    } else {
        for (UINT id : {UINT(kStyleBox), UINT(kRestore), UINT(kNewStyle)})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
    }
    FillTree();
    FillTabList();
    if (CWnd* properties = GetDlgItem(kProperties))
        properties->EnableWindow(FALSE);
    return TRUE;
}

// Offers either the user's styles or the system's, never a mix. The user's file is used only if it
// has styles and the current one is among them; otherwise the box is emptied and filled from the
// system's file.
void CWepTabManageSet::FillStyleBox() {
    // Sections such as "1000" are shown under their style name, 沪深股票; FillTabList and SaveStyle
    // turn the name back into the section.
    auto fill = [this](const CString& file) {
        m_styles.ResetContent();
        CStringArray sections;
        ReadIniKeyNames(nullptr, sections, file);
        for (INT_PTR i = 0; i < sections.GetSize(); ++i)
            if (sections[i] != kNotAStyle)
                m_styles.AddString(ReportTabStyleName(sections[i]));
        return m_styles.GetCount();
    };
    const BOOL fromUser = fill(ReportTabUsrIniPath()) > 0;
    if (!fromUser)
        fill(ReportTabIniPath());
    else if (m_styles.FindStringExact(-1, m_currentStyle) < 0)
        fill(ReportTabIniPath());
    // If the current style is in neither list, the first row becomes the current style, so the
    // tabs read next belong to the style shown. With an empty box m_currentStyle stays as it was.
    const int current = m_currentStyle.IsEmpty() ? -1 : m_styles.FindStringExact(-1, m_currentStyle);
    if (current >= 0) {
        m_styles.SetCurSel(current);
    } else if (m_styles.GetCount() > 0) {
        m_styles.SetCurSel(0);
        m_styles.GetLBText(0, m_currentStyle);
    }
}

// Builds the roots from the whole range down to the single market classes. The same caption may
// appear under several roots; the code of a tab depends on caption and market, not on the branch
// it was picked from.
void CWepTabManageSet::FillTree() {
    m_tree.DeleteAllItems();
    HTREEITEM all = AddTabTreeItem(m_tree, "全部", TVI_ROOT);
    AddTabTreeItem(m_tree, kSelfSelect, all);
    AddTabTreeItem(m_tree, kSystemBlocks, all);
    AddTabTreeKinds(m_tree, all, 0);
    AddTabTreeBlocks(m_tree, all);

    HTREEITEM blocks = AddTabTreeItem(m_tree, "所有板块", TVI_ROOT);
    AddTabTreeItem(m_tree, kSelfSelect, blocks);
    AddTabTreeItem(m_tree, kSystemBlocks, blocks);
    AddTabTreeBlocks(m_tree, blocks);

    HTREEITEM groups = AddTabTreeItem(m_tree, kSystemBlocks, TVI_ROOT);
    const CString definitions = GetBlockFolder() + "block.def";
    CStringArray sections;
    // In block.def the sections are the groups and their key names the entries. The user's own
    // group is skipped here.
    ReadIniKeyNames(nullptr, sections, definitions);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        if (sections[i] == kUserBlockGroup)
            continue;
        HTREEITEM group = AddTabTreeItem(m_tree, sections[i], groups);
        CStringArray entries;
        ReadIniKeyNames(sections[i], entries, definitions);
        for (INT_PTR k = 0; k < entries.GetSize(); ++k)
            AddTabTreeItem(m_tree, entries[k], group);
    }

    HTREEITEM own = AddTabTreeItem(m_tree, kSelfSelect, TVI_ROOT);
    CStringArray userBlocks;
    GetPublicData()->EnumBlocks(UserBlocks, &userBlocks, nullptr, CString());
    for (INT_PTR i = 0; i < userBlocks.GetSize(); ++i)
        AddTabTreeItem(m_tree, userBlocks[i], own);

    // A root per market class carries the class word extended with its sign; its markets go below.
    for (int position = 0; position < kMarketClassRootCount; ++position) {
        const int32_t classRoot = MarketClassRootItemData(position);
        AddTabTreeKinds(m_tree, AddTabTreeItem(m_tree, MarketClassRootNames[position], TVI_ROOT, classRoot),
                        MarketClassOfItemData(classRoot));
    }
}

// The list is emptied first, so calling this again replaces unsaved edits. In list mode systemOnly
// has no effect, as the lines come from m_tabList alone.
void CWepTabManageSet::FillTabList(BOOL systemOnly) {
    ClearTabs();
    if (m_mode == kListMode) {
        for (INT_PTR i = 0; i < m_tabList.GetSize(); ++i) {
            // The first "=" separates caption and code. A line without one, or with nothing on
            // either side of it, is skipped.
            const int equals = m_tabList[i].Find('=');
            if (equals > 0 && equals + 1 < m_tabList[i].GetLength())
                AddListedTab(m_tabList[i].Left(equals), m_tabList[i].Mid(equals + 1), 0);
        }
        return;
    }
    const CString section = ReportTabStyleSection(m_currentStyle);
    CString file = ReportTabUsrIniPath();
    CStringArray keys;
    // A section without keys in the user's file counts as no section, and the system's tabs are
    // taken. A name in neither file leaves the list empty, which is how a new style starts.
    if (systemOnly || ReadIniKeyNames(section, keys, file) == 0 || keys.GetSize() == 0) {
        file = ReportTabIniPath();
        keys.RemoveAll();
        ReadIniKeyNames(section, keys, file);
    }
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString code;
        if (GetPublicData()->ReadSetting(section, keys[i], &code, file, CString()) != 0)
            AddListedTab(keys[i], code, 0);
    }
}

void CWepTabManageSet::AddListedTab(const CString& caption, const CString& code, int market) {
    CStringArray pieces;
    // Empty pieces do not count: "82;;8100" has two and is dropped, "82;300;;40" has three and is
    // listed. A dropped tab is also absent from what OnOK writes.
    if (SplitTabCode(code, pieces) < 3)
        return;
    CString shown = caption;
    // With code "82;8100;1201;;" the caption 深圳市场名 becomes 深证A股. If the kind has no name the
    // stored caption stays.
    if (caption.Find(kMarketNamePlaceholder) >= 0)
        if (const CString kindName = TabMarketKindName(pieces[2]); !kindName.IsEmpty())
            shown = kindName;
    AppendTab(shown, code, market);
}

// m_items owns the object and the row holds only a plain pointer to it, so a row and its item have
// to be removed together. After moves the order of m_items no longer follows the rows; look items
// up by pointer, not by index.
int CWepTabManageSet::AppendTab(const CString& caption, const CString& code, int market) {
    auto item = std::make_unique<ItemTemp>();
    item->market = market;
    item->code = code;
    const int row = m_tabs.AddString(caption);
    m_tabs.SetItemDataPtr(row, item.get());
    m_items.push_back(std::move(item));
    return row;
}

CString CWepTabManageSet::TabCode(int row) {
    auto* item =
        row >= 0 && row < m_tabs.GetCount() ? static_cast<ItemTemp*>(m_tabs.GetItemDataPtr(row)) : nullptr;
    return item != nullptr ? item->code : CString();
}

// The rows go first, so none is left pointing at a freed item.
void CWepTabManageSet::ClearTabs() {
    m_tabs.ResetContent();
    m_items.clear();
}

void CWepTabManageSet::AddSelectedTreeItem() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr)
        return;
    const CString caption = m_tree.GetItemText(selected);
    // The test applies to root items only; a block below a root may bear the same caption and
    // still be added.
    if (m_tree.GetParentItem(selected) == nullptr && IsGroupingRoot(caption))
        return;
    for (int row = 0; row < m_tabs.GetCount(); ++row) {
        CString text;
        m_tabs.GetText(row, text);
        // A row whose caption begins with the item's, ignoring case, counts as present and is only
        // selected: 上证 finds 上证指数. The reverse does not match, since a shorter row text differs
        // from the whole caption.
        if (text.Left(caption.GetLength()).CompareNoCase(caption) == 0) {
            m_tabs.SetCurSel(row);
            return;
        }
    }
    const int market = static_cast<int>(static_cast<DWORD>(m_tree.GetItemData(selected)));
    m_tabs.SetCurSel(
        AppendTab(caption, TabCodeOfTreeItem(caption, market, StyleClassOf(m_currentStyle)), market));
}

void CWepTabManageSet::RemoveSelectedTab() {
    const int row = m_tabs.GetCurSel();
    if (row < 0)
        return;
    // The pointer has to be read before the row is deleted; afterwards the same index belongs to
    // the next row.
    auto* item = static_cast<ItemTemp*>(m_tabs.GetItemDataPtr(row));
    m_tabs.DeleteString(row);
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(),
                       [item](const std::unique_ptr<ItemTemp>& owned) { return owned.get() == item; }),
        m_items.end());
    // The selection stays at the same position, or on the new last row: removing row 2 of 3
    // selects row 1, so repeated removal needs no new click.
    if (m_tabs.GetCount() > 0)
        m_tabs.SetCurSel(std::min(row, m_tabs.GetCount() - 1));
}

// The row is deleted and inserted again with its text and item pointer; the item itself stays in
// m_items. Since the deletion comes first, moving row 1 of 3 down inserts at 2, which is then the
// end of the list.
void CWepTabManageSet::MoveSelectedTab(int step) {
    const int row = m_tabs.GetCurSel();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= m_tabs.GetCount())
        return;
    CString text;
    m_tabs.GetText(row, text);
    void* item = m_tabs.GetItemDataPtr(row);
    m_tabs.DeleteString(row);
    m_tabs.InsertString(other, text);
    m_tabs.SetItemDataPtr(other, item);
    m_tabs.SetCurSel(other);
}

bool IsUsableStyleName(const CString& strName) {
    // The name becomes a section of the user's tab file.
    if (strName.IsEmpty())
        return false;
    for (int i = 0; i < strName.GetLength(); ++i) {
        // Bytes above 0x7F, as in Chinese names, are negative where char is signed and would pass
        // for control characters without the cast.
        const auto c = static_cast<unsigned char>(strName[i]);
        if (c < 0x20 || c == 0x7F || c == '[' || c == ']')
            return false;
    }
    return true;
}

void CWepTabManageSet::NewStyle() {
    CString name;
    if (!TabStyleNameAsker || !TabStyleNameAsker(this, name) || !IsUsableStyleName(name))
        return;
    // A name already in the box selects that style and loads its tabs. A new name is only a row in
    // the box until OnOK writes its section.
    int row = m_styles.FindStringExact(-1, name);
    if (row < 0)
        row = m_styles.AddString(name);
    m_styles.SetCurSel(row);
    m_currentStyle = name;
    FillTabList();
}

void CWepTabManageSet::EditTabProperties() {
    const int row = m_tabs.GetCurSel();
    // The button is enabled by the list's focus, which does not require a selected row.
    if (row < 0) {
        ::MessageBox(m_hWnd, "请选择要设置的Tab", "提示", MB_OK);
        return;
    }
    // The property dialog works on copies of caption and code. Only the code is taken back, and
    // only on OK.
    WepTabPropertySet properties(this);
    m_tabs.GetText(row, properties.m_caption);
    properties.m_code = TabCode(row);
    if (properties.DoModal() == IDOK)
        static_cast<ItemTemp*>(m_tabs.GetItemDataPtr(row))->code = properties.m_code;
}

void CWepTabManageSet::SaveStyle() {
    // The section is rewritten in one step, so a failure never leaves it half deleted.
    std::string lines;
    for (int row = 0; row < m_tabs.GetCount(); ++row) {
        CString caption;
        m_tabs.GetText(row, caption);
        // Rows without a code are left out. The '\0' is appended as a char, because a string
        // literal "\0" would add nothing.
        if (const CString code = TabCode(row); !code.IsEmpty())
            lines += std::string(caption) + "=" + std::string(code) + '\0';
    }
    // The block must end with two nulls. With no rows, this one and the string's own terminator
    // make up the pair, and the section is left without keys, which FillTabList reads as a request
    // for the system's tabs.
    lines += '\0';
    ::WritePrivateProfileSection(ReportTabStyleSection(m_currentStyle), lines.data(), ReportTabUsrIniPath());
}

void CWepTabManageSet::OnOK() {
    if (m_mode == kListMode) {
        // The caller's list is replaced only here, so after a cancel it still holds the lines it
        // came with, including those the list box did not show.
        m_tabList.RemoveAll();
        for (int row = 0; row < m_tabs.GetCount(); ++row) {
            CString caption;
            m_tabs.GetText(row, caption);
            CString line;
            line.Format("%s=%s", static_cast<LPCSTR>(caption), static_cast<LPCSTR>(TabCode(row)));
            m_tabList.Add(line);
        }
    } else {
        SaveStyle();
    }
    // Comes last because the rows are read from the list box, which has to exist until everything
    // is stored.
    CZovBaseDialog::OnOK();
}

BOOL CWepTabManageSet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kTabList && code == LBN_DBLCLK) {
        RemoveSelectedTab();
        return TRUE;
    }
    // The button is enabled here and disabled when the tree gets the focus. It does not follow the
    // list losing the focus, since clicking the button itself moves the focus away.
    if (id == kTabList && code == LBN_SETFOCUS) {
        GetDlgItem(kProperties)->EnableWindow(TRUE);
        return TRUE;
    }
    // Choosing another style reloads the list, so edits not yet stored with OK are dropped.
    if (id == kStyleBox && code == CBN_SELCHANGE) {
        if (const int row = m_styles.GetCurSel(); row >= 0) {
            m_styles.GetLBText(row, m_currentStyle);
            FillTabList();
        }
        return TRUE;
    }
    // The button identifiers below react to clicks only. OK and cancel reach the default branch
    // and the base class, which leads to OnOK.
    if (code != BN_CLICKED)
        return CZovBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kAdd:
        AddSelectedTreeItem();
        return TRUE;
    case kRemove:
        RemoveSelectedTab();
        return TRUE;
    case kRemoveAll:
        ClearTabs();
        return TRUE;
    case kMoveUp:
        MoveSelectedTab(-1);
        return TRUE;
    case kMoveDown:
        MoveSelectedTab(1);
        return TRUE;
    // Changes only the list shown; the user's file keeps its tabs until OK.
    case kRestore:
        FillTabList(TRUE);
        return TRUE;
    case kNewStyle:
        NewStyle();
        return TRUE;
    case kProperties:
        EditTabProperties();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

BOOL CWepTabManageSet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTree) {
        if (header->code == NM_DBLCLK) {
            AddSelectedTreeItem();
            return TRUE;
        }
        if (header->code == NM_SETFOCUS)
            GetDlgItem(kProperties)->EnableWindow(FALSE);
    }
    return CZovBaseDialog::OnNotify(wParam, lParam, pResult);
}
