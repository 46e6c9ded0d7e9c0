#pragma once
// The academy page (page 28517, "Quilla学院"): the academy's home page or its question page in the
// academy's one browser. The home page is shown without the session; the question page with it.
#include "lmr/info/pages/operator_web_page.h"

class CViewEduRL : public CViewOperatorBrowser {
    DECLARE_DYNCREATE(CViewEduRL)
public:
    CViewEduRL();

    void OpenAcademyHome();
    void OpenQuestionPage();

    static platform::WebView* SharedBrowser();
};

class CViewHtmlEdu : public CViewOperatorPage {
    DECLARE_DYNCREATE(CViewHtmlEdu)
public:
    static constexpr int kPageKind = 26;

    CViewHtmlEdu();

    CViewEduRL* EduView() const { return static_cast<CViewEduRL*>(Inner()); }
    // The academy page the main window keeps, null when it went.
    static CViewHtmlEdu* MainWindowPage();

protected:
    CViewOperatorBrowser* MakeInner() override { return new CViewEduRL; }
    void LayoutInner(int width, int height) override;
};
