// The side bars of the main window in the running program, the favourites bar 掌中宝 and the
// information-tree bar: shown from the main menu, they follow the colours the user chooses afterwards.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/dlg_favorite.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

// The light template as the user saved it from the colour page: another background for the
// information windows.
constexpr COLORREF kSavedInfoBackground = 0x00E0F0FF;

class FavouritesBarRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        CString value;
        value.Format("1;83;-1;0;%lu", static_cast<unsigned long>(kSavedInfoBackground));
        WriteIniString("白色经典", "资讯背景颜色-83", value,
                       GetUserPath(kUserPathSettings, 0) + "ColorTempl.cfg");
    }
};

TEST_F(FavouritesBarRoadTest, TheBarsTreesTakeTheInformationColoursOfAColourStyleChosenLater) {
    Command(kFavouritesBarCommand);
    auto* bar = dynamic_cast<CDlgFavorite*>(GetFavouritesBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    ASSERT_NE(bar->GetFunctionTree(), nullptr);
    ASSERT_NE(bar->GetFunctionTree()->GetBkColor(), kSavedInfoBackground);

    Command(kLightStyleCommand);
    EXPECT_EQ(bar->GetFunctionTree()->GetBkColor(), kSavedInfoBackground);
    EXPECT_EQ(bar->GetStockTree()->GetBkColor(), kSavedInfoBackground);
}

TEST_F(FavouritesBarRoadTest, TheInformationTreeTakesTheInformationColoursOfAColourStyleChosenLater) {
    Command(kInfoTreeCommand);
    CDlgToolBarInfoTree* bar = ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::TreeOnly);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetInfoTree(), nullptr);
    ASSERT_NE(bar->GetInfoTree()->GetBkColor(), kSavedInfoBackground);

    Command(kLightStyleCommand);
    EXPECT_EQ(bar->GetInfoTree()->GetBkColor(), kSavedInfoBackground);
}

} // namespace
