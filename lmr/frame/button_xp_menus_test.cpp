// The flat indicator buttons' menus: shown for the active page frame below the button; a choice
// whose formula the settings know is dropped onto the page as a dragged indicator, one they do not
// know drops nothing.
#include "lmr/frame/button_xp_menus.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/popup_menus.h"

#include "common/controls/button_xp.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

using namespace main_frame_testing;

namespace {

// Lists two oscillators in TechList.ini but puts only the second one's formula into the settings'
// table, so one fixture serves both the unknown and the known choice.
class ButtonXPMenusTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        WriteIniString("摆动指标", "相对强弱", "NOSUCHFORMULA",
                       GetUserPath(kUserPathSettings, 0) + "TechList.ini");
        WriteIniString("摆动指标", "威廉指标", "WR", GetUserPath(kUserPathSettings, 0) + "TechList.ini");
        // The name and kind 1 are what the menu's lookup asks for; a formula of another kind would
        // not be meant by "WR" there.
        auto* formula = new CExpression;
        formula->name = "WR";
        formula->kind = 1;
        williams = new CExpValue(formula);
        GetPublicData()->BuildHostContext({});
        ASSERT_NE(AddFormula(GetPublicData()->m_formulaTable, "WR", williams), nullptr);
        InstallButtonXPMenus();
        // A dialog bar's row of its own, apart from the main window's bars.
        ASSERT_TRUE(
            row.CreateEx(0, nullptr, "row", WS_POPUP | WS_VISIBLE, 850, 100, 200, 40, nullptr, nullptr));
        ASSERT_TRUE(button.Create("摆动", CButtonXP::kCreateStyle, CRect(10, 10, 90, 30), &row,
                                  CButtonXP::kSwingIndicatorsMenu));
    }
    void TearDown() override {
        button.DestroyWindow();
        row.DestroyWindow();
        // Taken out of the settings' table while williams can still give its expression, and
        // deleted only afterwards.
        RemoveFormula(GetPublicData()->m_formulaTable, "WR", williams->GetExpression());
        delete williams;
        MainFrameTest::TearDown();
    }
    CWnd row;
    CButtonXP button{CButtonXP::kSwingIndicatorsMenu};
    CExpValue* williams = nullptr;
};

TEST_F(ButtonXPMenusTest, TheMenuOpensForThePageFrameAndAnUnknownFormulaDropsNothing) {
    CMenu listed;
    listed.CreatePopupMenu();
    // Builds the same menu the button will show, to prove that command 1 is the unknown formula
    // before it is chosen below.
    BuildIndicatorMenu(&listed, CButtonXP::kSwingIndicatorsMenu);
    ASSERT_EQ(listed.GetMenuItemCount(), 2) << "the oscillators TechList.ini lists";
    CString first;
    listed.GetMenuString(1, first, MF_BYCOMMAND);
    ASSERT_EQ(first, "相对强弱\tNOSUCHFORMULA") << "the unknown formula is the first entry";
    platform::testing::ModalAnswers answers;
    // One answer serves both presses: the first opens no menu without a page frame, so the choice
    // is still waiting for the second.
    answers.Return(platform::ModalKind::Menu, 1);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_TRUE(answers.Requests().empty()) << "no page frame, no menu";
    LoggingPageFrame* page = OpenPage();

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].owner, page->m_hWnd);
    // The chosen text splits into name and "NOSUCHFORMULA"; the lookup finds nothing, so no drag
    // message may be among those the page saw.
    for (const Relayed& seen : page->seen)
        EXPECT_NE(seen.message, messages::CompileDragDataMessage()) << "the formula is not known";
}

TEST_F(ButtonXPMenusTest, AChosenKnownFormulaIsDroppedOntoThePageAsAnIndicator) {
    LoggingPageFrame* page = OpenPage();
    platform::testing::ModalAnswers answers;
    // Command 2 is the second entry, "威廉指标" with "WR" behind the tab, which is the formula added
    // in SetUp.
    answers.Return(platform::ModalKind::Menu, 2);

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));

    ASSERT_EQ(answers.Requests().size(), 1u);
    // Counted, because the checks inside the loop would also pass if no message came at all.
    int dropped = 0;
    for (const Relayed& seen : page->seen)
        if (seen.message == messages::CompileDragDataMessage()) {
            ++dropped;
            EXPECT_EQ(seen.wParam, 4098u);
            // The message carries the address of the settings' own expression, not a copy of it.
            EXPECT_EQ(seen.lParam, reinterpret_cast<LPARAM>(williams->GetExpression()));
        }
    EXPECT_EQ(dropped, 1);
}

} // namespace
