// The layout commands at the page frame and their menu updates: design mode, the window styles, the
// colour and font templates and the display zoom.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/layout_lists.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

// An update object that notes what the handler set.
class NotedCmdUI : public CCmdUI {
public:
    // The overrides only record the last value set and touch no menu, so a handler can be checked
    // without one.
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check != 0; }
    void SetText(LPCTSTR text) override { this->text = text; }
    // These starting values matter: a handler that sets nothing leaves its item enabled and
    // unchecked, which is what the new, open and close items are tested for.
    bool enabled = true;
    bool checked = false;
    std::string text;
};

// Gives each test a page frame with one page, the design option off and the zoom at its normal
// step. Update asks for an item's state, Command runs it, and UpdatedItems reads a whole pop-up.
class FrameLayoutsTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        AddPage<CViewCutPage>();
        // The design option and the zoom sit in the shared public data, not in the frame, so they
        // outlast a test. They are reset here and again in TearDown.
        GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
        GetPublicData()->ZoomFonts(0);
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
        GetPublicData()->ZoomFonts(0);
        PageFrameTest::TearDown();
    }
    // Goes through the frame's command routing, so the message map is tested along with the
    // handler. Only the id is set; the object is returned by value for its notes to be read.
    NotedCmdUI Update(UINT id) {
        NotedCmdUI ui;
        ui.m_nID = id;
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    // The items of a pop-up after its update pass, with their check marks.
    std::vector<std::string> UpdatedItems(CMenu& popup) {
        // The frame and the main window each get the message, in this order. Items are read only
        // afterwards, since the handlers may replace them.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0);
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0);
        std::vector<std::string> items;
        // The count is asked for after the update, as one placeholder may have turned into several
        // items.
        for (int i = 0; i < static_cast<int>(popup.GetMenuItemCount()); ++i) {
            CString text;
            popup.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const bool checked = popup.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
            items.push_back(std::string(text) + (checked ? " *" : ""));
        }
        return items;
    }
    // Writes two styles with the first as the current one. The shared list is emptied before
    // loading, so styles listed by an earlier test do not mix with these.
    void WriteStyles() {
        const CString file = GetWindowStyleFile();
        WriteIniString("页面风格", "当前风格", "经典风格", file);
        WriteIniInt("经典风格", "风格ID", 128, file);
        WriteIniInt("交易风格", "风格ID", 256, file);
        GetPublicData()->ListWindowStyles()->RemoveAll();
        GetPublicData()->LoadWindowStyle();
    }
};

// The update texts name the action that comes next, so the item offers to start while the mode is
// off and to leave while it is on.
TEST_F(FrameLayoutsTest, DesignModeIsSwitchedForTheWholeProgramAndNamedInItsItem) {
    EXPECT_EQ(Update(kDesignLayoutCommand).text, "开始设计版面");
    Command(kDesignLayoutCommand);
    EXPECT_NE(GetPublicData()->TestOptionBits(0, kLayoutDesignOption), 0);
    EXPECT_EQ(Update(kDesignLayoutCommand).text, "退出设计版面");
    Command(kDesignLayoutCommand);
    EXPECT_EQ(GetPublicData()->TestOptionBits(0, kLayoutDesignOption), 0);
    // A system page is no layout to design or save.
    PageDefineItem system;
    system.name = "明细表";
    // SetTitleInfo stores the definition that the update handler tests, so changing the name is
    // enough to turn the frame from a system page into a user's layout.
    frame->SetTitleInfo(system, TRUE);
    for (UINT id : {kDesignLayoutCommand, kSaveLayoutCommand, kSaveLayoutAsCommand})
        EXPECT_FALSE(Update(id).enabled) << id;
    PageDefineItem own;
    own.name = "我的版面";
    frame->SetTitleInfo(own, TRUE);
    for (UINT id : {kDesignLayoutCommand, kSaveLayoutCommand, kSaveLayoutAsCommand})
        EXPECT_TRUE(Update(id).enabled) << id;
}

// The handler deletes the ids of its range before it inserts, so a second pass gives two items
// again and not four.
TEST_F(FrameLayoutsTest, TheStyleMenuListsTheStylesNumberedWithTheCurrentOneChecked) {
    WriteStyles();
    CMenu popup;
    popup.CreatePopupMenu();
    // The placeholder's id is what leads the update to the list filler; an empty pop-up would have
    // no item to update.
    popup.AppendMenu(MF_STRING, kWindowStylePlaceholder, "无");
    EXPECT_EQ(UpdatedItems(popup), (std::vector<std::string>{"1.经典风格 *", "2.交易风格"}));
    EXPECT_EQ(popup.GetMenuItemID(1), kFirstWindowStyleCommand + 1);
    EXPECT_EQ(UpdatedItems(popup), (std::vector<std::string>{"1.经典风格 *", "2.交易风格"}))
        << "filled afresh";

    // Choosing a style makes it the current one.
    Command(kFirstWindowStyleCommand + 1);
    EXPECT_EQ(ReadIniText("页面风格", "当前风格", "", GetWindowStyleFile()), "交易风格");
    EXPECT_EQ(GetPublicData()->GetWindowStyleName(), "交易风格");
    // Index 7 with two styles stops at the range check, before anything is written.
    Command(kFirstWindowStyleCommand + 7);
    EXPECT_EQ(ReadIniText("页面风格", "当前风格", "", GetWindowStyleFile()), "交易风格") << "no eighth style";
    // The list is shared, so these names are removed for the tests that follow.
    GetPublicData()->ListWindowStyles()->RemoveAll();
}

TEST_F(FrameLayoutsTest, AColourTemplateIsAppliedOnlyWhenItIsAnotherOne) {
    WriteStyles();
    // Each section name is a template, and its place in the file is its offset from the first
    // command: this one is 0, the next one 1.
    WriteIniString("黑色经典", "1", "0", GetConfigFilePath(kConfigColours));
    WriteIniString("白色经典", "1", "16777215", GetConfigFilePath(kConfigColours));
    GetPublicData()->SetCurrentTemplates("黑色经典", "", "");
    EXPECT_TRUE(Update(kFirstColourTemplateCommand).checked);
    EXPECT_FALSE(Update(kFirstColourTemplateCommand + 1).checked);
    CString colour, font, key;
    WriteIniString("页面风格", "配色模板", "黑色经典 ", GetWindowStyleFile());
    Command(kFirstColourTemplateCommand);
    EXPECT_EQ(ReadIniText("页面风格", "配色模板", "", GetWindowStyleFile()), "黑色经典")
        << "the current template is not written again";
    Command(kFirstColourTemplateCommand + 1);
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    EXPECT_EQ(colour, "白色经典");
    // Offset 5 lies beyond the two names read from the file, so the handler returns and the second
    // template stays current.
    Command(kFirstColourTemplateCommand + 5);
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    EXPECT_EQ(colour, "白色经典") << "no sixth template";
}

// Choosing the font template already in use returns before the zoom is touched. Choosing another
// one stores it and calls ZoomFonts(0), which takes 1.1 back to 1.0.
TEST_F(FrameLayoutsTest, AFontTemplateResetsTheZoom) {
    WriteStyles();
    WriteIniString("小字体", "1", "宋体", GetConfigFilePath(kConfigFonts));
    WriteIniString("大字体", "1", "宋体", GetConfigFilePath(kConfigFonts));
    GetPublicData()->SetCurrentTemplates("", "小字体", "");
    Command(kZoomInDisplayCommand);
    // The comparison is exact, so a step has to land on the very float that 1.1f stands for.
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.1f);
    Command(kFirstFontTemplateCommand);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.1f) << "the current template changes nothing";
    Command(kFirstFontTemplateCommand + 1);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.0f);
    CString colour, font, key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    EXPECT_EQ(font, "大字体");
}

// Walks the range from 1.0 up to 1.3, back to 1.0 by step 0, and down to 0.7. At each end only the
// item leading outwards is greyed.
TEST_F(FrameLayoutsTest, TheZoomStepsATenthAndItsItemsGreyOnlyWhereAStepWouldLeaveTheRange) {
    // ZoomFonts reports 0 when nothing changes, and ChangeDisplayZoom then returns without
    // applying the templates again.
    EXPECT_EQ(ChangeDisplayZoom(0), 0) << "already 1.0";
    for (int i = 0; i < 2; ++i)
        Command(kZoomInDisplayCommand);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.2f);
    EXPECT_TRUE(Update(kZoomInDisplayCommand).enabled) << "1.3 is still in the range";
    Command(kZoomInDisplayCommand);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.3f);
    EXPECT_FALSE(Update(kZoomInDisplayCommand).enabled);
    EXPECT_TRUE(Update(kZoomOutDisplayCommand).enabled);
    // At 1.3 a further step is refused, while step 0 is a real change back to 1.0 and so returns
    // 1.
    EXPECT_EQ(ChangeDisplayZoom(1), 0);
    EXPECT_EQ(ChangeDisplayZoom(0), 1);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 1.0f);
    for (int i = 0; i < 3; ++i)
        Command(kZoomOutDisplayCommand);
    EXPECT_EQ(GetPublicData()->m_fontZoom, 0.7f);
    EXPECT_FALSE(Update(kZoomOutDisplayCommand).enabled);
}

// With no font template named, the zoom has to pick one to scale. Two are written with different
// heights, so the result shows which one was taken.
TEST_F(FrameLayoutsTest, BeforeAnyFontTemplateIsChosenTheZoomScalesTheFirstOne) {
    FontProperty header;
    FontPropertyArray& listed = GetPublicData()->m_fontList;
    // The shared list keeps a pointer to this local object, so the entry must be taken out again
    // before the test ends.
    SetFontEntry(header, 2099, nullptr, "试验字体", nullptr);
    listed.Add(&header);
    // Height 0 means that the entry has no font of its own yet, which none of the expected values
    // can be mistaken for.
    const auto shownHeight = [&header] {
        LOGFONT shown{};
        if (CFont* font = GetEntryOwnFont(header))
            font->GetLogFont(&shown);
        return shown.lfHeight;
    };
    WriteStyles();
    WriteIniString("页面风格", "配色模板", "白色经典", GetWindowStyleFile());
    // A null value deletes the key, so no font template is named at all.
    WritePrivateProfileString("页面风格", "字体模板", nullptr, GetWindowStyleFile());
    WriteIniString("标准", "试验字体-2099", "2;2099;-20;0;0;0;400;0;0;0;134;0;0;0;0;Arial",
                   GetConfigFilePath(kConfigFonts));
    WriteIniString("大字体", "试验字体-2099", "2;2099;-40;0;0;0;400;0;0;0;134;0;0;0;0;Arial",
                   GetConfigFilePath(kConfigFonts));
    // One step makes the zoom 1.1, and -20 times 1.1 is -22. The second template would have given
    // -44.
    Command(kZoomInDisplayCommand);
    EXPECT_EQ(shownHeight(), -22);
    Command(kZoomOutDisplayCommand);
    EXPECT_EQ(shownHeight(), -20);
    CString colour, font, key;
    // The template found for scaling is used for the repaint only; the stored choice is left
    // empty.
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    EXPECT_EQ(font, "") << "the zoom chooses no template";
    // Runs from the end, so a removal does not shift entries still to be visited.
    for (INT_PTR i = listed.GetSize() - 1; i >= 0; --i)
        if (listed[i] == &header)
            listed.RemoveAt(i);
}

TEST_F(FrameLayoutsTest, WithoutAnActiveUnitTheUnitItemsAreGreyedAndUnchecked) {
    // The lock and link items need an active split view. The layout settings item does not look at
    // one: it needs a layout that is no system page and a registered command runner.
    for (UINT id : {kLockCellCommand, kLinkSettingsCommand, kLayoutSettingsCommand, kLastPageLinkCommand})
        EXPECT_FALSE(Update(id).enabled) << id;
    EXPECT_FALSE(Update(kLockWidthCommand).checked) << "no unit is active";
    // Their update handler returns without setting anything, so they keep the enabled state they
    // start with.
    for (UINT id : {kNewLayoutCommand, kOpenLayoutCommand, kCloseLayoutCommand})
        EXPECT_TRUE(Update(id).enabled) << id;
}

// The layout items of a unit go to the split view that holds the frame's active page: its locks and
// links toggle, checked as they stand, and its content closes.
TEST_F(FrameLayoutsTest, TheUnitItemsActOnTheActiveUnitAndShowItsState) {
    auto* unit = new CUOSplitViewBase;
    ASSERT_TRUE(
        unit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), frame, 0xE901, nullptr));
    // Called by hand because the view is created directly, not through a document template that
    // would send the initial update.
    unit->OnInitialUpdate();
    CViewCutPage* content = unit->CreateSubView(RUNTIME_CLASS(CViewCutPage), "内容", 1, -1);
    ASSERT_NE(content, nullptr);
    // The content is made the active view, not the unit. The frame must find the unit that holds
    // it, which the next line asserts before the commands rely on it.
    frame->SetActiveView(content);
    ASSERT_EQ(frame->GetActiveSplitView(), unit);
    // These are the six items whose check marks follow a state bit of the unit. Each command is
    // sent twice, to see the bit set and cleared again.
    for (UINT id : {kLockCellCommand, kLockWidthCommand, kLockHeightCommand, kCodeLinkCommand,
                    kFollowQuoteListCommand, kLastPageLinkCommand}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Update(id).enabled);
        EXPECT_FALSE(Update(id).checked);
        Command(id);
        EXPECT_TRUE(Update(id).checked);
        Command(id);
        EXPECT_FALSE(Update(id).checked);
    }
    EXPECT_TRUE(Update(40536).enabled);
    Command(40536);
    EXPECT_NE(unit->GetMainChartView(), nullptr) << "the chosen content shows in the unit";
    // The width is locked before the content closes, to show that closing releases the lock as
    // well.
    Command(kLockWidthCommand);
    EXPECT_TRUE(unit->IsWidthLocked());
    EXPECT_TRUE(Update(40508).enabled);
    Command(40508);
    EXPECT_EQ(unit->GetMainChartView(), nullptr) << "the unit's content closed";
    EXPECT_FALSE(unit->IsWidthLocked());
    EXPECT_FALSE(Update(40503).enabled) << "not a unit's item";
    // The frame lets go of the content before the unit that holds it is destroyed, so its active
    // view does not point at a destroyed window.
    frame->SetActiveView(nullptr);
    unit->DestroyWindow();
}

// SaveLayout writes the definition before it looks for the page's document, so the error appears
// although the definition is already in the file.
TEST_F(FrameLayoutsTest, SavingALayoutWithoutAPageFileToSaveIntoIsAnUnknownError) {
    PageDefineItem definition;
    definition.name = "无文档";
    frame->SetTitleInfo(definition, TRUE);
    // Writing an ini file does not create its folder, so the folder has to exist first.
    CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    Command(kSaveLayoutCommand);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "未知错误！");
    // The test sets no page id; 26043 is what a definition left as constructed writes.
    EXPECT_EQ(ReadIniText("无文档", "页面ID", "", GetAppPath() + "SelfDir\\页面设置.cfg"), "26043")
        << "the definition is written all the same";
}

// The dialog is confirmed with the name of a stored layout, so the overwrite question follows. No
// makes SaveLayoutAs return null before it looks for a template or opens a document.
TEST_F(FrameLayoutsTest, NoToOverwritingLeavesTheExistingLayoutAndOpensNothing) {
    const CString definitions = GetAppPath() + "SelfDir\\页面设置.cfg";
    CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
    // A stored section of this name is what makes the name count as existing; the description
    // serves to show later that it was not rewritten.
    WriteIniString("旧版面", "页面ID", "26043", definitions);
    WriteIniString("旧版面", "描述", "原来的", definitions);
    WriteTestFile("SelfDir\\旧版面.qte", "");
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            TypeText("旧版面");
            ::SetDlgItemText(dialog, CZovDlgNewPage::kShortcutEdit, "JBM");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, 10110);
    answers.Return(ModalKind::MessageBox, IDNO);
    CUOControlApp app;
    EXPECT_EQ(CUOChildFrame::SaveLayoutAs(nullptr, ""), nullptr);
    // The dialog comes first and the question second. A third request would mean that the function
    // had gone on after the refusal.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "版面\" 旧版面 \"已经存在，是否覆盖？");
    EXPECT_EQ(ReadIniText("旧版面", "描述", "", definitions), "原来的");
}

} // namespace
