// The strips' command 101 as a user meets it in the running program, offline over the demo market's
// store: a web address opens the information page on it; any other address opens nothing.
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/ui/title_strip_commands.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;

class StripInfoPageRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::GenerateDemoStore();
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunProgramUntil([] { return GetActiveChildFrame() != nullptr; })) << "the start page";
    }
    void TearDown() override {
        Stop();
        ProgramRoadTest::TearDown();
    }
    static CViewInfo* InfoPage() {
        CPageFrameBase* frame = GetActiveChildFrame();
        return dynamic_cast<CViewInfo*>(frame != nullptr ? frame->GetCurrentPage() : nullptr);
    }
};

TEST_F(StripInfoPageRoadTest, AWebAddressOpensTheInformationPageOnItAndNoOtherDoes) {
    // The page opens within the command, so nothing more to wait for when it stays shut.
    EXPECT_EQ(0, RunStripCommand("101", "file:///etc/passwd", 0));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(InfoPage(), nullptr) << "a local file opens nothing";

    EXPECT_EQ(0, RunStripCommand("101", "http://127.0.0.1:1/news.htm", 0));
    ASSERT_TRUE(RunProgramUntil([] { return InfoPage() != nullptr; })) << "the information page";
    EXPECT_EQ(InfoPage()->GetPageRecord()->type, CViewInfo::kWebTypeCode) << "it shows a web page";
}

} // namespace
