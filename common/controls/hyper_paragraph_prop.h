#pragma once
// The paragraph properties dialog: margins before, after, left and right, the alignment (a list
// index: 0 default, 1 left, 2 right, 3 centred, 4 justified; -1 before it is set), the first-line
// indent, the letter spacing and the line height. The line height is typed in its edit or taken
// from the small list beside it, which drops down as wide as the edit and leaves its pick in it.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"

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

    explicit CHyperParagraphProp(CWnd* pParent = nullptr);

    CString m_strMarginTop;
    CString m_strMarginBottom;
    CString m_strMarginLeft;
    CString m_strMarginRight;
    int m_nAlign = -1;
    CString m_strTextIndent;
    CString m_strLetterSpacing;
    CString m_strLineHeight;
    int m_nLineHeightPreset = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnPresetChosen();
    void OnPresetsDropDown();
    void OnPresetsClosed();
    // Puts the line height into its edit and gives the edit the focus.
    void ShowLineHeight();

    CZovEdit m_lineHeightEdit;
};
