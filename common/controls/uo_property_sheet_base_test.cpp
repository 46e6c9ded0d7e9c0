#include "common/controls/uo_property_sheet_base.h"

#include <gtest/gtest.h>

#include "common/controls/data_tip.h"
#include "common/controls/help_tip_test_support.h"
#include "common/controls/shade_button.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_property_page.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_template.h"
#include "platform/window/non_client.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

constexpr UINT kSheetPageTemplate = 30960;
constexpr int kPagePush = 201, kPageCheck = 202, kPageRadio = 203;

const platform::DialogResource sheetPageTemplate(TerminalDialogTable(
    kSheetPageTemplate, "B", WS_CHILD | DS_CONTROL, 180, 90,
    {
        {kPagePush, "Button", "执行", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 5, 50, 14},
        {kPageCheck, "Button", "选中", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 25, 60, 10},
        {kPageRadio, "Button", "单选", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 5, 40, 60,
         10},
    }));

bool shaded(HWND window) {
    return dynamic_cast<CxShadeButton*>(CWnd::FromHandlePermanent(window)) != nullptr;
}

class UOPropertySheetBaseTest : public HelpTipWindowTest {
protected:
    void SetUp() override {
        HelpTipWindowTest::SetUp();
        platform::testing::WriteTestFile("Setting/HelpID.cfg", "[A-B]\r\n页面说明\r\n");
    }
    static void PressHelpColumn(HWND sheet) {
        RECT window;
        GetWindowRect(sheet, &window);
        SendMessage(sheet, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(window.right - 66, window.top + 5));
    }
};

TEST_F(UOPropertySheetBaseTest, ShadesPushButtonsOfSheetAndPageAndLooksUpSheetAndPageHelp) {
    CUOPropertySheetBase sheet("A");
    CZovPropertyPage page(kSheetPageTemplate);
    sheet.AddPage(&page);
    std::vector<bool> looks;
    bool contextHelp = false;
    CString tipTitle, tipText;
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND s) {
        for (int id : {IDOK, IDCANCEL})
            looks.push_back(shaded(GetDlgItem(s, id)));
        for (int id : {kPagePush, kPageCheck, kPageRadio})
            looks.push_back(shaded(page.GetDlgItem(id)->m_hWnd));
        contextHelp = (GetWindowLong(s, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
        PressHelpColumn(s);
        CUODataTip* tip = GetDataTip(nullptr);
        if (tip->IsWindowVisible()) {
            tipTitle = tip->Title();
            tipText = tip->Text();
        }
    });
    sheet.DoModal();
    EXPECT_EQ(looks, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(contextHelp);
    EXPECT_STREQ(tipTitle, "[A-B]");
    EXPECT_STREQ(tipText, "页面说明\r\n");
    EXPECT_EQ(page.ControlManager().Count(), 0u);
    EXPECT_EQ(sheet.ControlManager().Count(), 0u);
}

TEST_F(UOPropertySheetBaseTest, EmptyCaptionShowsNoHelpAndAModelessSheetHasNoButtons) {
    CUOPropertySheetBase sheet("");
    CZovPropertyPage page(kSheetPageTemplate);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    PressHelpColumn(sheet.m_hWnd);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(GetDataTip(nullptr)->IsWindowVisible());
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        HWND button = GetDlgItem(sheet.m_hWnd, id);
        if (!button)
            continue;
        EXPECT_FALSE(IsWindowVisible(button)) << id;
        EXPECT_FALSE(IsWindowEnabled(button)) << id;
    }
    sheet.DestroyWindow();
}

TEST_F(UOPropertySheetBaseTest, AShortenedModelessSheetIsCentredOnItsOwner) {
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 120, 700, 500, nullptr, nullptr));
    CUOPropertySheetBase sheet("A", &owner);
    CZovPropertyPage page(kSheetPageTemplate);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&owner));
    CRect ownerRect, sheetRect;
    owner.GetWindowRect(&ownerRect);
    sheet.GetWindowRect(&sheetRect);
    EXPECT_NEAR(sheetRect.CenterPoint().x, ownerRect.CenterPoint().x, 1);
    EXPECT_NEAR(sheetRect.CenterPoint().y, ownerRect.CenterPoint().y, 1)
        << "centred after losing its button row";
    sheet.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
