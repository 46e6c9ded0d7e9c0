#pragma once
// The layout dialog: the user names a new layout page, saves the current one under another name,
// chooses a saved page to open (and deletes saved pages from the same list), or edits the properties
// of an open page. The caller fills the page record before the modal run and reads it after OK;
// only the delete button writes to the store itself.
#include "lmr/views/page_define_item.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"

class CZovDlgNewPage : public CZovBaseDialog {
    DECLARE_DYNCREATE(CZovDlgNewPage)
public:
    static constexpr UINT kTemplateId = 10110;
    static constexpr int kNameBox = 10269;
    static constexpr int kShortcutEdit = 10151;
    static constexpr int kDescriptionEdit = 10268;
    static constexpr int kDeleteButton = 3;
    static constexpr int kModeIcon = 10272;
    static constexpr int kNotOverwritableCheck = 10131;
    static constexpr int kFixedPanesCheck = 10132;
    static constexpr int kCategoryTabEdit = 10368;
    enum Mode { kNewPage = 0, kSaveAs = 1, kOpenPage = 2, kProperties = 3 };

    explicit CZovDlgNewPage(CWnd* parent = nullptr);

    CString m_title;
    CString m_openingName;
    PageDefineItem m_page;
    int m_mode = kNewPage;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameSelChange();
    void OnNameEditChange();
    void OnDelete();
    // The icon the mode shows.
    UINT GetModeIcon() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void CreateNameBox();
    void FillSavedPages();
    // A refusal: the message with the caption "提示", then the focus back to the name box.
    void Refuse(const CString& text);
    BOOL CheckName(const CString& name);
    CString SelectedName();

    CComboBox m_nameBox;
};
