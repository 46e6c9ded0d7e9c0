// The search page as its page frame makes it: two HTML page views, the index above the content.
#include "lmr/info/web/view_search_panes.h"
#include "lmr/info/web/web_test_support.h"

#include "lmr/frame/child_frame.h"
#include "platform/backend/headless_web_view.h"
#include "platform/window/create_context.h"
#include "platform/window/splitter_wnd.h"

#include <gtest/gtest.h>

namespace {

using namespace web_testing;

class SearchPanesTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        SetSearchPagePaneClasses(RUNTIME_CLASS(CViewSearchIndex), RUNTIME_CLASS(CViewSearchContent));
    }
    void TearDown() override {
        SetSearchPagePaneClasses(nullptr, nullptr);
        WebViewTest::TearDown();
    }
};

TEST_F(SearchPanesTest, TheSearchPageFrameShowsTwoWebPagesTheIndexAboveTheContent) {
    CRuntimeClass searchPage{"CViewSearch", sizeof(CView), 0xFFFF, nullptr, RUNTIME_CLASS(CView)};
    CCreateContext context;
    context.m_pNewViewClass = &searchPage;
    auto* search = new CChildFrame;
    ASSERT_TRUE(search->Create(nullptr, "搜索", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 600, 400), main, &context));
    main->MDIActivate(search);
    RunUntilIdle();
    auto* splitter = dynamic_cast<CSplitterWnd*>(search->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, splitter);
    struct Pane {
        int row;
        CRuntimeClass* paneClass;
    };
    for (const Pane& pane :
         {Pane{0, RUNTIME_CLASS(CViewSearchIndex)}, Pane{1, RUNTIME_CLASS(CViewSearchContent)}}) {
        auto* view = dynamic_cast<CUOHtmlView*>(splitter->GetPane(pane.row, 0));
        ASSERT_NE(nullptr, view) << pane.row;
        EXPECT_TRUE(view->IsKindOf(pane.paneClass)) << pane.row;
        EXPECT_NE(nullptr, platform::AsHeadless(view->GetWebView())) << "a browser of its own";
    }
    search->DestroyWindow();
}

TEST_F(SearchPanesTest, PageFilesNameThePanesByTheirClasses) {
    for (const char* name : {"CViewSearchIndex", "CViewSearchContent"}) {
        CRuntimeClass* paneClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, paneClass) << name;
        EXPECT_TRUE(paneClass->IsDerivedFrom(RUNTIME_CLASS(CUOHtmlView))) << name;
    }
}

} // namespace
