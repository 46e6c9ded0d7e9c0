// The analysis menu's block and trend entries ask for what the text main menu's entries of the same
// names ask for, and the page gets the command as well.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/menu_action.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/mdi_frame_wnd.h"

#include <string>
#include <vector>

namespace {

class LinkTextCommandTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        main->MDIActivate(frame);
        page = AddPage<frame_testing::CommandLogPage>();
        // Both pickers note what they were asked for and are cancelled.
        services.Fill(GetMenuActionPickers().instrument, [this](CWnd*, StockLinkParam* record) {
            asked.push_back("instrument " + std::to_string(record->type) + ";" +
                            std::to_string(record->flags));
            return false;
        });
        services.Fill(GetMenuActionPickers().stockType, [this](CWnd*, WORD*) {
            asked.push_back("market family");
            return false;
        });
    }
    frame_testing::CommandLogPage* page = nullptr;
    std::vector<std::string> asked;
    ServiceSet services;
};

TEST_F(LinkTextCommandTest, BlocksAskForTheMarketFamilyAndTrendsForTheInstrument) {
    const struct {
        UINT id;
        const char* asked;
    } cases[] = {
        {29887, "market family"},    {29888, "market family"},    {29889, "market family"},
        {29891, "instrument 96;48"}, {29892, "instrument 96;49"}, {29893, "instrument 96;50"},
    };
    for (const auto& c : cases) {
        asked.clear();
        page->commands.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(asked, std::vector<std::string>{c.asked}) << c.id;
        EXPECT_EQ(page->commands, std::vector<UINT>{c.id}) << "the page gets the command after its link";
    }
}

} // namespace
