// The main window's message 1127 shows a news page in the shared web pop-up that the program made
// hidden at start-up; before the pop-up exists the message makes none.
#include "lmr/info/web/dlg_new_table.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "platform/backend/headless_web_view.h"

#include <gtest/gtest.h>

namespace {

using namespace main_frame_testing;

class WebPopupMessageTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        platform::RegisterWebPageFetcher([](const std::string&, const std::string&) {
            return std::optional<std::string>("<html><body>新闻</body></html>");
        });
        CDlgNewTable::FillProgramHooks(services);
    }
    void TearDown() override {
        platform::RegisterWebPageFetcher(savedFetcher);
        MainFrameTest::TearDown();
    }
    LRESULT SendAddress(LPCSTR address) {
        return main->SendMessage(CMainFrame::kShowWebPopupMessage, reinterpret_cast<WPARAM>(address), 0);
    }

    platform::WebPageFetcher savedFetcher = platform::GetWebPageFetcher();
    ServiceSet services;
};

TEST_F(WebPopupMessageTest, APageOpensInThePopUpMadeHiddenAtStartAndNoneIsMadeBefore) {
    EXPECT_EQ(SendAddress("https://127.0.0.1/news"), 0);
    EXPECT_EQ(CDlgNewTable::FindWebPopup(), nullptr) << "the message makes no pop-up of its own";

    GetWebPopupHooks().makeHidden();
    CDlgNewTable* popup = CDlgNewTable::FindWebPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsWindowVisible());

    EXPECT_EQ(SendAddress(nullptr), 0);
    EXPECT_FALSE(popup->IsWindowVisible()) << "no address, no page";
    EXPECT_EQ(popup->GetPageKind(), -1);

    EXPECT_EQ(SendAddress("https://127.0.0.1/news"), 0);
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(popup->GetPageKind(), 0);
    CString caption;
    popup->GetWindowText(caption);
    EXPECT_STREQ(caption, "Quilla资讯    [按ESC关闭本窗口]");
    ASSERT_NE(popup->GetBrowser(), nullptr);
    EXPECT_EQ(popup->GetBrowser()->Location(), "https://127.0.0.1/news");
}

} // namespace
