#pragma once
// Test support of the main menu: a page frame holding a page under the program's main window with
// the main menu on its bar, a main window that plays a script while its menu loop waits, and the
// walk that opens every pop-up as the menu loop does and notes each command item with nothing
// behind it. An enabled item with nothing behind it fails the test that walks.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/cmd_target.h"
#include "platform/window/frame_ids.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace main_menu_testing {

// The caption of an item without its key.
inline std::string CaptionOf(CMenu* menu, int position) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    const int tab = text.Find('\t');
    return std::string(tab >= 0 ? text.Left(tab).GetString() : text.GetString());
}

// Visits every command item of the menu and its pop-ups, with the pop-up that holds it.
template <typename Visit> void VisitCommands(CMenu* menu, Visit visit) {
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        if (CMenu* sub = menu->GetSubMenu(i))
            VisitCommands(sub, visit);
        else if (const UINT id = menu->GetMenuItemID(i); id != 0)
            visit(menu, i, id);
    }
}

// A main window of the class that plays a step of its script each time the menu loop waits, and
// notes the pop-ups the loop opens.
class ScriptedMainFrame : public CMainFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITMENUPOPUP)
            opened.push_back(reinterpret_cast<HMENU>(wParam));
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            platform::testing::PlayMenuStep(script, reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
    std::deque<std::function<void(HWND popup)>> script;
    std::vector<HMENU> opened;
};

template <typename Main = CMainFrame, typename Base = platform::testing::WindowTest>
class MainMenuTest : public frame_testing::PageFrameTest<Main, main_frame_testing::LoggingPageFrame, Base> {
    using Fixture = frame_testing::PageFrameTest<Main, main_frame_testing::LoggingPageFrame, Base>;

protected:
    void SetUp() override {
        Fixture::SetUp();
        if (this->IsSkipped())
            return;
        app.m_pMainWnd = this->main;
        ASSERT_TRUE(this->main->LoadMenuBar(CMainFrame::kMainMenuResource));
        this->main->MDIActivate(this->frame);
        page = this->template AddPage<CViewCutPage>();
        this->frame->commands.clear();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        Fixture::TearDown();
    }
    CMenu* Bar() { return CMenu::FromHandle(::GetMenu(this->main->m_hWnd)); }
    CUOControlApp app;
    CViewCutPage* page = nullptr;
};

class MainMenuWalkTest : public MainMenuTest<> {
protected:
    // Whether anything carries the command out: the page frame's lookup for its ranges (a command
    // that only a runner serves counts only while a runner is registered), the page's and the main
    // window's command route for the others.
    bool SomethingBehind(UINT id) {
        // The page frames the window menu lists: the main window activates them.
        if (id >= AFX_IDM_FIRST_MDICHILD)
            return true;
        const bool framesRange = (id >= kFrameMenuCommands.first && id <= kFrameMenuCommands.last) ||
                                 kPageSwitchCommands.Contains(id);
        if (framesRange)
            return frame->CanRunCommand(id) != FALSE;
        // In the program the frame's page is its active view, which the route asks first.
        AFX_CMDHANDLERINFO info{};
        CViewCutPage* shown = frame->GetCurrentPage();
        return (shown != nullptr && shown->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) ||
               main->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }
    // Opens each pop-up of the menu bar as the menu loop does.
    void WalkBar(std::vector<std::string>* idle) {
        CMenu* bar = Bar();
        for (int i = 0; i < static_cast<int>(bar->GetMenuItemCount()); ++i)
            Walk(main, bar->GetSubMenu(i), "main", idle);
    }
    // Opens the pop-up as the menu loop does, so that its items are updated, and notes every command
    // with nothing behind it ("where id name caption"); an enabled one of those fails.
    void Walk(CWnd* owner, CMenu* popup, const char* where, std::vector<std::string>* idle) {
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
        for (int i = 0; i < static_cast<int>(popup->GetMenuItemCount()); ++i) {
            if (CMenu* sub = popup->GetSubMenu(i)) {
                Walk(owner, sub, where, idle);
                continue;
            }
            const UINT id = popup->GetMenuItemID(i);
            if (id == 0 || SomethingBehind(id))
                continue;
            const CommandEntry* entry = FindCommand(id);
            idle->push_back(std::string(where) + " " + std::to_string(id) + " " +
                            (entry != nullptr ? entry->name : "-") + " " +
                            MenuItemCaption(popup, i).GetString());
            EXPECT_TRUE(popup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED)
                << id << " " << MenuItemCaption(popup, i).GetString() << " is enabled with nothing behind it";
        }
    }
};

} // namespace main_menu_testing
