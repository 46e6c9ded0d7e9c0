#pragma once
// "板块类型选择": which blocks a block report covers, all of them ("全部板块股") or the blocks of one
// category, a section of the block definitions. The caller reads the chosen text after OK.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"

class CBlockSubTypeSelect : public CZovBaseDialog {
    DECLARE_DYNAMIC(CBlockSubTypeSelect)
public:
    enum : UINT { kTemplateId = 10103, kList = 10158 };
    static constexpr const char* kAllBlocks = "全部板块股";

    // Without a caption the dialog shows "板块类型选择".
    CBlockSubTypeSelect(CWnd* owner, LPCSTR caption);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CZovListCtrlBase& List() { return m_list; }
    // "全部板块股" or a category; empty until OK took a row.
    CString m_result;

protected:
    afx_msg LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CZovListCtrlBase m_list;
    CString m_caption;
};
