#pragma once
// Test support of the roads a user takes through the running program: the program started as it
// ships, over its own folder, offline, and everything its start loaded put away again.
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/shipped_folder_test_support.h"
#include "lmr/tables/process_texts.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/page_load_flag.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/menu_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace frame_testing {

// What the window shows in the area, as the program painted it, row by row.
inline std::vector<COLORREF> ShownPixels(CWnd* window, const RECT& area) {
    std::vector<COLORREF> picture;
    HDC dc = ::GetDC(window->m_hWnd);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            picture.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(window->m_hWnd, dc);
    return picture;
}

// A bound for conditions that never come, not a measurement: some thirty seconds and more of real
// time, enough for the program's own threads on a loaded two-core machine.
inline constexpr int kProgramWaitRounds = 15000;

// Runs the loop, letting time pass for the program's timers, until the condition holds. On a fake
// clock Sleep takes no real time, while the keyboard wizard and the store answer on threads of their
// own: they get some.
inline bool RunProgramUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < kProgramWaitRounds; ++i) {
        platform::testing::RunUntilIdle();
        if (condition())
            return true;
        Sleep(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// Whether the keyboard wizard's list, beside the window that has the focus, offers the code on the
// row Enter takes (the selected one, else the first).
inline bool WizardOffers(const std::string& code) {
    HWND focus = ::GetFocus();
    HWND sprite = focus != nullptr ? ::GetParent(focus) : nullptr;
    for (HWND child = sprite != nullptr ? ::GetWindow(sprite, GW_CHILD) : nullptr; child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == focus || ::SendMessage(child, LB_GETCOUNT, 0, 0) <= 0)
            continue;
        const LRESULT selected = ::SendMessage(child, LB_GETCURSEL, 0, 0);
        const WPARAM row = selected > 0 ? static_cast<WPARAM>(selected) : 0;
        char text[256] = {};
        if (::SendMessage(child, LB_GETTEXTLEN, row, 0) < static_cast<LRESULT>(sizeof text))
            ::SendMessage(child, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
        return std::string(text).find(code) != std::string::npos;
    }
    return false;
}

// The item whose name starts with the given text, in the pop-up of the given name; the program
// draws its menus itself, so the names are those the items had before.
inline UINT FindMenuItemIn(HMENU menu, const std::string& popup, const std::string& item,
                           std::string* listed) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub == nullptr || platform::MenuItemName(menu, static_cast<UINT>(i)) != popup)
            continue;
        for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
            const std::string name = platform::MenuItemName(sub, static_cast<UINT>(j));
            *listed += name + ";";
            if (name.rfind(item, 0) == 0)
                return ::GetMenuItemID(sub, j);
        }
    }
    return 0;
}

class ProgramRoadTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseShippedProgramFolder();
        SetPageLoadComplete(0);
    }
    void TearDown() override {
        Stop();
        // The program's start marked the page load complete; the tests after it start from none.
        SetPageLoadComplete(0);
        CUOChildFrame::ResetOncePerProcess();
        // A quote report that showed a market's own column set chose the process-wide group the
        // quote columns are looked up in; a fresh start has none chosen.
        QuoteFieldGroupName().Empty();
        ClearPinyinTable();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        WindowTest::TearDown();
    }
    void Start() {
        app = std::make_unique<CMarvaneApp>();
        ASSERT_TRUE(app->InitInstance());
        platform::testing::RunUntilIdle();
    }
    void Stop() {
        if (app == nullptr)
            return;
        main_frame_testing::CloseTestMainWindow(app->m_pMainWnd);
        app.reset();
    }
    // A whole packet of the quote session, as the communication library hands it to the main window.
    void DeliverQuotePacket(const std::string& bytes) {
        CommNotifyRecord record = WholePacketRecord(bytes);
        record.dwHandle = kQuoteSession;
        DeliverCommRecord(*app->m_pMainWnd, record);
    }

    // The handle the test's quote packets come under.
    static constexpr DWORD kQuoteSession = 0x7777;
    std::unique_ptr<CMarvaneApp> app;
};

} // namespace frame_testing
