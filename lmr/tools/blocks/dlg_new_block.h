#pragma once
// The two small dialogs that ask for a name. "新建板块" takes the name of a new block and refuses
// one the block rules refuse, staying open; the caller trims what it reads after OK. "板块重命名"
// takes a new name for a block as typed, or, in its template mode, a new name for a formula-group
// template of the technical tab that no other template has.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"

class CDlgNewBlock : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 223,
        kNameEdit = 1177,
        kSelfPrefixHint = 10187,
        kNewSelfRadio = 10213,
        kNewBlockRadio = 10214,
    };

    explicit CDlgNewBlock(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_name;

private:
    CZovEdit m_edit;
};

class CDlgNewBlockNameSet : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10374, kNameEdit = 10539 };
    enum Mode : int { kBlockName = 0, kTemplateName = 1 };

    explicit CDlgNewBlockNameSet(CWnd* parent);
    CDlgNewBlockNameSet(int mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_name;
    // The section of "AdvanceFile.cfg" whose templates a new template name must not repeat.
    CString m_templateSection = "技术-Tab公式分组";

private:
    // A template name no other template of the section has (letter case aside).
    bool IsFreeTemplateName(const CString& name);

    CZovEdit m_edit;
    int m_mode = kBlockName;
};
