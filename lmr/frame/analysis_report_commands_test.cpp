// The analysis-report commands as the menus give them: the report page frame opens once and shows
// the report the command names, by its page kind and with the command in the record's code.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/page_routes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <vector>

using namespace platform::testing;

namespace {

std::vector<StockLinkParam>& ShownReports() {
    static std::vector<StockLinkParam> records;
    return records;
}

// The report page, writing down the records it is asked to show.
class ReportAnalysisStandIn : public CViewCutPage {
    DECLARE_DYNCREATE(ReportAnalysisStandIn)
public:
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        ShownReports().push_back(*record);
        return 1;
    }
};
IMPLEMENT_DYNCREATE(ReportAnalysisStandIn, CViewCutPage)

class AnalysisReportCommandsTest : public frame_testing::PageProgramTest<> {
protected:
    void SetUp() override {
        ShownReports().clear();
        // The pages open page frames as the program routes them.
        InstallPageRoutes(services);
        PageProgramTest::SetUp();
        frame_testing::AddPageTemplate(app, 26024, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(ReportAnalysisStandIn));
        AddPage<CViewCutPage>();
    }

    void Run(UINT id) { frame->RunMenuCommand(id, {CommandSource::Kind::Menu, nullptr}); }

    ServiceSet services;
};

TEST_F(AnalysisReportCommandsTest, EachReportCommandShowsItsReportInTheOneReportPage) {
    const struct {
        UINT id;
        LONG kind;
    } cases[] = {
        {kIndicatorRankingCommand, 134}, {kHotBlocksCommand, 144}, {kStrengthReportCommand, 135},
        {29913, 136},                    {29916, 136},
    };
    for (const auto& c : cases) {
        ShownReports().clear();
        Run(c.id);
        ASSERT_EQ(ShownReports().size(), 1u) << c.id;
        EXPECT_EQ(ShownReports()[0].type, c.kind) << c.id;
        DWORD command = 0;
        std::memcpy(&command, &ShownReports()[0].code, sizeof command);
        EXPECT_EQ(command, c.id);
    }
    EXPECT_EQ(frame_testing::CountPageDocuments(app, 26024), 1) << "found again, not opened anew";
}

TEST_F(AnalysisReportCommandsTest, TheRatingOnlyBringsTheReportPageForwardAndAReportWithoutKindStops) {
    for (UINT id : {static_cast<UINT>(kTradingSystemRatingCommand), 29917u}) {
        Run(id);
        EXPECT_TRUE(ShownReports().empty()) << id;
    }
    EXPECT_EQ(frame_testing::CountPageDocuments(app, 26024), 1) << "the report page frame opened";
}

} // namespace
