#pragma once
// "板块管理": the user blocks' tabs of the report windows, one row per line of the "自选" section of
// "ReportTab.ini" with its kind. The user moves a tab up or down, gives its block a new name or
// deletes the block; every change is written at once, and OK and Cancel only close the dialog.
#include "lmr/tools/blocks/block_name_rules.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/gdi/gdi_classes.h"

#include <vector>

class CDlgManagerBlockSet : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgManagerBlockSet)
public:
    enum : UINT {
        kTemplateId = 10373,
        kTabList = 10537,
        kRenameBlock = 10538,
        kDeleteBlock = 10193,
        kMoveUp = 10194,
        kMoveDown = 10195,
    };

    explicit CDlgManagerBlockSet(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CZovListCtrlBase& TabList() { return m_list; }

protected:
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnRenameBlock();
    afx_msg void OnDeleteBlock();
    DECLARE_MESSAGE_MAP()

private:
    void LoadTabs();
    void InsertRow(int row, const CString& name);
    // Moves the selected tab by one place (-1 up, 1 down), when it has a place there.
    void MoveSelected(int step);
    int SelectedRow() const;
    // The selected row when its block may be changed so; -1 when none is selected or (after telling
    // the user why) it may not.
    int ChangeableSelectedRow(BlockChange change);
    // The tab keys taken out of the file, and the tab lines written in order.
    void RemoveTabKeys();
    void WriteTabLines();

    CZovListCtrlBase m_list;
    // "name=value" of each tab, in tab order, parallel to the rows.
    std::vector<CString> m_lines;
    CFont m_font;
};
