#pragma once
// The paragraph properties dialog: margins before, after, left and right, the alignment (a list
// index: 0 default, 1 left, 2 right, 3 centred, 4 justified; -1 before it is set), the first-line
// indent, the letter spacing and the line height, the last typed or taken from its presets.
#include "common/controls/zov_base_dialog.h"

class CHyperParagraphProp : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10278;
    enum : UINT {
        kAlignId = 10042,
        kTextIndentId = 10040,
        kLetterSpacingId = 10041,
        kLineHeightPresetsId = 10043,
        kLineHeightId = 10044,
        kMarginTopId = 10419,
        kMarginBottomId = 10420,
        kMarginLeftId = 10421,
        kMarginRightId = 10422
    };

    CHyperParagraphProp();

    CString m_strMarginTop;
    CString m_strMarginBottom;
    CString m_strMarginLeft;
    CString m_strMarginRight;
    int m_nAlign = -1;
    CString m_strTextIndent;
    CString m_strLetterSpacing;
    CString m_strLineHeight;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
