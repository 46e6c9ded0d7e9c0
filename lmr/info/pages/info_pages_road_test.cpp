// The information pages as the running program reaches them.
#include "lmr/info/pages/view_info.h"

#include "lmr/frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/shipped_folder_test_support.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/page_load_flag.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::testing::RunUntilIdle;

class InfoPagesRoadTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_testing::UseShippedProgramFolder();
        SetPageLoadComplete(0);
    }
    void TearDown() override {
        if (app != nullptr) {
            main_frame_testing::CloseTestMainWindow(app->m_pMainWnd);
            app.reset();
        }
        CUOChildFrame::ResetOncePerProcess();
        ClearPinyinTable();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        WindowTest::TearDown();
    }
    void Start() {
        SetLoginRunner(nullptr);
        app = std::make_unique<CMarvaneApp>();
        ASSERT_TRUE(app->InitInstance());
        RunUntilIdle();
    }

    std::unique_ptr<CMarvaneApp> app;
};

TEST_F(InfoPagesRoadTest, AnAddressHandedToThePageFrameOpensInTheInformationPage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CPageFrameBase* frame = GetActiveChildFrame();
    ASSERT_NE(frame, nullptr);
    PageOpenParam record;
    record.Reset();
    record.SetName("http://127.0.0.1:9/tree-item");
    frame->SendMessage(messages::CompileDragDataMessage(), 4107, reinterpret_cast<LPARAM>(&record));
    RunUntilIdle();
    CPageFrameBase* shown = GetActiveChildFrame();
    ASSERT_NE(shown, nullptr);
    auto* page = dynamic_cast<CViewInfo*>(shown->GetCurrentPage());
    ASSERT_NE(page, nullptr) << "the information page opened";
    platform::HeadlessWebView* browser = platform::AsHeadless(CViewInfo::SharedBrowser());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->Calls().back(), "Navigate http://127.0.0.1:9/tree-item");
    EXPECT_EQ(page->GetTitle(), CString("浏览器"));
}

} // namespace
