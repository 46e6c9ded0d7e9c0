#pragma once
// "公告": the modeless notice of the day's holiday closures and contract rolls. The caller composes
// the text; the window presents it in large type under its heading. The fonts are made once and
// shared by every notice of the run.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

class CDlgHoliDayTips : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 10389;
    static constexpr int kMessage = 10625;
    static constexpr int kHeading = 10626;
    static constexpr int kHeadingHeight = 26;
    static constexpr int kMessageHeight = 16;

    explicit CDlgHoliDayTips(CWnd* parent = nullptr);

    // Creates and shows a notice without owner, which frees itself when closed; null when the
    // window cannot be made.
    static CDlgHoliDayTips* Show(const CString& text);

    void SetMessage(const CString& text) { m_message = text; }
    BOOL OnInitDialog() override;

    // How many notice fonts the run has made so far.
    static int FontsMade();

protected:
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Gives the heading and the message their fonts (the pair of the initialisation or of painting)
    // and the message its text.
    void ApplyFonts(int pair);

    CString m_message;
    bool m_freesItself = false;
};
