#include "lmr/info/pages/view_muti_info.h"

#include "lmr/info/news/flash/view_quick_info_index.h"
#include "lmr/info/pages/live_video_panel.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/pages/view_info.h"

#include "lmr/services/service_slot.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/zov_tc_item.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <fstream>

#include <gtest/gtest.h>

// A live-video panel as the chat's would be: it keeps what the view tells it.
class CViewVideoInfo : public CWnd, public LiveVideoPanel {
    DECLARE_DYNCREATE(CViewVideoInfo)
public:
    BOOL Create(LPCSTR, LPCSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext*) override {
        return CWnd::Create(AfxRegisterWndClass(0), "video", style, rect, parent, id, nullptr);
    }
    void SetPlayState(int state) override { told.push_back("play " + std::to_string(state)); }
    void ShowVideoWindow(bool shown) override { told.push_back(shown ? "show" : "hide"); }
    void PostNcDestroy() override { delete this; }
    std::vector<std::string> told;
};
IMPLEMENT_DYNCREATE(CViewVideoInfo, CWnd)

namespace {

using platform::testing::RunUntilIdle;

class MutiInfoTest : public pages_testing::CalendarPageTest {
protected:
    static std::vector<std::string> TabTexts(CViewMutiInfo* view) {
        std::vector<std::string> texts;
        CInfoPanelTab* tabs = view->GetTabStrip();
        for (int i = 0; tabs != nullptr && i < tabs->GetItemCount(); ++i)
            texts.emplace_back(tabs->GetTCItem(i)->text.GetString());
        return texts;
    }
    static bool Shown(CWnd* window) { return window != nullptr && window->IsWindowVisible(); }
    // The last address the shared browser was sent to.
    static std::string LastNavigation() {
        const std::vector<std::string> addresses =
            pages_testing::BrowserCalls(CViewInfo::SharedBrowser(), "Navigate ");
        return addresses.empty() ? std::string() : addresses.back();
    }
};

TEST_F(MutiInfoTest, ItOpensOnTheNewsFlashWithTheCalendarLoadedBehindIt) {
    auto* view = MakePage<CViewMutiInfo>();
    EXPECT_EQ(TabTexts(view), (std::vector<std::string>{"快讯", "日历", "悬浮", "直播"}));
    EXPECT_EQ(view->GetCurrentPanel(), CViewMutiInfo::kNewsFlash);
    CWnd* flash = view->PanelWindow(CViewMutiInfo::kNewsFlash);
    ASSERT_TRUE(Shown(flash));
    CRect place;
    flash->GetWindowRect(&place);
    view->ScreenToClient(&place);
    EXPECT_EQ(place, CRect(0, CViewMutiInfo::kStripHeight, 400, 300)) << "under the strip";
    EXPECT_FALSE(Shown(view->GetCalendarView()));
    EXPECT_EQ(LastNavigation(), "http://127.0.0.1:9/rili");
    EXPECT_EQ(view->GetCalendarView()->GetHeaderSource(), 1);
    EXPECT_FALSE(Shown(view->PanelWindow(CViewMutiInfo::kWatchList)))
        << "the watch list waits behind its tab";
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, ATabShowsItsPanelAndTellsThePageFrame) {
    auto* view = MakePage<CViewMutiInfo>();
    struct Case {
        short index;
        int notify;
        int panel;
        std::vector<std::pair<WPARAM, std::string>> notices;
    };
    for (const Case& c :
         {Case{1, 1, CViewMutiInfo::kCalendar, {{124, "1&0"}}},
          Case{7, 1, CViewMutiInfo::kCalendar, {{124, "7&0"}}}, Case{3, 0, CViewMutiInfo::kLiveVideo, {}},
          Case{0, 1, CViewMutiInfo::kNewsFlash, {{124, "0&0"}}}}) {
        frame->notices.clear();
        view->SelectTab(c.index, c.notify);
        EXPECT_EQ(view->GetCurrentPanel(), c.panel) << c.index;
        EXPECT_EQ(frame->notices, c.notices) << c.index;
        if (CWnd* shown = view->PanelWindow(c.panel)) {
            EXPECT_TRUE(Shown(shown)) << c.index;
        }
    }
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, TheNewsFlashZoomBringsTheNewsFlashTabBackQuietly) {
    auto* view = MakePage<CViewMutiInfo>();
    view->SelectTab(1, 0);
    view->SelectTabByIndex(1);
    frame->notices.clear();
    view->SendMessage(WM_COMMAND, 30100, 0);
    EXPECT_EQ(view->GetCurrentPanel(), CViewMutiInfo::kNewsFlash);
    EXPECT_TRUE(Shown(view->PanelWindow(CViewMutiInfo::kNewsFlash)));
    EXPECT_FALSE(Shown(view->GetCalendarView()));
    EXPECT_EQ(view->GetTabStrip()->GetCurSel(), 0);
    EXPECT_TRUE(frame->notices.empty()) << "the frame asked for it";
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, TheLiveVideoPlaysOnlyWhileItsPanelShows) {
    auto* view = MakePage<CViewMutiInfo>();
    auto* video = dynamic_cast<CViewVideoInfo*>(view->PanelWindow(CViewMutiInfo::kLiveVideo));
    ASSERT_NE(video, nullptr);
    video->told.clear();
    view->SelectTab(3, 0);
    EXPECT_EQ(video->told, (std::vector<std::string>{"play 1", "show"}));
    EXPECT_TRUE(Shown(video));
    video->told.clear();
    view->SelectTab(2, 0);
    EXPECT_EQ(video->told, (std::vector<std::string>{"play 0", "hide"}));
    EXPECT_FALSE(Shown(video));
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, ClickingTheThirdTabSelectsTheWatchList) {
    auto* view = MakePage<CViewMutiInfo>();
    CInfoPanelTab* tabs = view->GetTabStrip();
    ASSERT_NE(tabs, nullptr);
    RunUntilIdle();
    ZovTCItem* third = tabs->GetTCItem(2);
    ASSERT_NE(third, nullptr);
    frame->notices.clear();
    // The strip covers the view; its tabs show in the band above the panels.
    platform::testing::Click(tabs->m_hWnd,
                             CPoint(third->rect.CenterPoint().x, CViewMutiInfo::kStripHeight / 2));
    EXPECT_EQ(view->GetCurrentPanel(), CViewMutiInfo::kWatchList);
    EXPECT_EQ(frame->notices, (std::vector<std::pair<WPARAM, std::string>>{{124, "2&0"}}));
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, InHelpModeAPressShowsThePagesHelpOnceAndShiftF1AsksForIt) {
    constexpr DWORD kHelpMode = 0x10000000;
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))) + "HelpID.cfg",
                  std::ios::binary)
        << "[新闻快讯]\r\n快讯\r\n[多视图资讯]\r\n快讯、日历和悬浮窗\r\n";
    std::vector<std::string> tips;
    ServiceSet services;
    services.Fill(GetSettingsHooks().showDataTip,
                  [&tips](int, int, const CString& title, const CString& text, int, int) {
                      tips.push_back(std::string(title) + "|" + std::string(text));
                  });
    auto* view = MakePage<CViewMutiInfo>();
    CInfoPanelTab* tabs = view->GetTabStrip();
    ASSERT_NE(tabs, nullptr);
    // A press and Shift+F1 taken from the queue as the program's loop takes them.
    const auto press = [view](CPoint at) {
        view->ClientToScreen(&at);
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
        platform::testing::PumpAsTheProgram();
    };

    press(CPoint(200, 150));
    EXPECT_TRUE(tips.empty()) << "out of help mode a press is only a press";
    // A press on a tab still reaches the strip.
    ZovTCItem* third = tabs->GetTCItem(2);
    ASSERT_NE(third, nullptr);
    CPoint tab(third->rect.CenterPoint().x, CViewMutiInfo::kStripHeight / 2);
    tabs->MapWindowPoints(view, &tab, 1);
    press(tab);
    EXPECT_EQ(view->GetCurrentPanel(), CViewMutiInfo::kWatchList);
    EXPECT_TRUE(tips.empty());

    GetPublicData()->SetOptionBits(kHelpMode, 0);
    press(CPoint(60, 250));
    EXPECT_EQ(tips, std::vector<std::string>{"[多视图资讯]|快讯、日历和悬浮窗\r\n"});
    EXPECT_FALSE(GetPublicData()->TestOptionBits(kHelpMode, 0)) << "the answer ends help mode";
    EXPECT_TRUE(view->IsViewType(22)) << "a page showing its help";

    tips.clear();
    platform::testing::KeyDown(VK_SHIFT);
    ::PostMessage(tabs->m_hWnd, WM_KEYDOWN, VK_F1, 1);
    platform::testing::PumpAsTheProgram();
    platform::testing::KeyUp(VK_SHIFT);
    EXPECT_EQ(tips, std::vector<std::string>{"[多视图资讯]|快讯、日历和悬浮窗\r\n"});
    // The key then goes on to the page's own Shift+F1, the frame's help mode.
    EXPECT_TRUE(GetPublicData()->TestOptionBits(kHelpMode, 0));
    GetPublicData()->ClearOptionBits(kHelpMode, 0);
    view->DestroyWindow();
}

// The page hands these keys to its frame, which hands keys to its current page: once round, no more.
TEST_F(MutiInfoTest, KeysThePageHandsItsFrameComeBackOnceAndEndThere) {
    auto* view = MakePage<CViewMutiInfo>();
    CWnd* flash = view->PanelWindow(CViewMutiInfo::kNewsFlash);
    ASSERT_NE(flash, nullptr);
    for (const UINT modifier : {VK_CONTROL, VK_SHIFT}) {
        const UINT key = modifier == VK_CONTROL ? VK_F2 : VK_F1;
        platform::testing::KeyDown(modifier);
        ::PostMessage(flash->m_hWnd, WM_KEYDOWN, key, 1);
        RunUntilIdle();
        platform::testing::KeyUp(modifier);
        EXPECT_TRUE(::IsWindow(view->m_hWnd)) << key;
    }
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, TheViewSizedLastIsTheProcesssOne) {
    auto* first = MakePage<CViewMutiInfo>(CRect(0, 0, 300, 200));
    auto* second = MakePage<CViewMutiInfo>(CRect(0, 200, 300, 400));
    first->MoveWindow(0, 0, 310, 200);
    second->MoveWindow(0, 200, 310, 200);
    EXPECT_EQ(CViewMutiInfo::GetLastSized(), second);
    second->DestroyWindow();
    EXPECT_EQ(CViewMutiInfo::GetLastSized(), nullptr) << "a closed view is nobody's";
    first->DestroyWindow();
}

TEST_F(MutiInfoTest, WithoutACalendarSettingTheBuiltInPageOfTheCalendarServerOpens) {
    WriteUrlSetting("caijing", "rili", "");
    WriteUrlSetting("caijing", "riliserver", "127.0.0.1:9");
    auto* view = MakePage<CViewMutiInfo>();
    EXPECT_EQ(LastNavigation(), "https://127.0.0.1:9/getTent#here");
    view->DestroyWindow();
}

TEST_F(MutiInfoTest, OnlyTheAnsweredOperationIsTaken) {
    auto* view = MakePage<CViewMutiInfo>();
    EXPECT_EQ(view->SendMessage(messages::InfoModuleOperateMessage(), 6, 0), 0);
    EXPECT_EQ(view->SendMessage(messages::InfoModuleOperateMessage(), 2, 0), -1);
    view->DestroyWindow();
}

} // namespace
