#pragma once
// "风格设置" and "字体设置": one page of the "系统设置" sheet, added twice. Each shows the schemes of
// its configuration file and one row per colour and option (the style page) or per font (the font
// page). A row edit takes effect at once; OK saves the rows into the shown scheme, Cancel applies the
// saved scheme again, and switching schemes saves the shown one first, so an edit is never lost by
// switching.
#include "common/controls/uo_property_page_base.h"
#include "lmr/tools/settings/uo_list_box.h"
#include "platform/controls/combo_box.h"

class CDlgColorSetting : public CUOPropertyPageBase {
public:
    static constexpr UINT kStyleTemplate = 130;
    static constexpr UINT kFontTemplate = 30853;
    // The page kinds are configuration-file kinds: colours with options, and fonts.
    static constexpr int kStyleKind = 9;
    static constexpr int kFontKind = 2;

    static constexpr int kSchemeCombo = 1219;
    static constexpr int kRestoreButton = 1221;
    static constexpr int kItemList = 1005;
    static constexpr int kSaveButton = 1294;
    static constexpr int kDeleteButton = 1218;
    static constexpr int kSaveAsButton = 10071;

    CDlgColorSetting(UINT templateId, CWnd* owner, int kind);

    // With a name: applies that scheme (redrawing the pages with refresh) and lists the settings it
    // left; with none: lists the live settings.
    void FillList(const CString& name, int refresh);
    // The live colours, fonts and options back at their built-in values; nothing is written.
    void RestoreDefaults();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnSchemeChange();
    afx_msg void OnSaveScheme();
    afx_msg void OnSaveSchemeAs();
    afx_msg void OnDeleteScheme();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPaletteChoice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListSelection(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListQuiet(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SaveShownRows(const CString& name);
    void RecordCurrentScheme(const CString& name, bool asKeyTemplate);
    CString SchemeText() const;
    void AddColourRows();
    void AddFontRows();
    void AddOptionRows();

    int m_kind;
    CUOListBox m_items;
    CComboBox m_schemes;
    CString m_currentScheme;
    // The scheme the drop-down showed before its latest change.
    CString m_shownScheme;
};
