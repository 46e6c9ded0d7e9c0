// The page frames' side panels as the program registers them: each bar id makes its panel on the main
// window, and the registrations go with their set.
#include "lmr/runners/level2_runners.h"

#include "lmr/ui/dlg_tool_bar_right.h"
#include "lmr/ui/lvl2_panels.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace main_frame_testing;

class Level2RunnersTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        RegisterLevel2Runners(runners);
    }
    // The runner set is a member and would outlive TearDown, so it is cleared by hand while the
    // base fixture's main window is still there.
    void TearDown() override {
        runners.Clear();
        MainFrameTest::TearDown();
    }
    // No page view is passed, so the kinds that link to a page are made unlinked here.
    CControlBar* Make(WORD id) { return CreateControlBar(main->GetBarMap(), main, nullptr, id); }
    CommandRunnerSet runners;
};

// A bar of the wrong kind casts to null, so each expectation checks the creation and the type
// together.
TEST_F(Level2RunnersTest, EachBarIdMakesItsPanelUntilTheSetGoes) {
    auto* right = dynamic_cast<CDlgToolBarRight*>(Make(kRightBarId));
    ASSERT_NE(nullptr, right) << "the right-hand quote bar";
    EXPECT_NE(nullptr, right->GetView());
    EXPECT_NE(nullptr, dynamic_cast<CLvl2Right*>(Make(kLevel2RightBarId)));
    auto* simple = dynamic_cast<CLvl2Simple*>(Make(kLevel2SimpleBarId));
    ASSERT_NE(nullptr, simple);
    EXPECT_NE(nullptr, simple->GetView());
    EXPECT_NE(nullptr, dynamic_cast<CLvl2Bottom*>(Make(kLevel2BottomBarId)));
    for (WORD id : {kRightBarId, kLevel2RightBarId, kLevel2SimpleBarId, kLevel2BottomBarId})
        ReleaseControlBar(main->GetBarMap(), id, TRUE);
    // The simple panel's id produced a bar above; with that bar released and the registrations
    // cleared, the same id must yield null.
    runners.Clear();
    EXPECT_EQ(nullptr, Make(kLevel2SimpleBarId));
}

} // namespace
