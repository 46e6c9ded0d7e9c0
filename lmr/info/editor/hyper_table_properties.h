#pragma once
// The table properties dialog: the attributes of a table to insert (with its rows and columns) or of
// the table at the caret.
#include "common/controls/zov_base_dialog.h"

class CHyperTableProperties : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30871;
    enum : UINT {
        kBorderId = 1002,
        kBorderColorId = 1003,
        kCellPaddingId = 1004,
        kCellSpacingId = 1005,
        kBackgroundId = 1006,
        kHeightId = 1007,
        kRowsId = 1008,
        kColumnsId = 1009,
        kWidthId = 1012,
        kRulesId = 1389
    };

    explicit CHyperTableProperties(CWnd* owner);

    CString m_strBorder;
    CString m_strBorderColor;
    CString m_strBackground;
    CString m_strCellPadding;
    CString m_strCellSpacing;
    CString m_strWidth;
    CString m_strHeight;
    int m_nRules = -1;
    BOOL m_bInsertMode = FALSE;
    CString m_strRows = "4";
    CString m_strColumns = "4";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
