// The drawing-tool palette as a user meets it: built from the program's own layouts and pictures,
// pressed, hovered and picked from with the mouse, with a recording frame as its target.
#include "lmr/tools/chart/draw_line_tool.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/tools/chart/draw_line_tools.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/base/profile.h"
#include "platform/skin/button.h"
#include "platform/skin/list.h"
#include "platform/skin/skin_log.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

// Screen pixels are COLORREF values with red in the low byte, unlike the palette's 0xAARRGGBB
// constants, so the same two colours are spelled out again for comparison.
constexpr COLORREF kHighlightRgb = RGB(0xD2, 0xE0, 0xED);
constexpr COLORREF kNormalRgb = RGB(0xF5, 0xF5, 0xF5);

// The main frame as the palette sees it: it records the commands and the use reports it is sent and
// answers whether the active view can draw.
class RecordingFrame : public CFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        // The number is obtained at run time, so it is compared here rather than used as a
        // constant.
        if (message == messages::GetMainWindowMessage()) {
            // Subtracting the message number leaves the offset, so a report of 水平线 is kept as "129
            // 水平线&0". The text is copied because the pointer belongs to the sender.
            reports.push_back(std::to_string(wParam - message) + " " + reinterpret_cast<const char*>(lParam));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // Answers the palette's probe through the CCmdUI that arrives in extra; returning TRUE
        // marks the command as handled, and canDraw lets a test choose the answer.
        if (id == 30135 && code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            static_cast<CCmdUI*>(extra)->Enable(canDraw);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, info);
    }

    std::vector<UINT> commands;
    std::vector<std::string> reports;
    BOOL canDraw = TRUE;
};

CString SettingsFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

class DrawLineToolTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        // The folder has to exist beforehand, because writing an INI file does not create missing
        // directories.
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
        // The palette loads its layout from the skin folder beside the program, so the real one is
        // copied there; a test may then damage its copy.
        std::filesystem::copy(LMR_SKIN_DIR, platform::testing::InProgramFolder("skin"),
                              std::filesystem::copy_options::recursive);
        // The previous sink is kept and put back in TearDown, since this one captures the fixture
        // and must not outlive it.
        m_sink = DuiLib::SetSkinLogSink([this](const std::string& line) { logLines.push_back(line); });
        frame = new RecordingFrame;
        ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    }
    void TearDown() override {
        // Goes before the frame: the palette's window is owned by the frame's, and Windows
        // destroys owned windows together with their owner.
        palette.reset();
        // The frame frees itself with its window.
        frame->DestroyWindow();
        platform::testing::RunUntilIdle();
        // The switches are shared by the whole process, so a hidden flag left at 1 would make
        // later tests refuse to draw.
        GetDrawLineSwitches() = DrawLineSwitches{};
        DuiLib::CPaintManagerUI::SetResourcePath("");
        DuiLib::SetSkinLogSink(m_sink);
    }
    // A palette as the main frame makes it, shown at (300, 150).
    void OpenPalette() {
        // Built through CreatePalette and not CreateOnFrame, so m_freesItself stays false and the
        // unique_ptr is the one owner.
        palette = std::make_unique<CDrawLineTool>();
        ASSERT_NE(palette->CreatePalette(frame), nullptr);
        palette->LoadSettings();
        palette->SetTarget(frame);
        ::SetWindowPos(Hwnd(), nullptr, 300, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        palette->ShowWindow(true, false);
        platform::testing::RunUntilIdle();
    }
    HWND Hwnd() const { return palette->GetHWND(); }
    DuiLib::CControlUI* Control(const char* name) { return palette->GetManager().FindControl(name); }
    // Client coordinates, as GetPos gives them; a caller that injects screen input has to convert
    // them.
    POINT Middle(const DuiLib::CControlUI* control) const {
        const RECT r = control->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A full click, so both the press handler, which runs commands and opens lists, and the click
    // handler, which closes lists, take part.
    void Press(const char* name) {
        platform::testing::Click(Hwnd(), Middle(Control(name)));
        platform::testing::RunUntilIdle();
    }
    void Hover(const char* name) {
        platform::testing::MoveMouse(Hwnd(), Middle(Control(name)));
        platform::testing::RunUntilIdle();
    }
    // The corner of a button, where its picture leaves the background showing.
    COLORREF Background(const char* name) {
        const RECT r = Control(name)->GetPos();
        return platform::WindowPixel(Hwnd(), POINT{r.left + 1, r.top + 1});
    }
    // Usable once the list has been opened, because ToggleList creates the list's window and fills
    // it on the first press.
    DuiLib::CListUI* ListControl(int group) {
        return static_cast<DuiLib::CListUI*>(
            palette->GetList(group).GetManager().FindControl("DrawLineList"));
    }
    // The item of a shown list with the caption, clicked.
    void PickFromList(int group, const char* caption) {
        CDrawLineList& list = palette->GetList(group);
        DuiLib::CListUI* items = ListControl(group);
        for (int i = 0; i < items->GetCount(); ++i) {
            DuiLib::CControlUI* name =
                list.GetManager().FindSubControlByName(items->GetItemAt(i), "LineName");
            // Found by the visible caption rather than by index, so the tests do not depend on the
            // order of the tools in a list.
            if (name->GetText() == caption) {
                platform::testing::Click(list.GetHWND(), Middle(name));
                platform::testing::RunUntilIdle();
                return;
            }
        }
        ADD_FAILURE() << "no item " << caption;
    }
    // Returns every ticked caption and not just the first, so a comparison with one name also
    // proves that no second item is ticked.
    std::vector<std::string> Ticks(int group) {
        std::vector<std::string> ticked;
        CDrawLineList& list = palette->GetList(group);
        DuiLib::CListUI* items = ListControl(group);
        for (int i = 0; i < items->GetCount(); ++i) {
            DuiLib::CControlUI* item = items->GetItemAt(i);
            if (list.GetManager().FindSubControlByName(item, "Select")->GetText() == "√")
                ticked.push_back(
                    list.GetManager().FindSubControlByName(item, "LineName")->GetText().GetString());
        }
        return ticked;
    }

    // A plain pointer, because the frame deletes itself when its window is destroyed.
    RecordingFrame* frame = nullptr;
    std::unique_ptr<CDrawLineTool> palette;
    std::vector<std::string> logLines;

private:
    DuiLib::SkinLogSink m_sink;
};

TEST_F(DrawLineToolTest, AMoreButtonOpensItsGroupsListAndASecondPressClosesIt) {
    OpenPalette();
    Press("Line_More");
    CDrawLineList& lines = palette->GetList(1);
    ASSERT_TRUE(lines.IsShown());
    EXPECT_EQ(ListControl(1)->GetCount(), 12);
    RECT place{}, anchor = Control("Line")->GetPos();
    ::GetWindowRect(lines.GetHWND(), &place);
    EXPECT_EQ(place.left, 300 + anchor.left) << "under the group's button";
    EXPECT_EQ(place.top, 150 + anchor.top + anchor.bottom);
    // The list is exactly as high as its items, twelve in this group, so no scrolling is needed to
    // reach one.
    EXPECT_EQ(place.bottom - place.top, 12 * CDrawLineList::kItemHeight);
    Press("Line_More");
    EXPECT_FALSE(lines.IsShown());
    Press("Line_More");
    // Line_More has been pressed a third time just before, so the first list is open when the
    // other group's button is pressed.
    Press("Shape_More");
    EXPECT_FALSE(lines.IsShown()) << "another group's list replaces it";
    EXPECT_TRUE(palette->GetList(2).IsShown());
    EXPECT_EQ(ListControl(2)->GetCount(), 12);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(DrawLineToolTest, APickShowsTheToolOnItsGroupButtonHighlightsItAndSendsItsCommand) {
    OpenPalette();
    Press("Line_More");
    // The tick comes from the group button's tooltip, which still holds the layout's caption
    // because nothing has been picked or loaded yet.
    EXPECT_EQ(Ticks(1), std::vector<std::string>{"趋势线"}) << "the layout's first tool is current";
    PickFromList(1, "水平线");
    EXPECT_FALSE(palette->GetList(1).IsShown());
    auto* line = static_cast<DuiLib::CButtonUI*>(Control("Line"));
    EXPECT_EQ(line->GetToolTip(), "水平线");
    EXPECT_EQ(line->GetNormalImage(), "DrawLine\\水平线.png");
    EXPECT_EQ(line->GetDisabledImage(), "DrawLine\\水平线_disable.png");
    EXPECT_EQ(palette->GetCurrentButton(), line);
    EXPECT_EQ(line->GetBkColor(), CDrawLineTool::kHighlight);
    // Reads the painted pixel as well as the property above, which shows that the change of colour
    // was really drawn.
    EXPECT_EQ(Background("Line"), kHighlightRgb);
    EXPECT_EQ(frame->reports, std::vector<std::string>{"129 水平线&0"});
    EXPECT_EQ(frame->commands, std::vector<UINT>{30151});
    // Opening the list again marks the item anew from the button's changed tooltip, so the tick
    // moves to the picked tool.
    Press("Line_More");
    EXPECT_EQ(Ticks(1), std::vector<std::string>{"水平线"});
    EXPECT_EQ(frame->commands, std::vector<UINT>{30151}) << "opening a list sends nothing";
}

TEST_F(DrawLineToolTest, EachButtonSendsItsCommandAndOnlyToolsAndSwitchesStayHighlighted) {
    const struct {
        const char* button;
        UINT command;
        const char* report; // null: not reported
        bool highlighted;
    } cases[] = {
        {"Line", 30135, "129 趋势线&0", true},    {"Ruler", 30166, "129 测量尺&0", true},
        {"Rubber", 30180, "129 橡皮檫&0", true},  {"Series", 30228, "129 连续画线&0", true},
        {"Adsorb", 30226, nullptr, true},         {"DrawHide", 30231, "129 画线显隐&0", true},
        {"GroupLine", 30173, "129 三浪&0", true},
    };
    // Each row gets a new palette, so the switches start off. The frame merely records the
    // DrawHide command, so the charts' hidden flag stays 0 and GroupLine in the last row is not
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        OpenPalette();
        Press(c.button);
        EXPECT_EQ(frame->commands, std::vector<UINT>{c.command});
        EXPECT_EQ(frame->reports,
                  c.report != nullptr ? std::vector<std::string>{c.report} : std::vector<std::string>{});
        // Moves the mouse off the button so that hovering cannot account for the highlight; what
        // remains comes from m_current or a switch that is on.
        platform::testing::MoveMouse(Hwnd(), POINT{-50, -50});
        platform::testing::RunUntilIdle();
        EXPECT_EQ(Control(c.button)->GetBkColor(),
                  c.highlighted ? CDrawLineTool::kHighlight : CDrawLineTool::kNormal)
            << "kept when the mouse leaves";
        palette.reset();
        frame->commands.clear();
        frame->reports.clear();
    }
}

TEST_F(DrawLineToolTest, ASwitchPressedTwiceTurnsOffAndLosesItsHighlight) {
    OpenPalette();
    Press("Adsorb");
    Press("Adsorb");
    EXPECT_EQ(palette->IsSnapping(), 0);
    // Both presses send the same id: the command does not say on or off, and the state has to be
    // asked from the palette.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{30226, 30226}));
    // The mouse still rests on the button after the second press, and its hover highlight has to
    // go before the background can be compared.
    platform::testing::MoveMouse(Hwnd(), POINT{-50, -50});
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Background("Adsorb"), kNormalRgb);
}

TEST_F(DrawLineToolTest, WithTheLinesHiddenNoToolRunsButTheHideSwitchDoes) {
    // Set before the palette is built; no value is stored in the settings file, so the constructor
    // keeps this 1 and copies it.
    GetDrawLineSwitches().hidden = 1;
    OpenPalette();
    ModalAnswers modals;
    // The answer is prepared before the press, because the message box is modal and would
    // otherwise hold up the test.
    modals.Return(ModalKind::MessageBox, IDOK);
    Press("Line");
    ASSERT_EQ(modals.Requests().size(), 1u);
    EXPECT_EQ(modals.Requests()[0].text, "隐藏画线状态不能进行画线!");
    EXPECT_EQ(modals.Requests()[0].caption, "提示: ");
    EXPECT_TRUE(frame->commands.empty());
    // The refusal comes before the report in Run, so an attempt that draws nothing is not counted
    // as use either.
    EXPECT_TRUE(frame->reports.empty());
    Press("DrawHide");
    EXPECT_EQ(frame->commands, std::vector<UINT>{30231});
}

TEST_F(DrawLineToolTest, WhileSetIsCurrentPressesAndHoveringDoNothingUntilTheViewResetsIt) {
    OpenPalette();
    Press("Set");
    EXPECT_EQ(frame->commands, std::vector<UINT>{30224});
    EXPECT_TRUE(frame->reports.empty()) << "the settings are not reported";
    Press("Line");
    Press("Line_More");
    // OnHot checks the same condition as the press handler, so the button under the mouse is not
    // coloured while Set is current.
    Hover("Ruler");
    EXPECT_EQ(frame->commands, std::vector<UINT>{30224});
    EXPECT_FALSE(palette->GetList(1).IsShown());
    EXPECT_NE(Control("Ruler")->GetBkColor(), CDrawLineTool::kHighlight);
    // Stands for the view that has finished with the settings: clearing the current button is what
    // lets the next press through.
    palette->SetHotBackground(false);
    EXPECT_EQ(palette->GetCurrentButton(), nullptr);
    EXPECT_EQ(Control("Set")->GetBkColor(), CDrawLineTool::kNormal);
    Press("Line");
    EXPECT_EQ(frame->commands, (std::vector<UINT>{30224, 30135}));
}

TEST_F(DrawLineToolTest, ThePlaceIsKeptOnlyWhenLeftAndTopArePositiveAndTheToolsComeBackAfterARestart) {
    OpenPalette();
    Press("Line_More");
    PickFromList(1, "射线");
    Press("GroupLine_More");
    PickFromList(6, "五浪");
    palette->SaveSettings();
    EXPECT_EQ(ReadIniStringDefault("画图工具工具", "Point.x", "", SettingsFile()), "300");
    EXPECT_EQ(ReadIniStringDefault("画图工具工具", "Point.y", "", SettingsFile()), "150");
    EXPECT_EQ(ReadIniStringDefault("画图工具工具", "Line", "", SettingsFile()), "射线");
    // This group was not touched; SaveSettings writes the tooltips of groups 1 to 5 whether or not
    // a pick was made, so the layout's tool is stored.
    EXPECT_EQ(ReadIniStringDefault("画图工具工具", "Shape", "", SettingsFile()), "矩形");
    ::SetWindowPos(Hwnd(), nullptr, 0, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessage(Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(Hwnd())) << "closing hides";
    // The window was at left 0 when it closed, so neither coordinate was written and the 300 from
    // the earlier save is still there.
    EXPECT_EQ(ReadIniStringDefault("画图工具工具", "Point.x", "", SettingsFile()), "300");
    palette.reset();
    // Planted in the file as a caption without a command. LoadSettings puts it on the button
    // unchecked, and it is Run that stops on the id 0.
    WriteIniString("画图工具工具", "Txt", "不是工具", SettingsFile());
    OpenPalette();
    EXPECT_EQ(Control("Line")->GetToolTip(), "射线");
    EXPECT_EQ(static_cast<DuiLib::CButtonUI*>(Control("Line"))->GetNormalImage(), "DrawLine\\射线.png");
    // 五浪 was picked for this group before the restart, yet the layout's own tool is back.
    EXPECT_EQ(Control("GroupLine")->GetToolTip(), "三浪") << "group 6 is not kept";
    frame->commands.clear();
    Press("Txt");
    EXPECT_TRUE(frame->commands.empty()) << "an unknown caption runs nothing";
}

TEST_F(DrawLineToolTest, TheKeptHiddenFlagReachesTheChartsAndTheHideSwitch) {
    const struct {
        const char* stored; // null: no value
        int flag;
        COLORREF hide;
    } cases[] = {{"1", 1, kHighlightRgb}, {"0", 0, kNormalRgb}, {nullptr, 0, kNormalRgb}};
    // The rows without a hidden flag come after the one with it, and the flag is reset after each,
    // so a 0 cannot be a leftover. A null value removes the key from the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
        ::WritePrivateProfileString("画图工具工具", "显示隐藏", c.stored, SettingsFile());
        OpenPalette();
        EXPECT_EQ(GetDrawLineSwitches().hidden, c.flag);
        EXPECT_EQ(palette->AreLinesHidden(), c.flag);
        EXPECT_EQ(Background("DrawHide"), c.hide);
        palette.reset();
        GetDrawLineSwitches() = DrawLineSwitches{};
    }
}

TEST_F(DrawLineToolTest, TheTimerKeepsTheButtonsEnabledAsTheActiveViewAllows) {
    OpenPalette();
    Press("Space_More");
    frame->canDraw = FALSE;
    ::SendMessage(Hwnd(), WM_TIMER, CDrawLineTool::kEnableTimer, 0);
    // A sample from each set that EnableTools walks through: group buttons, more buttons and the
    // function buttons found by name.
    for (const char* name : {"Line", "Line_More", "GroupLine_More", "Ruler", "Adsorb", "DrawHide"})
        EXPECT_FALSE(Control(name)->IsEnabled()) << name;
    EXPECT_FALSE(palette->GetList(4).IsShown()) << "disabling closes the lists";
    Press("Line");
    EXPECT_TRUE(frame->commands.empty());
    frame->canDraw = TRUE;
    ::SendMessage(Hwnd(), WM_TIMER, CDrawLineTool::kEnableTimer, 0);
    EXPECT_TRUE(Control("Line")->IsEnabled());
    // AskEnabling returns early for an invisible window, so the frame's new refusal is not even
    // asked for.
    palette->ShowWindow(false);
    frame->canDraw = FALSE;
    ::SendMessage(Hwnd(), WM_TIMER, CDrawLineTool::kEnableTimer, 0);
    EXPECT_TRUE(Control("Line")->IsEnabled()) << "a hidden palette is left as it is";
}

TEST_F(DrawLineToolTest, AMalformedLayoutOpensNoPaletteAndSaysWhy) {
    // Replaces the copied layout with one whose elements are left unclosed, so the builder fails
    // while WM_CREATE is being handled.
    platform::testing::WriteTestFile("skin/LineTool.xml", "<Window><HorizontalLayout>");
    // Made by hand because OpenPalette asserts that the window exists.
    palette = std::make_unique<CDrawLineTool>();
    EXPECT_EQ(palette->CreatePalette(frame), nullptr);
    EXPECT_FALSE(logLines.empty());
}

TEST(DrawLineToolsTest, CaptionsGiveTheirCommands) {
    const struct {
        const char* caption;
        UINT command;
    } cases[] = {
        {"趋势线", 30135},
        {"价格通道线", 30159},
        {"回归通道", 30142},
        {"右箭头", 30161},
        {"波浪尺", 30171},
        {"斐波拉契线", 30144},
        {"艾略特三角浪", 30169},
        {"橡皮檫", 30180},
        {"画线显隐", 30231},
        {"磁吸", 30226},
        {"", 0},
        {"关闭", 0},
        {"趋势", 0},
    };
    // The last three rows must give 0: an empty caption, one without a command, and 趋势, which is
    // merely the beginning of 趋势线 and shows that whole captions are compared.
    for (const auto& c : cases)
        EXPECT_EQ(DrawLineCommandOf(c.caption), c.command) << c.caption;
    size_t tools = 0;
    for (int group = 1; group <= kDrawLineGroupCount; ++group)
        tools += DrawLineGroupTools(group).size();
    EXPECT_EQ(tools, 45u);
    EXPECT_EQ(DrawLineFunctions().size(), 7u);
    // One past the last group gives an empty list rather than an error.
    EXPECT_TRUE(DrawLineGroupTools(7).empty());
}

} // namespace

namespace {

TEST_F(DrawLineToolTest, APressAndDragMovesThePaletteAndAListStaysWhileTheMouseIsOnItsButton) {
    OpenPalette();
    // A button that runs its caption ends the drag, as a pick does; a more button only opens its list.
    POINT from = Middle(Control("Line_More"));
    ::ClientToScreen(Hwnd(), &from);
    // In screen coordinates, 40 right and 25 down from the press. The palette opened at (300,
    // 150), so it should end at 340 and 175.
    const POINT to{from.x + 40, from.y + 25};
    platform::InjectMouse(WM_MOUSEMOVE, from);
    platform::InjectMouse(WM_LBUTTONDOWN, from);
    platform::testing::RunUntilIdle();
    ASSERT_TRUE(palette->GetList(1).IsShown());
    // The palette moves by the same amount as the mouse, so the mouse is again over Line_More when
    // DragMessage looks for it, and the list is left open.
    platform::InjectMouse(WM_MOUSEMOVE, to);
    platform::testing::RunUntilIdle();
    platform::InjectMouse(WM_LBUTTONUP, to);
    platform::testing::RunUntilIdle();
    RECT place{};
    ::GetWindowRect(Hwnd(), &place);
    EXPECT_EQ(place.left, 340);
    EXPECT_EQ(place.top, 175);
    EXPECT_TRUE(palette->GetList(1).IsShown()) << "the mouse is still over the list's own button";
}

} // namespace
