#pragma once
// "定义常用TAB页": the tabs of a report tab bar. The tree on the left offers what can become a tab
// (markets and their kinds, blocks, block groups, the own selection); the list on the right holds
// the chosen tabs in order, each a caption and a tab code. In style mode the tabs of one report style
// are read from and written to the tab files; in list mode a report window's own tab list is edited
// and handed back.
#include "common/controls/zov_base_dialog.h"
#include "lmr/services/service_slot.h"
#include "platform/base/coll_types.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/tree_view.h"

#include <memory>
#include <vector>

// Asks the name of a new style ("输入"); true on OK with the name. The tool dialogs install it;
// without it "新建" does nothing.
inline ServiceSlot<bool(CWnd* owner, CString& name)> TabStyleNameAsker{"TabStyleNameAsker"};

// One listed tab: the market word of the tree item it came from (-1 blocks and the own selection,
// 0 a tab read from a list or file) and its tab code.
struct ItemTemp {
    int market = 0;
    CString code;
};

class CWepTabManageSet : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30863,
        kTree = 10305,
        kTabList = 10366,
        kStyleBox = 10367,
        kAdd = 10009,
        kRemove = 1218,
        kRemoveAll = 1219,
        kMoveUp = 10010,
        kMoveDown = 10011,
        kRestore = 10417,
        kNewStyle = 10418,
        kProperties = 10005,
    };
    static constexpr BYTE kStyleMode = 0;
    static constexpr BYTE kListMode = 1;

    explicit CWepTabManageSet(CWnd* parent);
    ~CWepTabManageSet() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CTreeCtrl& Tree() { return m_tree; }
    CListBox& TabList() { return m_tabs; }
    CComboBox& StyleBox() { return m_styles; }
    // The code of the listed tab at a row; empty for none.
    CString TabCode(int row);

    BYTE m_mode = kStyleMode;
    CStringArray m_tabList;
    CString m_currentStyle;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillStyleBox();
    void FillTree();
    // The tabs of the list, or of the current style from the user's file (the system's when the
    // user's has none), or from the system's only.
    void FillTabList(BOOL systemOnly = FALSE);
    // A tab read from a list or a file: listed when its code has three pieces, a caption holding
    // "市场名" shown as the name of the code's market kind.
    void AddListedTab(const CString& caption, const CString& code, int market);
    // The tab's row.
    int AppendTab(const CString& caption, const CString& code, int market);
    void ClearTabs();
    void AddSelectedTreeItem();
    void RemoveSelectedTab();
    void MoveSelectedTab(int step);
    void NewStyle();
    void EditTabProperties();
    void SaveStyle();

    CTreeCtrl m_tree;
    CListBox m_tabs;
    CComboBox m_styles;
    std::vector<std::unique_ptr<ItemTemp>> m_items;
};

// A name a new style may have: not empty, without "[", "]" or control characters.
bool IsUsableStyleName(const CString& strName);
