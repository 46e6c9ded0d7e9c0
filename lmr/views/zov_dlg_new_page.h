#pragma once
// "新建页面": the dialog in which the user names a layout page and edits its definition. One dialog,
// four uses chosen by the mode before it runs: naming a new page, saving the current page under
// another name, choosing a saved page to open (and deleting saved pages from the same list), and the
// properties of an open page. The caller fills the page record before and reads it after OK; only
// the delete button writes to the definitions store itself.
#include "lmr/views/page_define_item.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"

class CZovDlgNewPage : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10110,
        kNameBox = 10269,
        kShortcutEdit = 10151,
        kDescriptionEdit = 10268,
        kDeleteButton = 3,
        kModeIcon = 10272,
        kNotOverwritableCheck = 10131,
        kFixedPanesCheck = 10132,
        kCategoryTabEdit = 10368,
        kCategoryTabLabel = 10369,
    };
    enum Mode { kNewPage = 0, kSaveAs = 1, kOpen = 2, kProperties = 3 };

    explicit CZovDlgNewPage(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CComboBox& NameBox() { return m_nameBox; }

    // Replaces the template's caption when not empty.
    CString m_title;
    // The page's name when the dialog opened in the properties mode.
    CString m_openingName;
    PageDefineItem m_page;
    int m_mode = kNewPage;

protected:
    afx_msg void OnNameSelChange();
    afx_msg void OnNameEditChange();
    afx_msg void OnNameEditUpdate() {}
    afx_msg void OnNameKillFocus() {}
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void CreateNameBox();
    void FillSavedPages();
    // A refusal of OK: the warning under "提示", then the focus back to the control.
    void Refuse(const CString& text, UINT focus);
    BOOL TakesOptions() const { return m_mode == kNewPage || m_mode == kProperties; }

    CComboBox m_nameBox;
};
