#pragma once
// Test support of the roads a user takes from the start page: the program as it ships, offline over
// the demo market's store, started on the K-line with its commands' runners and the services its
// start gives the report pages, and worked through its own message loop.
#include "lmr/runners/program_runners.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_frame_services.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid/uo_grid_table_open.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/blocks/market_rows.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/class_windows_test_support.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/program_loop_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace runners_testing {

// The intraday pane of the shown page; null while the page shows another pane.
inline CCutStockTrend* ShownTrend() {
    return ShownPage() != nullptr ? dynamic_cast<CCutStockTrend*>(ShownPage()->GetCurrentCut()) : nullptr;
}

// Runs the program until the shown K-line shows its bars up to past the given one: the pane lays
// out its places before the bars come.
inline bool RunUntilKLineBars(int pastBar) {
    return frame_testing::RunProgramUntil([pastBar] {
        CCutTechAnalysis* chart = ShownKLine();
        return chart != nullptr && chart->m_pMainFigure != nullptr &&
               chart->m_pMainFigure->GetVisibleCount() > 10 &&
               chart->m_pMainFigure->GetVisibleEnd() > pastBar;
    });
}

using controls_testing::WindowsUnder;

// The code's characters, without the padding after them.
inline std::string CodeText(const CodeInfo& code) {
    return std::string(code.code, strnlen(code.code, sizeof code.code));
}

// A share of the market with one of the codes, from the demo store.
inline StockUserInfo* AShareOf(WORD market, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (StockUserInfo* share = FindStockByCode(code, market, SearchByCode, FALSE))
            return share;
    return nullptr;
}

// An instrument of the own one's market in the active frame other than the own one, the first the
// frame lists; null when the market holds no other.
inline StockUserInfo* AnotherOfTheMarket(const StockUserInfo* own) {
    for (StockUserInfo* candidate : ActiveFrameMarketStocks(own->code.market, TRUE))
        if (candidate != nullptr && !IsSameCode(&candidate->code, &own->code))
            return candidate;
    return nullptr;
}

// The screen's pixels between the two corners, in the window's client coordinates, row after row as
// its top window's surface holds them (without their alpha); empty when the window shows no surface.
inline std::vector<uint32_t> ScreenPixels(HWND window, POINT topLeft, POINT bottomRight) {
    const HWND root = ::GetAncestor(window, GA_ROOT);
    POINT corners[2] = {topLeft, bottomRight};
    ::MapWindowPoints(window, root, corners, 2);
    std::vector<uint32_t> pixels;
    const auto surface = platform::WindowSurface(root);
    if (!surface)
        return pixels;
    surface->BeginAccess();
    const int top = std::max(0, static_cast<int>(corners[0].y));
    const int bottom = std::min(surface->Height(), static_cast<int>(corners[1].y));
    const int left = std::max(0, static_cast<int>(corners[0].x));
    const int right = std::min(surface->Width(), static_cast<int>(corners[1].x));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.push_back(surface->Row(y)[x] & 0xFFFFFF);
    surface->EndAccess();
    return pixels;
}

// The code typed where the focus is, and the wizard's Enter once it offers the code. A code shorter
// than six characters (a Hong Kong index's) is typed without its padding.
inline void TypeCode(const StockUserInfo* stock) {
    std::string code(stock->code.code, 6);
    code.erase(code.find_last_not_of(std::string(" \0", 2)) + 1);
    platform::testing::TypeText(code.substr(0, 1));
    ASSERT_TRUE(frame_testing::RunProgramUntil([] { return ::GetFocus() != nullptr; }));
    platform::testing::TypeText(code.substr(1));
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] { return frame_testing::WizardOffers(code); }))
        << "the wizard found " << code;
    platform::testing::PressKey(VK_RETURN);
}

// A right click in the middle of the window, whose menu answers with the command once its item was
// read; the item's name.
inline std::string RightClickFor(platform::testing::ModalAnswers& answers, CWnd* window, UINT command) {
    std::string item;
    answers.Act(
        platform::ModalKind::Menu,
        [&item, command](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                if (::GetMenuItemID(menu, i) == command)
                    item = platform::MenuItemName(menu, static_cast<UINT>(i));
        },
        static_cast<INT_PTR>(command));
    CRect client;
    window->GetClientRect(&client);
    platform::testing::Click(window->m_hWnd, client.CenterPoint(), WM_RBUTTONDOWN);
    return item;
}

// The colour the shipped tool pictures leave transparent.
inline constexpr COLORREF kToolPicturesMask = 0x808000;

class DemoProgramRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::PrepareDemoStart("技术分析");
        FillProgramServices();
        ASSERT_NO_FATAL_FAILURE(BeforeStart());
        ASSERT_NO_FATAL_FAILURE(StartOnTheKLine());
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        services.Clear();
        ProgramRoadTest::TearDown();
        FreeColumnDictionary();
        ResetPublicData();
        platform::BringStatesToRest();
    }
    // What a road puts in the program folder before the program starts over it.
    virtual void BeforeStart() {}
    // The program closed and started again over the same folder, as a user's next run; the close
    // emptied every service the start had filled.
    void Restart() {
        Stop();
        runners.Clear();
        services.Clear();
        CUOChildFrame::ResetOncePerProcess();
        ResetPublicData();
        FillProgramServices();
        ASSERT_NO_FATAL_FAILURE(StartOnTheKLine());
    }
    // A key pressed and let go where the focus is.
    static void Tap(UINT key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
        platform::testing::PumpAsTheProgram();
    }
    // F5 on the shown page, and the program run until its intraday pane holds more than the given
    // minutes of the day.
    static void SwitchToTheTrend(int pastMinutes) {
        ShownPage()->SetFocus();
        Tap(VK_F5);
        ASSERT_TRUE(frame_testing::RunProgramUntil([pastMinutes] {
            return ShownTrend() != nullptr && ShownTrend()->GetDataCount() > pastMinutes;
        })) << "the day's minutes";
    }
    // A chord as a hand plays it: the modifier held while the key goes down and up.
    static void Chord(UINT modifier, UINT key) {
        for (const auto& [vk, down] : {std::pair{modifier, true}, std::pair{key, true}, std::pair{key, false},
                                       std::pair{modifier, false}}) {
            platform::InjectKey(vk, down);
            platform::testing::PumpAsTheProgram();
        }
    }
    // The program folder of a test has no pictures: the chart's tool pictures take the shipped
    // strip, as the program's start loads it from its own folder.
    static void LoadShippedToolPictures() {
        CImageListEx* pictures = ChartIconList();
        ASSERT_NE(pictures, nullptr);
        if (pictures->GetImageCount() == 0) {
            CBitmap strip;
            strip.Attach(static_cast<HBITMAP>(
                ::LoadImage(nullptr, LMR_RUNTIME_DIR "/res/28601.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
            pictures->Add(&strip, kToolPicturesMask);
        }
        ASSERT_GT(pictures->GetImageCount(), 100);
    }
    // A command of the main menu.
    void Command(UINT id) {
        app->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        platform::testing::PumpAsTheProgram();
    }
    // The instrument laid over the shown chart, picked in the chooser that 叠加股票 opens.
    void OverlayThroughTheChooser(StockUserInfo* other) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND picker) {
                auto* dialog = dynamic_cast<CDlgSelStock*>(CWnd::FromHandlePermanent(picker));
                ASSERT_NE(nullptr, dialog);
                dialog->PickStock(other);
            },
            IDCANCEL, CDlgSelStock::kTemplateId);
        Command(kOverlayInstrumentCommand);
        EXPECT_EQ(0u, answers.Pending());
    }
    // The pop-up of the menu whose name starts so, opened as the menu loop opens it (the main
    // window prepares it first); null when the menu holds none.
    HMENU OpenSubMenu(HMENU parent, const std::string& name) {
        for (int i = 0; i < ::GetMenuItemCount(parent); ++i) {
            const HMENU popup = ::GetSubMenu(parent, i);
            if (popup == nullptr || platform::MenuItemName(parent, static_cast<UINT>(i)).rfind(name, 0) != 0)
                continue;
            app->m_pMainWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), i);
            platform::testing::PumpAsTheProgram();
            return popup;
        }
        return nullptr;
    }
    // The layout of the name chosen from the layout menu, as the menu loop numbers it.
    void OpenLayoutFromMenu(const std::string& name) {
        HMENU layouts = OpenSubMenu(::GetMenu(app->m_pMainWnd->m_hWnd), "版面");
        ASSERT_NE(layouts, nullptr);
        CMenu* menu = CMenu::FromHandle(layouts);
        for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
            const std::string text(MenuItemText(menu, i));
            if (text.size() > name.size() &&
                text.compare(text.size() - name.size(), name.size(), name) == 0 &&
                menu->GetMenuItemID(i) != static_cast<UINT>(-1)) {
                Command(menu->GetMenuItemID(i));
                return;
            }
        }
        FAIL() << name << " is not in the layout menu";
    }

    CommandRunnerSet runners;
    ServiceSet services;

private:
    void FillProgramServices() {
        RegisterProgramRunners(runners);
        FillStartServices();
    }
    void StartOnTheKLine() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            return ShownPage() != nullptr && ShownPage()->GetCurrentStock(0) != nullptr;
        })) << "the start page's K-line";
    }
    // What the program's start gives the pages: F1 and F2 open the detail tables, report pages get
    // their table hosts, and the tables their page frames and menus.
    void FillStartServices() {
        services.Fill(DetailTableSwitch, &SwitchDetailTableByKey);
        InstallTableHosts(services);
        InstallTableOpening(services);
        InstallGridFrameHooks(services);
    }
};

// The demo program started on the K-line page, run until the chart shows more than the given bars.
class DemoKLineRoadTest : public DemoProgramRoadTest {
protected:
    explicit DemoKLineRoadTest(int pastBar = 10) : pastBar_(pastBar) {}
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntilKLineBars(pastBar_)) << "the K-line's bars";
    }

private:
    int pastBar_;
};

// The same with the page holding the keys' focus.
class DemoFocusedKLineRoadTest : public DemoKLineRoadTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoKLineRoadTest::SetUp());
        ShownPage()->SetFocus();
        platform::testing::PumpAsTheProgram();
    }
};

// The demo program started on the K-line page and switched to the day's trend, run until the trend
// holds more than the given minutes, with the page holding the keys' focus.
class DemoTrendRoadTest : public DemoProgramRoadTest {
protected:
    explicit DemoTrendRoadTest(int pastMinutes = 10) : pastMinutes_(pastMinutes) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoProgramRoadTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(SwitchToTheTrend(pastMinutes_));
        ShownPage()->SetFocus();
        platform::testing::PumpAsTheProgram();
    }

private:
    int pastMinutes_;
};

} // namespace runners_testing
