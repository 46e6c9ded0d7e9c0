#pragma once
// The dialogs of the indicator templates a chart page keeps in one section of "AdvanceFile.cfg":
// "保存指标模板" names a new template and chooses its type, asking before an existing name is
// overwritten (the page writes the template); "管理模板" renames and deletes the section's
// templates at once and always ends with OK. Both list the templates that apply to the instrument.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"

struct StockUserInfo;

class CDlgInputNameBase : public CZovBaseDialog {
public:
    enum : UINT {
        kNameEdit = 1316,
        kList = 1318,
        kGeneralRadio = 10307,
        kStockRadio = 10325,
    };
    static constexpr char kDefaultTemplate[] = "标准";

    CDlgInputNameBase(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CListCtrl& List() { return m_list; }

    CString m_name;
    CString m_section;
    StockUserInfo* m_stock = nullptr;
    int m_type = 0;
    int m_flag = 0;

protected:
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    // Whether a template of the section applies to the instrument.
    bool Applies(const CString& key) const;
    void AppendTemplateRow(const CString& name);
    DECLARE_MESSAGE_MAP()

protected:
    CListCtrl m_list;
};

class CDlgInputName : public CDlgInputNameBase {
public:
    enum : UINT { kTemplateId = 10310 };
    explicit CDlgInputName(CWnd* parent = nullptr);
    void OnOK() override;
};

class CDlgInputNameSet : public CDlgInputNameBase {
public:
    enum : UINT { kTemplateId = 30934, kRenameButton = 10070, kDeleteButton = 10064 };
    explicit CDlgInputNameSet(CWnd* parent = nullptr);
    void OnCancel() override;

protected:
    void OnRename();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    // The selected row, or -1; a default template shows the message and gives -1 too.
    int ChangeableRow(LPCSTR refusal);
};
