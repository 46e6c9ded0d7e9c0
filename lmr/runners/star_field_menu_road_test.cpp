// The star field's context menu as a user meets it in the running program, offline over the demo
// market's store: a right click on the field lists the axis columns of the profile by their report
// captions, a choice there moves the stars' axis, and the columns set in the report settings' star
// map mode are still offered after the next star field.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/right/cut_star_field.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/dlg_table_setting.h"

#include "common/config/marvane_app.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using runners_testing::ShownPage;

class StarFieldMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    static CCutStarField* ShownField() {
        return dynamic_cast<CCutStarField*>(ShownPage() != nullptr ? ShownPage()->GetCurrentCut() : nullptr);
    }
    static CPoint FieldMiddle() {
        CRect client;
        ShownPage()->GetClientRect(&client);
        return client.CenterPoint();
    }
    // The user's star field over the start page's instrument, once its chart takes the pointer.
    static void ShowStarField() {
        GetActiveChildFrame()->SendMessage(WM_COMMAND, kStarFieldCommand, 0);
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            const CPoint at = ShownField() != nullptr ? FieldMiddle() : CPoint();
            return ShownField() != nullptr &&
                   ShownField()->HitTestCommand(at, at.x, at.y) == static_cast<int>(kStarFieldMenuCommand);
        })) << "the star field shows its chart";
    }
    // Right-clicks the field and picks the command from its menu; the menu's items are listed as
    // "sub-menu: item;" and the picked item is looked up by its caption's start.
    struct Pick {
        UINT found = 0;
        std::string listed;
    };
    static Pick PickInMenu(const std::string& caption, UINT command, ModalAnswers& answers) {
        Pick pick;
        answers.Act(
            platform::ModalKind::Menu,
            [&](HWND menuWindow) {
                const auto menu = reinterpret_cast<HMENU>(::SendMessage(menuWindow, MN_GETHMENU, 0, 0));
                ListItems(menu, "", caption, &pick);
            },
            static_cast<INT_PTR>(command));
        platform::testing::Click(ShownPage()->m_hWnd, FieldMiddle(), WM_RBUTTONDOWN);
        RunUntilIdle();
        return pick;
    }
    static void ListItems(HMENU menu, const std::string& under, const std::string& caption, Pick* pick) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            const std::string name = platform::MenuItemName(menu, static_cast<UINT>(i));
            if (HMENU sub = ::GetSubMenu(menu, i)) {
                ListItems(sub, name, caption, pick);
                continue;
            }
            pick->listed += under + ": " + name + ";";
            if (pick->found == 0 && name.rfind(caption, 0) == 0)
                pick->found = ::GetMenuItemID(menu, i);
        }
    }
};

TEST_F(StarFieldMenuRoadTest, AColumnChosenInAnAxisMenuBecomesTheFieldsAxis) {
    ASSERT_NO_FATAL_FAILURE(ShowStarField());
    const struct {
        const char* caption;
        UINT command;
        WORD x;
        WORD y;
    } cases[] = {{"固定资产", kStarFieldXAxisCommands.first + 2, 11174, CCutStarField::kDefaultYColumn},
                 {"涨跌", kStarFieldYAxisCommands.first + 2, 11174, 10050},
                 {"价盘星空图", kStarFieldPricePairCommand, CCutStarField::kDefaultXColumn,
                  CCutStarField::kDefaultYColumn}};
    for (const auto& c : cases) {
        ModalAnswers answers;
        const Pick pick = PickInMenu(c.caption, c.command, answers);
        ASSERT_EQ(pick.found, c.command) << pick.listed;
        EXPECT_EQ(pick.listed.find("可选"), std::string::npos) << "the stand-ins give way: " << pick.listed;
        WORD x = 0;
        WORD y = 0;
        ShownField()->GetAxisColumns(&x, &y);
        EXPECT_EQ(x, c.x) << c.caption;
        EXPECT_EQ(y, c.y) << c.caption;
        EXPECT_EQ(std::string(GetMarvaneApp()->GetProfileString("星空图X", "Current", "")),
                  std::to_string(c.x));
    }
}

TEST_F(StarFieldMenuRoadTest, TheSettingsItemOpensTheStarMapModeOfTheColumnDialog) {
    ASSERT_NO_FATAL_FAILURE(ShowStarField());
    ModalAnswers answers;
    const Pick pick = PickInMenu("参数设置", kStarFieldSettingsCommand, answers);
    ASSERT_EQ(pick.found, static_cast<UINT>(kStarFieldSettingsCommand)) << pick.listed;
    std::vector<UINT> dialogs;
    for (const platform::ModalRequest& request : answers.Requests())
        if (request.kind != platform::ModalKind::Menu)
            dialogs.push_back(request.templateId);
    EXPECT_EQ(dialogs, std::vector<UINT>{CDlgTableSetting::kStarMapMode});
}

TEST_F(StarFieldMenuRoadTest, TheColumnsTheUserSetAreKeptByTheNextStarFieldAndOffered) {
    // As the star map mode of the report settings saves three X columns: the other keys are gone.
    IMarvaneApp* profile = GetMarvaneApp();
    for (UINT i = 0; i < CCutStarField::kAxisChoices; ++i)
        profile->WriteProfileString("星空图X", std::to_string(kStarFieldXAxisCommands.first + i).c_str(),
                                    nullptr);
    for (const auto& [key, column] : {std::pair{"29190", "11152"}, {"29191", "11153"}, {"29192", "11154"}})
        profile->WriteProfileString("星空图X", key, column);
    ASSERT_NO_FATAL_FAILURE(ShowStarField());
    EXPECT_EQ(std::string(profile->GetProfileString("星空图X", "29190", "")), "11152");
    EXPECT_EQ(std::string(profile->GetProfileString("星空图X", "29193", "")), "");
    EXPECT_NE(std::string(profile->GetProfileString("星空图Y", "29211", "")), "")
        << "an axis the user never set gets the built-in choices";
    ModalAnswers answers;
    const Pick pick = PickInMenu("no such item", 0, answers);
    EXPECT_NE(pick.listed.find("选择X轴: 国家股;选择X轴: 发起人法人股;选择X轴: 法人股;选择Y轴:"),
              std::string::npos)
        << pick.listed;
}

} // namespace
