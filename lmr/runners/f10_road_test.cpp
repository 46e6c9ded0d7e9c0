// F10 as a user meets it in the running program, offline over the demo market's store: on the
// start page's K-line it opens the information page on the instrument's company text from the
// information server, and one Esc brings the K-line back.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;

// Page() and ChartStock() look everything up afresh on each call and yield null along the way, so
// the waits can poll them while pages are still being built or swapped.
class F10RoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::PrepareDemoStart("技术分析");
        // A fatal assertion inside Start() only leaves Start() itself; the macro carries the
        // failure out here, so the chart wait does not run on a program that never started.
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunProgramUntil([] { return ChartStock() != nullptr; })) << "the start page's chart";
    }
    static CViewCutPage* Page() {
        CPageFrameBase* frame = GetActiveChildFrame();
        return frame != nullptr ? frame->GetCurrentPage() : nullptr;
    }
    static StockUserInfo* ChartStock() {
        CUODrawObj* pane = Page() != nullptr ? Page()->GetCurrentCut() : nullptr;
        return pane != nullptr ? pane->GetStock() : nullptr;
    }
    // Empty while the current page is not an information page, so it can be polled from before the
    // switch.
    static CString ShownInformation() {
        CString shown;
        if (auto* view = dynamic_cast<CViewInfo*>(Page()))
            view->GetDisplayedText(shown, nullptr);
        return shown;
    }
};

TEST_F(F10RoadTest, F10ShowsTheInstrumentsCompanyTextAndOneEscBringsTheKLineBack) {
    CViewCutPage* chart = Page();
    // Copied by value, because the last check compares it with the chart's instrument after the
    // round trip.
    const CodeInfo code = ChartStock()->code;
    CString codeText = CodeInfoToText(&code);
    // Trailing blanks would otherwise become part of the served path.
    codeText.TrimRight();
    peers::HttpPeer server;
    peers::HttpReply reply;
    reply.body = "公司概况\r\n主营业务\r\n";
    server.Serve("/ZS/" + std::string(codeText.GetString()) + ".txt", reply);
    const CString companyData = GetUserPath(kUserPathSettings, 0) + "F10.cfg";
    WriteIniString("IP", "ip", server.Url("").c_str(), companyData);
    // The instrument's group maps to ZS, the same folder name as in the path served above.
    WriteIniString("parth1", "国际指数", "ZS", companyData);

    chart->SetFocus();
    platform::testing::PressKey(VK_F10);
    // The body's \r\n line ends are read back as a lone \r.
    ASSERT_TRUE(RunProgramUntil([] { return ShownInformation() == "公司概况\r主营业务\r"; }))
        << "the company text in the information page";
    auto* information = dynamic_cast<CViewInfo*>(Page());
    ASSERT_NE(information->GetTextCtrl(), nullptr);
    CRect draw, text;
    information->GetDrawRect(&draw);
    information->GetTextCtrl()->GetWindowRect(&text);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
    // compared with the page's own drawing area.
    information->ScreenToClient(&text);
    EXPECT_EQ(text, draw) << "the text fills the page";

    information->GetTextCtrl()->SetFocus();
    platform::testing::PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunProgramUntil([&] { return Page() == chart; })) << "back on the K-line";
    // The messages still waiting are handled first, so a second return would show in the next
    // check.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Page(), chart) << "the key's release does not return again";
    EXPECT_TRUE(IsSameCode(&ChartStock()->code, &code));
}

} // namespace
