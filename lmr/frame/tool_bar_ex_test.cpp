/*
 * Drives a docked CUOCJToolBar through text and icon options, customisation, saved layouts,
 * docking sides, wrapping and double clicks, and checks the dock bars around it. The fixture base
 * supplies the frame and the bar, already loaded with kButtons. Tests act through public calls or
 * through notifications sent by way of the parent, then read the state back from the tool-bar
 * control. The text and icon options are read through static getters on the class, not from a
 * single bar, and the layout tests also look at the registry and the profile.
 */
#include "lmr/frame/tool_bar_ex.h"

#include <gtest/gtest.h>

#include "lmr/frame/tool_bar_test_support.h"

#include <string>
#include <vector>

#include "common/config/letter_pairs.h"
#include "lmr/frame/dock_bar_ex.h"
#include "lmr/frame/tool_bar_layout_copy.h"
#include "lmr/frame/uo_cj_tool_bar.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/registry.h"
#include "platform/base/resting_state.h"
#include "platform/base/string_table.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

constexpr UINT kButtons = 31501;
constexpr UINT kOpen = 32901, kSave = 32902, kFind = 32903, kPrint = 32904, kHelp = 32905;
// Indexes matter to the tests below: 0 and 1 are kOpen and kSave, 2 and 5 are separators written
// as 0, 3 and 4 are kFind and kPrint, and 6 is kHelp.
const platform::ToolBarResource kButtonTable(kButtons, {23, 22}, {16, 15},
                                             {kOpen, kSave, 0, kFind, kPrint, 0, kHelp});
const platform::StringTableRegistrar kButtonTexts{{kOpen, "打开文件\n打开"},
                                                  {kSave, "保存文件\n保存"},
                                                  {kFind, "查找\n查找"},
                                                  {kPrint, "打印\n打印"},
                                                  {kHelp, "帮助"}};
constexpr char kRegistryKey[] =
    "Software\\Ostrelin Corp\\Client Software\\Quillmere股票分析软件\\Toolbar Settings";

// Reads the ids in bar order. A plain separator appears as 0, so comparing two lists checks the
// separators' places as well as the buttons'.
std::vector<int> CommandsOn(CToolBarEx& bar) {
    std::vector<int> ids;
    CToolBarCtrl& control = bar.GetToolBarCtrl();
    for (int i = 0; i < control.GetButtonCount(); ++i) {
        TBBUTTON b{};
        control.GetButton(i, &b);
        ids.push_back(b.idCommand);
    }
    return ids;
}

TBBUTTON ButtonAt(CToolBarEx& bar, int index) {
    TBBUTTON b{};
    bar.GetToolBarCtrl().GetButton(index, &b);
    return b;
}

// A notification as the tool-bar control sends it to its parent, which hands it back to the bar.
LRESULT Notify(CToolBarEx& bar, NMHDR& header, UINT code) {
    header.hwndFrom = bar.m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(bar.GetDlgCtrlID());
    header.code = code;
    // Going through the parent exercises the reflection path, and the value returned is the bar's
    // own answer to the notification.
    return bar.GetParent()->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

class ToolBarExTest : public tool_bar_testing::DockedToolBarTest<CUOCJToolBar, kButtons> {
protected:
    // The layout is recomputed at once, so a test can read sizes and visibility for the new side
    // straight after the call.
    void DockOn(UINT dockBar) {
        frame->DockControlBar(&bar, dockBar);
        frame->RecalcLayout();
    }
};

TEST_F(ToolBarExTest, EachTextOptionLabelsTheButtonsItsWay) {
    const struct {
        int option;
        int textRows;
        bool listStyle;
        bool textRight;
    } cases[] = {{0, 1, false, false}, {1, 1, true, true}, {2, 0, false, false}};
    // Option 0 keeps one text row without the list style, 1 sets list style with mixed buttons and
    // marks the button to show its text, and 2 removes the text: no rows and no string index.
    for (const auto& c : cases) {
        bar.ApplyTextOptions(c.option, TRUE);
        EXPECT_EQ(CToolBarEx::GetTextOption(), c.option);
        EXPECT_EQ(bar.GetToolBarCtrl().GetTextRows(), c.textRows) << c.option;
        EXPECT_EQ((bar.GetStyle() & TBSTYLE_LIST) != 0, c.listStyle) << c.option;
        EXPECT_EQ((bar.GetToolBarCtrl().GetExtendedStyle() & TBSTYLE_EX_MIXEDBUTTONS) != 0, c.listStyle);
        const TBBUTTON open = ButtonAt(bar, 0);
        EXPECT_EQ(open.iString >= 0, c.option != 2) << c.option;
        EXPECT_EQ((open.fsStyle & BTNS_SHOWTEXT) != 0, c.textRight) << c.option;
        EXPECT_NE(open.fsStyle & BTNS_AUTOSIZE, 0);
    }
    // The table keeps the tip part of each command's string, the whole string without one.
    EXPECT_EQ(bar.GetButtonInfo()[0].btnText, CString("打开"));
    EXPECT_EQ(bar.GetButtonInfo()[6].btnText, CString("帮助"));
    EXPECT_EQ(bar.GetButtonInfoCount(), 7);
    EXPECT_NE(bar.GetStyle() & CCS_ADJUSTABLE, 0u);
}

// Between the profile write and the first check nothing runs but the constructor, so that is where
// the option is read. The inner scope then destroys the bar, which writes the current option back.
TEST_F(ToolBarExTest, TheTextOptionComesFromTheProfileAndGoesBackWhenTheBarGoes) {
    app.WriteProfileInt("工具条", "工具条-DispText", 0);
    {
        CUOCJToolBar other;
        EXPECT_EQ(CToolBarEx::GetTextOption(), 0);
        other.ApplyTextOptions(1, FALSE);
    }
    // The default of -5 differs from every option, so a value that was never written could not
    // pass as the expected 1.
    EXPECT_EQ(app.GetProfileInt("工具条", "工具条-DispText", -5), 1u);
    // A stored -1 is not used as it stands: the next bar comes up with option 2, without texts.
    app.WriteProfileInt("工具条", "工具条-DispText", -1);
    CUOCJToolBar third;
    EXPECT_EQ(CToolBarEx::GetTextOption(), 2);
}

TEST_F(ToolBarExTest, EitherIconOptionGivesPicturesOfItsSize) {
    const struct {
        int option;
        CSize image;
    } cases[] = {{1, CSize(24, 24)}, {0, CSize(16, 15)}};
    for (const auto& c : cases) {
        bar.ApplyIconOptions(c.option, TRUE);
        EXPECT_EQ(CToolBarEx::GetIconOption(), c.option);
        EXPECT_EQ(bar.m_sizeImage, c.image);
        // A button is seven pixels larger than its picture in both directions: 24 by 24 gives 31
        // by 31, and 16 by 15 gives the 23 by 22 of the resource table.
        EXPECT_EQ(bar.m_sizeButton, c.image + CSize(7, 7));
    }
}

TEST_F(ToolBarExTest, ResetPutsBackTheFirstButtonsWithoutTextsAndWithSmallPictures) {
    // The higher index goes first. Deleting 0 before 3 would shift the rest down, and the second
    // call would take kPrint instead of kFind.
    bar.GetToolBarCtrl().DeleteButton(3);
    bar.GetToolBarCtrl().DeleteButton(0);
    bar.ApplyTextOptions(0, FALSE);
    bar.ApplyIconOptions(1, FALSE);
    NMHDR header{};
    // Both options were moved off their reset values beforehand, so the checks for 2 and 0 below
    // show that the reset itself changed them.
    EXPECT_EQ(Notify(bar, header, TBN_RESET), TRUE);
    EXPECT_EQ(CommandsOn(bar),
              (std::vector<int>{static_cast<int>(kOpen), static_cast<int>(kSave), 0, static_cast<int>(kFind),
                                static_cast<int>(kPrint), 0, static_cast<int>(kHelp)}));
    EXPECT_EQ(CToolBarEx::GetTextOption(), 2);
    EXPECT_EQ(CToolBarEx::GetIconOption(), 0);
}

TEST_F(ToolBarExTest, CustomisationOffersTheTableAndKeepsHiddenButtonsOn) {
    char text[3] = {};
    NMTOOLBAR nm{};
    nm.iItem = 0;
    nm.pszText = text;
    // Three bytes, terminator included, are too few for the whole text, which forces the handler
    // to shorten it.
    nm.cchText = sizeof text;
    // The header is the first member of NMTOOLBAR, so its address, passed on by Notify, is also
    // that of the whole structure in which the bar fills tbButton and the text.
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_GETBUTTONINFO), TRUE);
    EXPECT_EQ(nm.tbButton.idCommand, static_cast<int>(kOpen));
    // Cut to the buffer on a whole character.
    EXPECT_EQ(std::string(text), std::string("打"));
    // The table's seven entries have indexes 0 to 6. FALSE for 7 is how the customisation dialog
    // learns that the list has ended.
    nm.iItem = 7;
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_GETBUTTONINFO), FALSE);
    // A hidden button must not be removable in the dialog: the query for kSave is refused, while
    // the visible kFind may go.
    bar.GetToolBarCtrl().HideButton(static_cast<int>(kSave));
    nm.tbButton.idCommand = static_cast<int>(kSave);
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_QUERYDELETE), FALSE);
    nm.tbButton.idCommand = static_cast<int>(kFind);
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_QUERYDELETE), TRUE);
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_QUERYINSERT), TRUE);
    EXPECT_EQ(Notify(bar, nm.hdr, TBN_INITCUSTOMIZE), TBNRF_HIDEHELP);
}

// Saves a changed layout, checks both stored copies byte for byte, then reloads the resource and
// restores. The registry holds the raw bytes, and the profile holds the same bytes as letter
// pairs.
TEST_F(ToolBarExTest, TheSavedLayoutLeadsWithBothOptionsAndComesBackFromTheProfileCopy) {
    EXPECT_EQ(bar.GetLayoutValueName(), CString("ToolBars-31501"));
    bar.ApplyTextOptions(1, FALSE);
    bar.GetToolBarCtrl().DeleteButton(1);
    const std::vector<int> saved = CommandsOn(bar);
    bar.SaveLayoutToProfile();

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kRegistryKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE bytes[260] = {};
    DWORD size = sizeof bytes, type = 0;
    ASSERT_EQ(RegQueryValueEx(key, "ToolBars-31501", nullptr, &type, bytes, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    // Two four-byte options come first, icon then text, followed by four bytes for each button's
    // command id. With kSave deleted six entries remain, so the size is 8 + 24 = 32.
    ASSERT_EQ(size, 8 + 4 * saved.size());
    const DWORD* words = reinterpret_cast<const DWORD*>(bytes);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(app.GetProfileString("Toolbar Setting", "ToolBars-31501"),
              EncodeLetterPairs(bytes, static_cast<int>(size)));
    EXPECT_EQ(app.GetProfileInt("Toolbar Setting", "TextOptions", -1), 1u);
    EXPECT_EQ(app.GetProfileInt("Toolbar Setting", "IconOptions", -1), 0u);

    // Loading the resource again brings back all seven entries, and the text option is moved to 2.
    // Without this the restore would have nothing to change and the checks after it would prove
    // nothing.
    ASSERT_TRUE(bar.LoadToolBar(kButtons));
    bar.ApplyTextOptions(2, FALSE);
    EXPECT_NE(CommandsOn(bar), saved);
    EXPECT_EQ(bar.RestoreLayoutFromProfile(), 1);
    EXPECT_EQ(CommandsOn(bar), saved);
    EXPECT_EQ(CToolBarEx::GetTextOption(), 1);
}

// Feeds damaged profile strings to the restore. It has to return 0 and leave the buttons as they
// were, so the text must be checked in full before the first button is touched.
TEST_F(ToolBarExTest, AnEditedProfileCopyLeavesTheButtonsAlone) {
    // Icon option 0, text option 1 and one button: 12 bytes, or 24 letters. The cases below cut or
    // alter this layout, and the intact string is restored at the end to show that it is valid.
    const DWORD good[] = {0, 1, kOpen};
    const CString whole = EncodeLetterPairs(reinterpret_cast<const BYTE*>(good), sizeof good);
    const DWORD badOption[] = {0, 7, kOpen};
    const DWORD badIcon[] = {3, 1};
    // Two letters stand for one byte, so this is 264 bytes, four more than the 260-byte buffer
    // used when reading the saved layout above.
    const std::string tooLong(2 * 264, 'A');
    const struct {
        const char* name;
        CString text;
    } cases[] = {
        {"empty", CString()},
        {"odd length", whole.Left(whole.GetLength() - 1)},
        {"a record cut short", whole.Left(whole.GetLength() - 2)},
        {"prefix only, short", whole.Left(14)},
        {"text option 7", EncodeLetterPairs(reinterpret_cast<const BYTE*>(badOption), sizeof badOption)},
        {"icon option 3", EncodeLetterPairs(reinterpret_cast<const BYTE*>(badIcon), sizeof badIcon)},
        {"longer than a layout", CString(tooLong.c_str())},
    };
    const std::vector<int> before = CommandsOn(bar);
    for (const auto& c : cases) {
        app.WriteProfileString("Toolbar Setting", "ToolBars-31501", c.text);
        EXPECT_EQ(bar.RestoreLayoutFromProfile(), 0) << c.name;
        EXPECT_EQ(CommandsOn(bar), before) << c.name;
    }
    app.WriteProfileString("Toolbar Setting", "ToolBars-31501", whole);
    EXPECT_EQ(bar.RestoreLayoutFromProfile(), 1);
    EXPECT_EQ(CommandsOn(bar), std::vector<int>{static_cast<int>(kOpen)});
}

TEST_F(ToolBarExTest, ABarWithoutAResourceSavesUnderAnEmptyName) {
    CToolBarEx plain;
    EXPECT_EQ(plain.GetResourceId(), -1);
    EXPECT_EQ(plain.GetLayoutValueName(), CString());
}

// Docks the bar on the left, checks the room kept free at its end, then makes the bar too short
// and asks which buttons were cut off.
TEST_F(ToolBarExTest, OnASideTheBarKeepsSixtyPixelsAtItsEndThatListTheCutButtons) {
    EXPECT_EQ(bar.GetEndInset(), 0);
    DockOn(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(bar.IsDockedVertically());
    EXPECT_EQ(bar.GetEndInset(), CToolBarEx::kEndInset);
    CRect window, client;
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    // The end inset below the buttons, the bar's own border of 2 above them.
    EXPECT_EQ(window.Height() - client.Height(), 2 + CToolBarEx::kEndInset);
    // Squeezed below its buttons' height, the last buttons end in the strip.
    bar.SetWindowPos(nullptr, 0, 0, window.Width(), 150, SWP_NOMOVE | SWP_NOZORDER);
    bar.GetWindowRect(&window);
    const std::vector<int> listed = bar.OverflowButtonsAt(CPoint(5, window.Height() - 10));
    ASSERT_FALSE(listed.empty());
    // Index 6 is kHelp, the last button. The run has to reach the end of the bar and, as the loop
    // checks, have no gaps.
    EXPECT_EQ(listed.back(), 6);
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_EQ(listed[i], listed[i - 1] + 1);
    EXPECT_TRUE(bar.OverflowButtonsAt(CPoint(5, 10)).empty());
}

TEST_F(ToolBarExTest, AControlOverASeparatorShowsOnlyWhileTheBarLiesAlongTheTop) {
    // The control takes the place of kFind at index 3. That button becomes a separator which keeps
    // the command id, and its iBitmap holds the width, here 80.
    CWnd* combo =
        bar.CreateControl(RUNTIME_CLASS(CComboBox), "", CRect(0, 0, 80, 100), kFind, CBS_DROPDOWNLIST);
    ASSERT_NE(combo, nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(combo), nullptr);
    const TBBUTTON place = ButtonAt(bar, 3);
    EXPECT_NE(place.fsStyle & TBSTYLE_SEP, 0);
    EXPECT_EQ(place.iBitmap, 80);
    frame->RecalcLayout();
    EXPECT_TRUE(combo->IsWindowVisible());
    CRect item, shown;
    bar.GetToolBarCtrl().GetItemRect(3, &item);
    combo->GetWindowRect(&shown);
    // The combo box reports screen coordinates and the item rectangle is in the bar's client
    // coordinates, so one has to be converted before the left edges are compared.
    bar.ScreenToClient(&shown);
    EXPECT_EQ(shown.left, item.left);

    DockOn(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(combo->IsWindowVisible());
    EXPECT_NE(ButtonAt(bar, 3).fsState & TBSTATE_HIDDEN, 0);
    // Upright, the control's place takes no room: the bar is one button wide.
    EXPECT_LT(bar.CalcDynamicLayout(-1, LM_VERTDOCK).cx, 80);
    DockOn(AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(combo->IsWindowVisible());
}

// Compares the unwrapped size with that of a bar given 92 pixels, then looks at the buttons to see
// where the row was broken.
TEST_F(ToolBarExTest, AFloatingBarGivenAWidthWrapsAtSeparatorsFirst) {
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    const CSize one = bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    // Room for four buttons: the row ends at the separator after the second.
    const CSize wrapped = bar.CalcDynamicLayout(4 * 23, LM_HORZ | LM_COMMIT);
    EXPECT_NE(ButtonAt(bar, 2).fsState & TBSTATE_WRAP, 0);
    EXPECT_GT(wrapped.cy, one.cy);
    EXPECT_LT(wrapped.cx, one.cx);
    // The separator that ends a row has no width.
    CRect first, second;
    bar.GetToolBarCtrl().GetItemRect(0, &first);
    bar.GetToolBarCtrl().GetItemRect(3, &second);
    EXPECT_EQ(second.left, 0);
    EXPECT_GT(second.top, first.top);
}

// In the MFC base class a double click beside the buttons switches a docked bar to floating. Here
// it has to open the customisation dialog and leave the bar in the top dock bar.
TEST_F(ToolBarExTest, ADoubleClickLeavesTheBarDockedAndBesideTheButtonsCustomisesIt) {
    ModalAnswers modals;
    // The answer is queued before any click, so the modal dialog gets its result from the test and
    // does not wait for a user.
    modals.Return(platform::ModalKind::Dialog, 2, platform::kToolbarCustomizeDialog);
    CRect item;
    bar.GetToolBarCtrl().GetItemRect(0, &item);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    EXPECT_TRUE(modals.Requests().empty()) << "a double click on a button is the button's";
    // An x of -1 lies left of the client area, over the frame, so no button is hit. The coordinate
    // has to be read as a signed value.
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(-1, 5));
    EXPECT_EQ(modals.Requests().size(), 1u);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(frame->GetDockBarOf(&bar)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
}

TEST_F(ToolBarExTest, ASecondResourceReplacesTheButtons) {
    // The table is made before LoadToolBar asks for its id, and being static it outlives the test
    // body.
    static const platform::ToolBarResource other(31502, {23, 22}, {16, 15}, {kHelp, kOpen});
    ASSERT_TRUE(bar.LoadToolBar(31502));
    EXPECT_EQ(bar.GetResourceId(), 31502);
    EXPECT_EQ(CommandsOn(bar), (std::vector<int>{static_cast<int>(kHelp), static_cast<int>(kOpen)}));
    // A count of 2, not 9, shows that the button table was replaced along with the buttons rather
    // than extended.
    EXPECT_EQ(bar.GetButtonInfoCount(), 2);
}

TEST_F(ToolBarExTest, FrameDockingGivesEverySideADockBarOfItsOwn) {
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
        EXPECT_NE(dynamic_cast<CDockBarEx*>(frame->GetDlgItem(static_cast<int>(id))), nullptr) << id;
    // The dock bars are already there at this point, so this is a repeated call, and it must leave
    // the bar docked where it was.
    EnableFrameDocking(frame, CBRS_ALIGN_ANY);
    EXPECT_EQ(frame->GetDockBarOf(&bar)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
}

// Checks the line first on the live top dock bar, through its client size and a window pixel, then
// on detached dock bars drawn into a small canvas.
TEST_F(ToolBarExTest, TheDockBarsDrawAFlatLineOnTheirInnerSideAroundTheBarsTheyHold) {
    auto* top = dynamic_cast<CDockBarEx*>(frame->GetDlgItem(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(top, nullptr);
    CRect window, client;
    top->GetWindowRect(&window);
    top->GetClientRect(&client);
    ASSERT_GT(window.Height(), 1);
    EXPECT_EQ(client.Height(), window.Height() - ::GetSystemMetrics(SM_CYBORDER))
        << "the line below the bars";
    EXPECT_EQ(client.Width(), window.Width());
    // Lets pending paint messages run first; the pixel read next comes from what has been drawn.
    // Its y equals the client height, which is the first row below the client area.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(top->m_hWnd, {window.Width() / 2, client.Height()}),
              ::GetSysColor(COLOR_BTNSHADOW))
        << "a horizontal dock bar's line is in the shadow";

    // The side lines of a vertical dock bar, in the face colour; it has no bottom line.
    const struct {
        const char* name;
        DWORD style;
        CRect inside;
        std::string picture;
    } cases[] = {
        {"left border", CBRS_ALIGN_LEFT | CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM, CRect(1, 0, 4, 4),
         platform::testing::Rows({"#...", "#...", "#...", "#..."})},
        {"right and top", CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_TOP, CRect(0, 1, 3, 4),
         platform::testing::Rows({"####", "...#", "...#", "...#"})},
    };
    // The picture marks face-coloured pixels with #. The rectangle must shrink by one on exactly
    // the sides that got a line, so the bottom border of the first case leaves the lower edge at
    // 4.
    for (const auto& c : cases) {
        CDockBarEx dock;
        dock.SetBarStyle(c.style);
        platform::testing::Canvas canvas(4, 4);
        CDC dc;
        dc.Attach(canvas.dc);
        CRect rect(0, 0, 4, 4);
        dock.DrawBorders(&dc, rect);
        // The canvas owns the device context. Detaching keeps the CDC's destructor from deleting
        // it before the picture is read.
        dc.Detach();
        EXPECT_EQ(canvas.Picture(::GetSysColor(COLOR_BTNFACE)), c.picture) << c.name;
        EXPECT_EQ(rect, c.inside) << c.name;
    }
}

} // namespace
