#pragma once
// The page tabs' tests: a main window with its tab manager, page frames that show layouts as the
// layout opening makes them, layouts defined in the page store, and the tabs read back as
// "text:key" with "*" for a tab that has its frame.
#include "lmr/info/web/tab_manager_wnd.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/views/page_info_setting.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"

#include <string>
#include <vector>

namespace tab_manager_testing {

// A page of its own kind, which needs no page file to be a layout.
constexpr int kLayoutPageId = 26001;

class TabManagerTestBase : public main_frame_testing::MainFrameTest {
protected:
    void TearDown() override {
        manager.Detach();
        MainFrameTest::TearDown();
    }
    main_frame_testing::LoggingPageFrame* OpenFrame(const char* layout) {
        auto* frame = new main_frame_testing::LoggingPageFrame;
        frame->GetPageDefinition().name = layout;
        EXPECT_TRUE(frame->Create(nullptr, layout, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 300, 200), main));
        manager.AddLayoutTab(layout, frame->m_hWnd);
        return frame;
    }
    void CloseFrame(CWnd* frame) {
        ::SendMessage(main->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(frame->m_hWnd), 0);
        platform::testing::RunUntilIdle();
    }
    static void DefineLayout(const char* name) {
        PageDefineItem item;
        item.name = name;
        item.pageId = kLayoutPageId;
        // The definitions live in the per-user page folder.
        platform::testing::WriteTestFile("SelfDir\\.keep", "");
        GetPageInfoSetting().WritePageInfo(&item, 1);
    }
    static CString Settings(const char* file) { return GetUserPath(kUserPathSettings, 0) + file; }
    // The tab groups' file and the group the program had open last.
    static void UseTabGroups(const char* groups, const char* current) {
        platform::testing::WriteTestFile("Setting\\WindowTab.ini", groups);
        AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", current);
    }
    std::vector<std::string> Tabs() const {
        std::vector<std::string> tabs;
        CString text;
        CString key;
        HWND frame = nullptr;
        for (int i = 0; manager.GetTab(i, &text, &key, &frame); ++i)
            tabs.push_back(std::string(text) + ":" + std::string(key) + (frame != nullptr ? "*" : ""));
        return tabs;
    }

    CTabManagerWnd manager;
};

} // namespace tab_manager_testing
