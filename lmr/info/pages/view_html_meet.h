#pragma once
// The community page (page 28516, "Dovrel"): the community's home page with the session, in the
// community's one browser, shown as a centred column with white margins on a wide page.
#include "lmr/info/pages/operator_web_page.h"

class CViewMeetRL : public CViewOperatorBrowser {
    DECLARE_DYNCREATE(CViewMeetRL)
public:
    CViewMeetRL();

    void OpenCommunityHome();

    static platform::WebView* SharedBrowser();
};

class CViewHtmlMeet : public CViewOperatorPage {
    DECLARE_DYNCREATE(CViewHtmlMeet)
public:
    static constexpr int kPageKind = 24;
    static constexpr COLORREF kMarginColour = 0xFFFFFF;

    CViewHtmlMeet();

    CViewMeetRL* MeetView() const { return static_cast<CViewMeetRL*>(Inner()); }
    // The community page the main window keeps, null when it went.
    static CViewHtmlMeet* MainWindowPage();

    void OnInitialUpdate() override;

protected:
    CViewOperatorBrowser* MakeInner() override { return new CViewMeetRL; }
    void LayoutInner(int width, int height) override;
    void PaintPage(CDC& dc) override;

private:
    bool m_mapped = false;
};
