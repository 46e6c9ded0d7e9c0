#pragma once
// The tool bar's customise dialog as the tool bar extends it: below the lists of buttons, a row
// with the choice of how buttons show their text; the choice applies at once to every tool bar.
#include "platform/controls/combo_box.h"
#include "platform/controls/static_control.h"
#include "platform/window/wnd.h"

class CToolBarEx;

class CCustomizeDialog : public CWnd {
public:
    static constexpr UINT kTextOptionList = 1000;
    static constexpr UINT kIconOptionList = 1001;

    CCustomizeDialog(CToolBarEx* pToolBar, int textOption, int iconOption);
    ~CCustomizeDialog() override;

    void SetTextOption(int option);
    // The lists of buttons follow the picture size.
    void SetIconOption(int option);
    int GetTextOption() const { return m_nTextOption; }
    int GetIconOption() const { return m_nIconOption; }

    // What a list entry's value names: a button's position and picture, or a separator; a
    // greyed entry is one the bar does not let go.
    struct ListEntry {
        int position = 0;
        int image = -1;
        bool separator = false;
        bool greyed = false;
    };
    static ListEntry DecodeEntry(DWORD_PTR value, int lastButton);

protected:
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTextOptionChosen();
    afx_msg void OnSysColorChange();
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT measure);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT draw);
    DECLARE_MESSAGE_MAP()

private:
    struct SystemColours {
        COLORREF highlightText;
        COLORREF buttonText;
        COLORREF highlight;
        COLORREF greyText;
        COLORREF buttonFace;
        COLORREF buttonShadow;
        COLORREF buttonHighlight;
    };

    void SetListItemHeights();
    void ReadSystemColours();
    void DrawEntryText(CDC* dc, const CString& text, CRect rect, bool greyed, bool selected);

    CComboBox m_textOptions;
    CComboBox m_iconOptions;
    CStatic m_textLabel;
    CStatic m_iconLabel;
    CToolBarEx* m_pToolBar;
    int m_nTextOption;
    int m_nIconOption;
    SystemColours m_colours{};
};
