#pragma once
// "自定义键盘": the keyboard templates of the "Keyboard" folder and the key functions of the charts
// with their hot keys and wizard texts. Choosing a template loads it; saving (also the sheet's OK)
// takes the list into the key manager and writes it under the chosen or a newly asked name.
#include "common/controls/uo_property_page_base.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class CKeyboardSet : public CUOPropertyPageBase {
public:
    static constexpr UINT kTemplateId = 30851;
    static constexpr int kTemplateList = 10219;
    static constexpr int kSaveButton = 10060;
    static constexpr int kDeleteButton = 10057;
    static constexpr int kSaveAsButton = 10213;
    static constexpr int kKeyList = 10158;
    static constexpr int kEditButton = 10070;

    explicit CKeyboardSet(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnTemplateChosen();
    afx_msg void OnSave();
    afx_msg void OnSaveAs();
    afx_msg void OnDelete();
    afx_msg void OnEditKey();
    afx_msg void OnKeyDoubleClick(NMHDR*, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillTemplateList();
    void RefillKeyList();
    // A new name that no listed template has, added and selected; empty when none was given.
    CString AskNewName();
    void SaveUnder(const CString& name);

    CComboBox m_templates;
    CListCtrl m_keys;
    CImageList m_images;
};
