#pragma once
// "板块组合计算": two blocks, each chosen in the add-to-block dialog, combined by union, difference
// or intersection into a result list; the user prunes the result and adds it to a block chosen the
// same way. The add-to-block dialog names each chosen block back with "Compile Data" 2.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/image_list.h"

class CBlockCalDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CBlockCalDlg)
public:
    enum : UINT {
        kTemplateId = 30843,
        kChooseFirst = 10194,
        kFirstName = 10200,
        kOperation = 10196,
        kSecondName = 10201,
        kChooseSecond = 10195,
        kCompute = 10197,
        kDeleteStocks = 10199,
        kAddToBlock = 10198,
        kResultText = 10202,
        kResultList = 10193,
    };
    enum Operation : BYTE { kUnion = 0, kDifference = 1, kIntersection = 2 };

    explicit CBlockCalDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CListCtrl& ResultList() { return m_result; }

protected:
    afx_msg void OnChooseFirst();
    afx_msg void OnChooseSecond();
    afx_msg void OnCompute();
    afx_msg void OnDeleteStocks();
    afx_msg void OnAddToBlock();
    afx_msg void OnOperationChanged();
    afx_msg LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Which choice the add-to-block dialog answers.
    enum Chooser { kNone = 0, kFirstBlock = 1, kSecondBlock = 2, kTargetBlock = 3 };
    void Choose(Chooser chooser);
    void Enable(UINT id, BOOL enable);
    void ClearResult();

    CListCtrl m_result;
    CComboBox m_operations;
    CImageList m_images;
    BYTE m_operation = kUnion;
    int m_chooser = kNone;
    BOOL m_firstChosen = FALSE;
    BOOL m_secondChosen = FALSE;
};
