#pragma once
// Edits the browser association strings: named address templates kept in the application profile,
// where "%s" stands for the current code.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "platform/controls/combo_box.h"

inline constexpr char kBrowserRelationSection[] = "浏览器关联打开";

struct BrowserRelation {
    CString name;
    CString text;
};

class CUOIERelationStrSetDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10117;
    static constexpr UINT kNameBox = 10278;
    static constexpr UINT kTextEdit = 10280;
    static constexpr UINT kAddButton = 10279;
    static constexpr UINT kDeleteButton = 10145;

    explicit CUOIERelationStrSetDlg(CWnd* parent);

    // The pair the dialog starts with and, after OK, hands back; may be null.
    BrowserRelation* m_pRelation = nullptr;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

protected:
    afx_msg void OnNameSelected();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_names;
    CZovEdit m_text;
};

// The stored string of an association, empty when there is none.
CString ReadBrowserRelation(LPCSTR name);
// Stores the pair; an empty text removes it.
void WriteBrowserRelation(LPCSTR name, LPCSTR text);
