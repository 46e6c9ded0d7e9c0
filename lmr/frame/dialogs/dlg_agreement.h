#pragma once
// A longer text, such as an agreement the user must accept before a request goes out, in a read-only
// box with "同意" and "取消"; the caller learns whether the user agreed.
#include "common/controls/chat_rich_ed.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

class CDlgAgreement : public CZovBaseDialog {
    DECLARE_DYNCREATE(CDlgAgreement)
public:
    static constexpr UINT kTemplateId = 9972;
    static constexpr int kTextId = 1309;

    explicit CDlgAgreement(CWnd* parent = nullptr);

    // Shows the text under the caption (null keeps what the dialog has; an empty caption keeps
    // "和约"); IDOK when the user agreed, IDCANCEL otherwise.
    INT_PTR ShowText(LPCTSTR caption, LPCTSTR text);

    CString m_caption;
    CString m_text;
    CChatRichEd m_textBox;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
