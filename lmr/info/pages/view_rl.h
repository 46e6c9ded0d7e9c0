#pragma once
// The finance calendar page: one page of the calendar service in an embedded browser that every
// calendar page of the process shares, a little wider than the page so its own scroll bar stays
// out of sight.
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace platform {
class WebView;
}

class CViewRL : public CViewCutPage {
    DECLARE_DYNCREATE(CViewRL)
public:
    static constexpr int kExtraWidth = 2;
    static constexpr WPARAM kAnsweredOperation = 6;

    CViewRL();
    ~CViewRL() override;

    // Loads the calendar's address, making the browser first when there is none.
    void OpenCalendar();
    static platform::WebView* SharedBrowser();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_helpCaption = "迷你窗日历";
};
