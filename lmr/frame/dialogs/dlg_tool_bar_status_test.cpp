#include "lmr/frame/dialogs/dlg_tool_bar_status.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RectInParent;

// A strip that goes with its window and keeps the page it was made for.
class FakeStrip : public CWnd {
public:
    CString page;

protected:
    void PostNcDestroy() override { delete this; }
};

class StatusBarTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    // The main window's status bar as the main window makes it, with the options' strip heights.
    CDlgToolBarStatus* MakeStatusBar(int top, int bottom) {
        WriteIniInt(CDlgToolBarStatus::kOptionsSection, CDlgToolBarStatus::kTopStripOption, top,
                    FilterMenuPath());
        WriteIniInt(CDlgToolBarStatus::kOptionsSection, CDlgToolBarStatus::kBottomStripOption, bottom,
                    FilterMenuPath());
        makers.Clear();
        makers.Fill(CDlgToolBarStatus::StripMaker,
                    [](CWnd* parent, const ButtonStripSpec& spec, UINT, UINT, UINT id) -> CWnd* {
                        auto* strip = new FakeStrip;
                        strip->page = spec.source;
                        strip->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                                        id);
                        return strip;
                    });
        makers.Fill(CDlgToolBarStatus::ContentMaker, [this](CWnd* bar, CWnd* topStrip, CWnd* bottomStrip) {
            handed = {topStrip, bottomStrip};
            auto* content = new CWnd;
            content->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 93, 17), bar, 1001);
            return content;
        });
        auto* bar = new CDlgToolBarStatus;
        EXPECT_TRUE(bar->Create(frame, CDlgToolBarBase::kBarTemplateId, CDlgToolBarStatus::kMainStatusStyle,
                                CDlgToolBarBase::kBarTemplateId));
        RegisterControlBar(frame->GetBarMap(), kStatusBarId, bar);
        bar->CreateStatusContent();
        frame->RecalcLayout();
        platform::testing::RunUntilIdle();
        return bar;
    }
    std::pair<CWnd*, CWnd*> handed;
    ServiceSet makers;
};

TEST_F(StatusBarTest, WithoutStripsTheStatusWindowFillsATwentyPixelBar) {
    CDlgToolBarStatus* bar = MakeStatusBar(0, 0);
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 20);
    EXPECT_EQ(handed.first, nullptr);
    EXPECT_EQ(handed.second, nullptr);
    ASSERT_NE(bar->GetContent(), nullptr);
    EXPECT_TRUE(bar->GetContent()->IsWindowVisible());
    EXPECT_EQ(RectInParent(*bar->GetContent()), CRect(0, -3, client.right, 23))
        << "3 pixels beyond above and below";
    EXPECT_EQ(bar->EnsureHtmlStrip(CDlgToolBarStatus::kTopStrip), nullptr);
}

TEST_F(StatusBarTest, TwoStripsSplitTheBarAndTheStatusWindowDrivesThemOutOfSight) {
    CDlgToolBarStatus* bar = MakeStatusBar(18, 22);
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 40);
    CWnd* top = bar->GetStrip(CDlgToolBarStatus::kTopStrip);
    CWnd* bottom = bar->GetStrip(CDlgToolBarStatus::kBottomStrip);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(static_cast<FakeStrip*>(top)->page, CString("status_top.htm"));
    EXPECT_EQ(static_cast<FakeStrip*>(bottom)->page, CString("status_bottom.htm"));
    EXPECT_EQ(RectInParent(*top), CRect(0, 0, client.right, 18));
    EXPECT_EQ(RectInParent(*bottom), CRect(0, 18, client.right, 40));
    EXPECT_EQ(handed, std::make_pair(top, bottom));
    EXPECT_FALSE(bar->GetContent()->IsWindowVisible());
    EXPECT_EQ(bar->EnsureHtmlStrip(CDlgToolBarStatus::kTopStrip), top) << "made once";
    EXPECT_EQ(bar->EnsureHtmlStrip(CDlgToolBarStatus::kBrowsingStrip), nullptr);
}

TEST_F(StatusBarTest, OneStripTakesTheWholeBar) {
    CDlgToolBarStatus* bar = MakeStatusBar(0, 26);
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 26);
    EXPECT_EQ(bar->GetStrip(CDlgToolBarStatus::kTopStrip), nullptr);
    EXPECT_EQ(RectInParent(*bar->GetStrip(CDlgToolBarStatus::kBottomStrip)), client);
}

} // namespace
