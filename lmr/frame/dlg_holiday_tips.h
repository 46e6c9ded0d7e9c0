#pragma once
// The pop-up of the day's holiday closures and contract rolls: a modeless window without owner
// that shows one notice and frees itself when closed.
#include "common/controls/zov_base_dialog.h"

class CDlgHoliDayTips : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10389, kTextEdit = 1000 };

    explicit CDlgHoliDayTips(const CString& text);

    // Creates and shows a new notice; null when the window cannot be made.
    static CDlgHoliDayTips* Show(const CString& text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    CString m_text;
};
