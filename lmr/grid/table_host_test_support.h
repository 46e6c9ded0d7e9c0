#pragma once
// Test support of the report host window: market descriptors made to measure, the settings files of
// a test program folder, a small report grid registered for the quote-report type, and a page frame
// whose host windows the tests make.
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/fixed_text.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/report_grid_types.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/view_report.h"
#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A report that lists (market word & 0xF) + 2 rows of its market in two columns, and says so when
// asked for the list it shows already.
class SmallReport : public CUOGridTable {
public:
    int Load(const StockLinkParam* param) {
        if (rowCount > 1 && param->code.market == shownMarket)
            return 3;
        shownMarket = param->code.market;
        SetTableParam(param);
        SetColumnCount(2);
        SetFixedRowCount(1);
        SetRowCount((param->code.market & 0xF) + 3);
        SetItemText(0, 0, "代码");
        SetItemText(0, 1, "名称");
        for (int row = 1; row < rowCount; ++row) {
            CString code;
            code.Format("%04x%02d", param->code.market, row);
            SetItemText(row, 0, code);
        }
        return 1;
    }
    WORD shownMarket = 0;
};

class TableHostTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        UseBuiltInSettingsOnce();
        EmptyBourseRegistry();
        settings = GetUserPath(kUserPathSettings, 0);
        ::CreateDirectory(settings, nullptr);
        activeFrame = GetGridFrameHooks().activeChildFrame.Fill([this] { return static_cast<CWnd*>(frame); });
        InstallTableHosts(hosts);
        if (const ReportGridKind* installed = FindReportGridKind(kReportQuote))
            installedQuoteKind = *installed;
    }
    void TearDown() override {
        if (host != nullptr && ::IsWindow(host->m_hWnd))
            host->DestroyWindow();
        host.reset();
        UnregisterReportGridKind(kReportQuote);
        if (installedQuoteKind.make)
            RegisterReportGridKind(kReportQuote, installedQuoteKind);
        // Report grids build the column dictionary on first use and choose its group in force.
        SetCurrentColGroup("");
        FreeColumnDictionary();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    void Write(const char* file, const char* section, const char* key, const char* value) {
        ASSERT_TRUE(::WritePrivateProfileString(section, key, value, settings + file));
    }
    void StartPage(const char* name) { Write("FilterMenu.cfg", "启动首页", "定制页面", name); }
    // A report page of the demo's Shanghai A shares in the grid of its own table host; the grid, or
    // null when the page made none.
    CUOGridTable* OpenShanghaiReportPage(CViewReport** report) {
        RegisterDemoMarkets();
        SetCurrentColGroup("自选");
        StartPage("沪深");
        Tabs("沪深", {{"上海A股", "82;8100;1101"}});
        *report = MakeView<CViewReport>(CRect(0, 0, 560, 360));
        (*report)->OnInitialUpdate();
        platform::testing::RunUntilIdle();
        auto* pageHost = dynamic_cast<CTableBaseWnd*>((*report)->m_pTableWnd);
        return pageHost != nullptr ? pageHost->GetGrid() : nullptr;
    }
    // Tab lines of a section of "ReportTab.ini", in order.
    void Tabs(const char* section, std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [caption, definition] : lines)
            Write("ReportTab.ini", section, caption, definition);
    }
    // The quote-report type makes SmallReports, whose loads are logged.
    void RegisterSmallReport() {
        RegisterReportGridKind(kReportQuote,
                               {[] { return new SmallReport; },
                                [this](CUOGridTable* grid, const StockLinkParam* param, TabItemData*) {
                                    char text[16];
                                    std::snprintf(text, sizeof text, "load%x", param->code.market);
                                    loads.push_back(text);
                                    return static_cast<SmallReport*>(grid)->Load(param);
                                }});
    }
    // A host window in the page frame, with the page's parameter when one is given.
    CTableBaseWnd* MakeHost(const StockLinkParam* pageParam = nullptr, CRect rect = CRect(0, 0, 500, 300)) {
        host = std::make_unique<CTableBaseWnd>();
        EXPECT_TRUE(host->Create(pageParam, rect, frame, 101));
        platform::testing::RunUntilIdle();
        return host.get();
    }
    // A host on the page's parameter whose row of my blocks carries the "自定" item (a host whose
    // market tabs include it gives it to every row), put where the user sees it whatever the host's
    // layout makes of this setting, its first item current; null when the host has no such row.
    CZovCoolTab* MakeHostWithCustomItem(const StockLinkParam* pageParam) {
        MakeHost(pageParam);
        CZovCoolTab* bar = host->GetMyBlocksTabBar();
        if (bar == nullptr)
            return nullptr;
        bar->AddMarketTabs(ZovTCItem::kIdCustomMarket, nullptr);
        bar->MoveWindow(0, 0, 400, 24, TRUE);
        bar->SetCurSel(0);
        return bar;
    }
    std::vector<std::string> MainTabTexts() {
        std::vector<std::string> texts;
        CZovCoolTab* bar = host->GetMainTabBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            texts.emplace_back(static_cast<LPCSTR>(bar->GetTCItem(i)->text));
        return texts;
    }
    std::vector<std::string> KeysOf(const char* section, const char* file = "ReportTab.ini") {
        CStringArray keys;
        ReadIniKeyNames(section, keys, settings + file);
        std::vector<std::string> names;
        for (int i = 0; i < keys.GetSize(); ++i)
            names.emplace_back(static_cast<LPCSTR>(keys[i]));
        return names;
    }

    CString settings;
    std::unique_ptr<CTableBaseWnd> host;
    std::vector<std::string> loads;
    ReportGridKind installedQuoteKind;
    // The frame the grid finds active; a test without one lets it go.
    ServiceHandle activeFrame;
    // The report pages' table hosts, as the program fills them.
    ServiceSet hosts;
};

using views_testing::ScriptedMenuFrame;
