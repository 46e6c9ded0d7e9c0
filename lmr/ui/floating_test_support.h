#pragma once
// Test support of the floating quote windows and the mini window: a main window of the application
// with one page template whose frames keep the "Compile Drag Data" requests they get, the shipped
// skin pictures in the test's program folder, and the settings' built-in colours.
#include "lmr/ui/user_item_data.h"

#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floating_testing {

// The instruments a page frame was asked to open, as "wParam code".
inline std::vector<std::string>& OpenedInstruments() {
    static std::vector<std::string> opened;
    return opened;
}

class OpeningFrame : public CUOChildFrame {
    DECLARE_DYNCREATE(OpeningFrame)
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage() && lParam != 0) {
            const auto* open = reinterpret_cast<const PageOpenParam*>(lParam);
            OpenedInstruments().push_back(std::to_string(wParam) + " " + std::string(open->code.code, 6));
            return 1;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
};

// The application's main window, keeping the commands it is sent.
using CommandMain = platform::testing::CommandKeepingWindow<CMDIFrameWnd>;

class FloatingTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        shipped_files_testing::CopyShippedFolder("Face");
        GetPublicData()->InitDefaults();
        RegisterDemoMarkets();
        CUOChildFrame::ResetOncePerProcess();
        OpenedInstruments().clear();
        main = new CommandMain;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        auto* pageTemplate = new CUOMultiDocTemplate(
            0, RUNTIME_CLASS(CMarvaneDoc), RUNTIME_CLASS(OpeningFrame), RUNTIME_CLASS(CViewCutPage));
        app.AddDocTemplate(pageTemplate);
        app.GetUODocManager()->RegisterTemplate(CUODocManager::kQuotePageTemplateId, pageTemplate);
    }
    void TearDown() override {
        ClearUserItems();
        app.m_pMainWnd = nullptr;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    // A record of the floating-watch block, priced in cents.
    static UserItemData Record(const char* code, const char* name, int latest, int change, double percent) {
        UserItemData record;
        record.code = code;
        record.name = name;
        record.latest = latest;
        record.high = latest + 10;
        record.low = latest - 10;
        record.change = change;
        record.changePercent = percent;
        record.reference = latest - change;
        record.priceUnit = 100;
        record.decimals = 2;
        return record;
    }

    CUOControlApp app;
    CommandMain* main = nullptr;
};

} // namespace floating_testing
