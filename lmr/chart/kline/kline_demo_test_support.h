#pragma once
// A K-line pane of the demo market's first stock on a day of the demo market: the pane's requests go
// to the demo market's answer routine and its answers come back as the page frame hands them over,
// with the formulas the figures show, and a view that writes down what the pane tells it.
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/busy_count.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/zov_wizard_data.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kline_demo {

// A K-line page as the pane meets it: it says it shows a K-line, and records the pane's messages,
// its cursor notices and its command entries.
class KLineView : public right_panel_testing::PanelView {
public:
    KLineView() { pageKind = CUOView::kViewTypeKLine; }
    int OnPaneMessage(int type, void* record) override {
        paneMessages.push_back(type);
        if (type == kMinuteChartCommand && record != nullptr)
            minuteDates.push_back(static_cast<const MinuteChartRequest*>(record)->date);
        return 0;
    }
    void BroadcastCursor(int, void* event) override {
        const auto* notice = static_cast<const CursorEvent*>(event);
        cursorIndexes.push_back(notice->index);
        cursorBars.push_back(*notice->bar);
        cursorBusyCounts.push_back(GetRealTimeBusyCount());
    }
    int OnViewCommand(int code, void*) override {
        commandEntries.push_back(code);
        return 0;
    }
    // The menus shown, each as "id text" items joined by ", " ("-" a separator, "*" after a checked
    // item, "!" after the default one).
    int ShowContextMenu(CUOView*, int, int, CMenu* menu, CWnd*, int, int) override {
        if (menu == nullptr)
            return 0;
        std::string items;
        const UINT fallback = menu->GetDefaultItem(0);
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
            const UINT id = menu->GetMenuItemID(static_cast<int>(i));
            if (!items.empty())
                items += ", ";
            if (id == 0) {
                items += "-";
                continue;
            }
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            items += std::to_string(id) + " " + text.GetString();
            if (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED)
                items += "*";
            if (id == fallback)
                items += "!";
        }
        shownMenus.push_back(items);
        return 1;
    }
    BOOL IsInSplitView() override { return inSplitView; }
    BOOL IsMultiFrameSplit() override { return inSplitView && frameViews > 1; }
    std::vector<std::string> shownMenus;
    BOOL inSplitView = FALSE;
    int frameViews = 1;
    // The view's logical and device coordinates are the same; the areas repainted from the picture
    // pass here.
    void LogicalToDeviceRect(RECT* rect) override { repainted.push_back(*rect); }
    CUOBase* FindCommandObject(int command) override {
        return command == kBottomMoveCostCommand ? costFigure : nullptr;
    }
    // The page record's K-line block a new pane reads, when the test gives one.
    void* GetPageInfo() override { return pageInfo; }
    void* pageInfo = nullptr;
    // The trading hours of a date, when the test gives a season's (the dates asked are kept).
    MarketKindEntry* GetSeasonKindEntry(WORD, LONG date) override {
        seasonDates.push_back(date);
        return seasonEntry;
    }
    MarketKindEntry* seasonEntry = nullptr;
    std::vector<LONG> seasonDates;
    std::vector<int> paneMessages;
    std::vector<DWORD> minuteDates;
    std::vector<int> cursorIndexes;
    std::vector<CursorBarRecord> cursorBars;
    // The busy count while each cursor notice was made.
    std::vector<int> cursorBusyCounts;
    std::vector<int> commandEntries;
    std::vector<RECT> repainted;
    // The separate chip-distribution figure of the page.
    CUOBase* costFigure = nullptr;
};

class KLineDemoTest : public right_panel_testing::DemoDayFixture<KLineView> {
protected:
    void SetUp() override {
        DemoDayFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, engine.Register("KLINE", "OPEN;HIGH;LOW;CLOSE;"));
        ASSERT_NE(nullptr, engine.Register("MA", "MA1:MA(CLOSE,5);MA2:MA(CLOSE,10);", {},
                                           FormulaKindIndicator, indicator::kOverlayFormula));
        ASSERT_NE(nullptr, engine.Register("BOLL", "MID:MA(CLOSE,20);", {}, FormulaKindIndicator,
                                           indicator::kOverlayFormula));
        ASSERT_NE(nullptr, engine.Register("VOL", "VOLUME:VOL,VOLSTICK;MA5:MA(VOLUME,5);"));
        ASSERT_NE(nullptr, engine.Register("MACD", "DIFF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIFF,9);"));
        ASSERT_NE(nullptr, engine.Register("KDJ", "KLINE1:SMA(CLOSE,3,1);"));
        ASSERT_NE(nullptr, engine.Register("RSI", "RSILINE:SMA(CLOSE,6,1);"));
        ASSERT_NE(nullptr, engine.Register("OBV", "OBVLINE:CLOSE-OPEN;"));
        ASSERT_NE(nullptr, engine.Register("DMI", "DMILINE:HIGH-LOW;"));
        // The user settings file, as an installation has it: the pane's switches are written into it.
        std::filesystem::create_directories(
            platform::NativePath(std::string(GetUserPath(kUserPathUserSettings, 0))));
        std::ofstream(platform::NativePath(std::string(CCutTechAnalysis::UserSettingsFile())));
        // The page's window: it has the focus, so keys held reach the key state.
        platform::testing::MessageLog::Entries().clear();
        platform::testing::RegisterLoggingClass("KLineDemoPage", CS_DBLCLKS);
        view.window =
            platform::testing::CreateTestWindow("KLineDemoPage", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600});
        platform::testing::RegisterLoggingClass("KLineDemoFrame");
        frame.window = platform::testing::CreateTestWindow("KLineDemoFrame", WS_POPUP, RECT{0, 0, 100, 100});
        ::SetFocus(view.window);
        platform::testing::RunUntilIdle();
    }
    // The commands the page frame's window was sent.
    static std::vector<WPARAM> FrameCommands(HWND window) {
        std::vector<WPARAM> commands;
        for (const auto& entry : platform::testing::MessageLog::Entries())
            if (entry.hwnd == window && entry.message == WM_COMMAND)
                commands.push_back(entry.wParam);
        return commands;
    }
    void TearDown() override {
        ForgetPane();
        platform::testing::DestroyTestWindows();
        platform::testing::MessageLog::Entries().clear();
        GetPublicData()->ClearOptionBits(CCutBase::kCrossOption | CCutBase::kRightAxisLabels, 0);
        platform::BringStatesToRest();
        DemoDayFixture::TearDown();
    }
    // A pane of the period with its figures laid out in the size, answered by the demo market.
    CCutTechAnalysis& MakePane(int period = 6, int charts = 3, RECT rect = RECT{0, 0, 800, 600}) {
        ForgetPane();
        // Bars eight pixels apart, so that every bar has pixels of its own.
        app->WriteProfileString("k线缩放比例", "比例", "11");
        pane = std::make_unique<CCutTechAnalysis>(rect, &view, stock, charts, period, 0, 0, nullptr);
        pane->SetRect(rect, &view);
        view.SetCurrentCut(pane.get());
        pane->SendAsk();
        Pump();
        Serve();
        // The page lays its pane out again once the bars are in: the newest ones show.
        pane->ArrangeFigures(rect, &view, 0);
        return *pane;
    }
    // The view lets go of the pane before it goes.
    void ForgetPane() {
        view.RemoveAllObjects();
        view.SetCurrentCut(nullptr);
        pane.reset();
    }
    // Hands every container sent since the last call to the demo market, its answers to the pane.
    void Serve() {
        for (const std::string& answer : NewAnswers())
            Deliver(answer);
    }
    void Deliver(const std::string& bytes) { DemoDayFixture::Deliver(*pane, bytes); }
    // The K-line requests sent since the mark.
    size_t KLineAsksSince(size_t mark) const { return pane_testing::SentKLineAsks(frame).size() - mark; }
    size_t KLineAsks() const { return pane_testing::SentKLineAsks(frame).size(); }
    CDrawTechKLine* Main() const { return pane->FindFigureByID(CCutTechAnalysis::kMainFigureId); }
    const StockDay& Bar(int index) const { return pane->m_pMainData->GetBar(index); }
    int BarCount() const { return pane->m_pMainData->GetCount(); }
    // A list of records "NAME" or "NAME,ITEM,..."; the caller frees them.
    static std::vector<ZovWizardData*> List(std::initializer_list<std::vector<const char*>> records) {
        std::vector<ZovWizardData*> list;
        for (const auto& record : records) {
            auto* data = new ZovWizardData;
            data->name = record[0];
            for (size_t i = 1; i < record.size(); ++i)
                data->formulas.Add(record[i]);
            list.push_back(data);
        }
        return list;
    }
    // The pane's figures built from the records.
    void Apply(std::initializer_list<std::vector<const char*>> records) {
        std::vector<ZovWizardData*> list = List(records);
        ASSERT_EQ(1, pane->ApplyIndicatorGroups(0, &list));
        FreeWizardList(&list);
    }
    // The formula names of the figures of every group, "KLINE,MA;VOL;".
    std::string Groups() const {
        CString text;
        pane->GetIndicatorList(0, &text);
        return text.GetString();
    }

    kline_testing::FormulaEngine engine;
    std::unique_ptr<CCutTechAnalysis> pane;
};

} // namespace kline_demo
