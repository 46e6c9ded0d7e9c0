// 画线交易 as a user sets it up in the running program over the demo market's store: the main menu's
// "分时/日线顶部页签设置..." adds a button of that function to the K-line's top row, the K-line built
// on the next run shows the button, the button arms the order-entry line, and a click on the candles
// places the line at the clicked price with the order tool window beside it.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_order.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/dlg_label_add.h"
#include "lmr/tools/dialogs/dlg_label_setting.h"
#include "lmr/tools/trading/draw_line_for_xia_dan_tools.h"

#include "common/config/program_utilities.h"
#include "platform/testing/modal_answer.h"

#include <filesystem>
#include <string>

namespace {

using platform::ModalKind;
using namespace runners_testing;

constexpr int kButtonPictureFolder = 31;
constexpr const char* kPicture = "Trade.bmp";

// The command of the menu item with the caption, in the menu or any of its pop-ups; 0 when none.
UINT CommandCaptioned(HMENU menu, const std::string& caption) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU popup = ::GetSubMenu(menu, i)) {
            if (const UINT id = CommandCaptioned(popup, caption))
                return id;
        } else if (platform::MenuItemName(menu, static_cast<UINT>(i)) == caption) {
            return ::GetMenuItemID(menu, i);
        }
    }
    return 0;
}

void Press(HWND dialog, UINT button) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, static_cast<int>(button))));
}

// The value of the last key of the K-line's top button section.
CString LastKLineLabel() {
    CStringArray keys;
    ReadIniKeyNames(CDlgLabelSetting::kKLineSection, keys, GetAdvanceFileCfgPath());
    return keys.IsEmpty() ? CString()
                          : ReadIniText(CDlgLabelSetting::kKLineSection, keys[keys.GetSize() - 1], "",
                                        GetAdvanceFileCfgPath());
}

class TradeLineRoadTest : public DemoProgramRoadTest {
protected:
    // A picture for the new button in the program's button folder, with its form for the dark skin
    // the program starts in.
    void BeforeStart() override {
        const std::string shipped = std::string(LMR_RUNTIME_DIR) + "/ObjectButtomDir/";
        std::filesystem::create_directories(platform::testing::InProgramFolder("ObjectButtomDir/black"));
        std::filesystem::copy_file(
            shipped + "Left.bmp",
            platform::testing::InProgramFolder(std::string("ObjectButtomDir/") + kPicture),
            std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(shipped + "black/Left.bmp_black.bmp",
                                   platform::testing::InProgramFolder(std::string("ObjectButtomDir/black/") +
                                                                      kPicture + "_black.bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The label settings from the main menu: "添加", the function picked from the editor's list, the
    // picture browsed to in the button folder, "确定", and the settings closed.
    void AddTopLabel(const char* function) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND settings) {
                answers.Act(
                    ModalKind::Dialog,
                    [&](HWND add) {
                        const LRESULT row =
                            ::SendDlgItemMessage(add, CDlgLabelAdd::kFunction, CB_FINDSTRINGEXACT,
                                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(function));
                        ASSERT_GE(row, 0) << "the label editor offers " << function;
                        ::SendDlgItemMessage(add, CDlgLabelAdd::kFunction, CB_SETCURSEL,
                                             static_cast<WPARAM>(row), 0);
                        answers.Choose(
                            ModalKind::OpenFile,
                            {std::string(GetUserPath(kButtonPictureFolder, 0).GetString()) + kPicture});
                        Press(add, CDlgLabelAdd::kBrowse);
                        Press(add, IDOK);
                    },
                    IDCANCEL, CDlgLabelAdd::kTemplateId);
                Press(settings, CListSettingDialog::kAdd);
                Press(settings, IDCANCEL);
            },
            IDCANCEL, CDlgLabelSetting::kTemplateId);
        const UINT item = CommandCaptioned(::GetMenu(app->m_pMainWnd->m_hWnd), "分时/日线顶部页签设置...");
        ASSERT_NE(item, 0u) << "the main menu offers the label settings";
        Command(item);
        EXPECT_TRUE(answers.Unanswered().empty())
            << "the settings, the editor and its file dialog all opened";
    }
    // The shown page painted, which lays its top buttons out.
    static void Paint() {
        ShownPage()->Invalidate(FALSE);
        ::RedrawWindow(::GetAncestor(ShownPage()->m_hWnd, GA_ROOT), nullptr, nullptr,
                       RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
};

TEST_F(TradeLineRoadTest, ATopButtonOf画线交易AddedInTheLabelSettingsPlacesAnOrderLineWithItsOrderTool) {
    ASSERT_TRUE(RunUntilKLineBars(0));
    ASSERT_NO_FATAL_FAILURE(AddTopLabel("画线交易"));
    EXPECT_STREQ(LastKLineLabel(), "Trade.bmp,512,30152,,,,画线交易") << "kept after the shipped labels";

    // The K-line builds its top row when it is made: the next run's K-line shows the button.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(RunUntilKLineBars(0));
    Paint();
    ObjectBitButtom* button = ShownKLine()->m_buttons1.FindButton(kTradeLineToolCommand);
    ASSERT_NE(button, nullptr) << "the K-line's top row has the new button";
    ASSERT_FALSE(::IsRectEmpty(&button->rect)) << "and shows it";
    HWND page = ShownPage()->m_hWnd;
    platform::testing::Click(page, CRect(button->rect).CenterPoint());
    platform::testing::PumpAsTheProgram();
    EXPECT_EQ(ShownPage()->GetDrawState(), kTradeLineToolCommand)
        << "the button armed the order-entry line";

    const POINT at = InChart(0.4, 0.45);
    platform::testing::Click(page, at);
    platform::testing::PumpAsTheProgram();
    DrawLineHost* lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u) << "the click placed the order-entry line";
    auto* line = dynamic_cast<CDrawLRorovoziLine*>(lines->lines[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->GetToolName(), "画线交易");
    EXPECT_DOUBLE_EQ(line->anchors.first.y, line->anchors.second.y) << "a level line";
    EXPECT_NEAR(line->anchors.first.y, lines->PixelToData(at.x, at.y).y, 1e-6) << "at the clicked price";
    EXPECT_EQ(ShownPage()->GetDrawState(), 0) << "one click ends the placing";
    ASSERT_NE(dynamic_cast<CDrawLineForXiaDanTools*>(line->orderTool), nullptr)
        << "the line carries the trading bridge's order tool";
    Paint();
    HWND tool = line->orderTool->GetWindow();
    EXPECT_TRUE(::IsWindowVisible(tool)) << "the order tool is shown";
    POINT onScreen = at;
    ::ClientToScreen(page, &onScreen);
    CRect shown;
    ::GetWindowRect(tool, &shown);
    EXPECT_EQ(shown.top, onScreen.y + 2) << "just under the line";
}

} // namespace
