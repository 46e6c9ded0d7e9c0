#pragma once
// A message with a live countdown ("等待时间: %i 秒") that accepts itself when the count reaches 0,
// so a prompt that nobody answers goes ahead on its own. The caller reads "下次不再提示。" after it.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

class CDlgByebye : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgByebye)
public:
    static constexpr UINT kTemplateId = 10153;
    static constexpr int kDoNotShowAgainId = 10316;
    static constexpr int kMessageId = 10315;

    // The wait is in milliseconds; the third value is not used.
    CDlgByebye(LPCTSTR message, int waitMillis, int unused, CWnd* parent);

    // Flipped by each click on "下次不再提示。".
    int m_doNotShowAgain = 0;

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnDoNotShowAgain();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCount();

    CString m_message;
    int m_waitMillis = 0;
    UINT_PTR m_timer = static_cast<UINT_PTR>(-1);
    int m_secondsLeft = 0;
};
