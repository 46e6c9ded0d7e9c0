// The routes the program installs for the pages: what a tab bar's link items and side buttons open.
#include "lmr/frame/page_routes.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/window/mdi_frame_wnd.h"

#include <string>
#include <vector>

namespace {

// Shared by the frame, the page and the tests. It outlives each test, so SetUp and every link case
// empty it first.
std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

std::string Described(WPARAM kind, LPARAM item) {
    const auto* record = reinterpret_cast<const PageOpenParam*>(item);
    return std::to_string(kind) + " " + std::to_string(record->pageId) + " " + record->name;
}

// A page frame and an information page that write down the links they are handed.
class LinkFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The link is written down and not passed to the base class, so nothing is really opened.
        if (message == messages::CompileDragDataMessage()) {
            Opened().push_back("frame " + Described(wParam, lParam));
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
};

// Declared for dynamic creation because the page template is given its runtime class, not a
// finished page.
class LinkInfoPage : public CViewCutPage {
    DECLARE_DYNCREATE(LinkInfoPage)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            Opened().push_back("information page " + Described(wParam, lParam));
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(LinkInfoPage, CViewCutPage)

// The tab bar's link handling, open to the test.
class LinkTabs : public CZovCoolTab {
public:
    using CZovCoolTab::OpenTabLink;
};

class PageRoutesTest : public frame_testing::PageProgramTest<LinkFrame> {
protected:
    // The routes go into the service set before the base fixture's own set-up runs.
    void SetUp() override {
        Opened().clear();
        InstallPageRoutes(services);
        PageProgramTest::SetUp();
    }
    ServiceSet services;
};

// "url" gives code 1, "URLCLOSE" 6 and "txt" 3, which also shows that upper case and either
// separator are accepted. The last three links send nothing, for a file address, an unknown word
// and a missing target, yet OpenTabLink still answers 1.
TEST_F(PageRoutesTest, ALinkItemsAddressGoesToTheActivePageFrameByItsKind) {
    const struct {
        const char* link;
        std::vector<std::string> opened;
    } cases[] = {
        {"url;https://127.0.0.1/a", {"frame 4107 1 https://127.0.0.1/a"}},
        {"URLCLOSE,https://127.0.0.1/b", {"frame 4107 6 https://127.0.0.1/b"}},
        {"txt;说明.txt", {"frame 4107 3 说明.txt"}},
        {"url;file:///etc/passwd", {}},
        {"其他;https://127.0.0.1/c", {}},
        {"url", {}},
    };
    for (const auto& c : cases) {
        Opened().clear();
        EXPECT_EQ(LinkTabs::OpenTabLink(c.link), 1) << c.link;
        EXPECT_EQ(Opened(), c.opened) << c.link;
    }
}

// The template pairs a plain CUOChildFrame with the recording page, so the entry proves that the
// link reached the page and not its frame.
TEST_F(PageRoutesTest, ASideButtonsAddressShowsInTheInformationPage) {
    frame_testing::AddPageTemplate(app, 28691, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(LinkInfoPage));
    CExtButtonTab button(1);
    button.m_target = "https://127.0.0.1/side";
    button.m_nAction = 0;
    button.RunAction();
    // The 1 is the address code the route puts in the record; the button's own action is 0.
    EXPECT_EQ(Opened(), std::vector<std::string>{"information page 4107 1 https://127.0.0.1/side"});
}

} // namespace
