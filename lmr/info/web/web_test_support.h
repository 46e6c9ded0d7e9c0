#pragma once
// Test support of this folder: the program's main window with one active page frame that keeps the
// requests and page records that reach it, and an HTML view in it whose page the test acts on as the
// page's user.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/active_page_frame_test_support.h"
#include "lmr/info/web/uo_html_view.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_web_view.h"

#include <string>
#include <vector>

namespace web_testing {

using namespace main_frame_testing;

// A page frame that keeps copies of what pages hand it.
class RequestKeepingFrame : public LoggingPageFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::ZiXunDataRequestMessage())
            requests.emplace_back(reinterpret_cast<const BYTE*>(lParam),
                                  reinterpret_cast<const BYTE*>(lParam) + wParam);
        if (message == messages::CompileDragDataMessage() && lParam != 0)
            pageRequests.emplace_back(wParam, *reinterpret_cast<const PageOpenParam*>(lParam));
        return LoggingPageFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::vector<BYTE>> requests;
    std::vector<std::pair<WPARAM, PageOpenParam>> pageRequests;
};

// A window that keeps the "HTML_MSG_CLICKURL" reports of the view it owns and answers them.
class ReportKeepingOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != messages::HtmlClickUrlMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        reports.push_back(wParam == 0 ? "click " + std::string(reinterpret_cast<LPCSTR>(lParam))
                          : lParam == static_cast<LPARAM>(wParam) ? "complete"
                                                                  : "missing");
        return wParam == 0 ? answer : 0;
    }
    std::vector<std::string> reports;
    LRESULT answer = 0;
};

// A visible child window of class Window made in the parent at the rectangle under the id, as a page
// frame makes its views and controls; the test fails where it cannot be made.
template <class Window> Window* MakeChild(CWnd* parent, const CRect& rect, UINT id) {
    auto* made = new Window;
    EXPECT_TRUE(made->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id));
    return made;
}

class WebViewTest : public info_testing::ActivePageFrameTest<RequestKeepingFrame> {
protected:
    void TearDown() override {
        if (owner.m_hWnd != nullptr)
            owner.DestroyWindow();
        MainFrameTest::TearDown();
    }
    // An HTML view in the page frame, reporting to the owner when asked, on its home page.
    CUOHtmlView* OpenView(bool withOwner, const CString& home = CString()) {
        if (withOwner && owner.m_hWnd == nullptr)
            owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        auto* view = new CUOHtmlView;
        view->m_pOwner = withOwner ? &owner : nullptr;
        view->m_homeAddress = home;
        EXPECT_TRUE(
            view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 0xE900));
        view->OnInitialUpdate();
        RunUntilIdle();
        return view;
    }
    static platform::HeadlessWebView* PageOf(CUOHtmlView* view) {
        return platform::AsHeadless(view->GetWebView());
    }
    // A page of the program's own, under its "SelfMenu" folder.
    static std::string OwnPage(const std::string& body) {
        return WriteTestFile("SelfMenu\\own.htm",
                             "<html><head><title>own</title></head><body>" + body + "</body></html>");
    }

    ReportKeepingOwner owner;
};

// A plain main window of the application whose page template of one page id opens page frames on
// the named view class, as the program's own templates do.
class PageTemplateTest : public platform::testing::WindowTest {
protected:
    void OpenTemplate(int pageId, const char* viewClass) {
        UseTestProgramFolder();
        PutFormulaLibraryInProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        frame_testing::AddPageTemplate(app, pageId, CRuntimeClass::FromName("CChildFrame"),
                                       CRuntimeClass::FromName(viewClass));
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        CloseTestMainWindow(main);
    }
    CUOControlApp app;
    CMDIFrameWnd* main = nullptr;
};

} // namespace web_testing
