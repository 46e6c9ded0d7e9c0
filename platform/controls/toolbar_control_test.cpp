/*
 * Drives the tool-bar class through real messages, mouse clicks and painting, and checks both the
 * bar and what its parent was told. The base fixture supplies a parent that logs notifications and
 * a bar of six known buttons; a derived fixture lets that parent answer as the owner of a
 * customisable bar. Tests of the modal dialog register a callback first and then call Customize,
 * so their checks run while the dialog is open. The later tests save and restore the layout
 * through the registry and follow the custom-draw stages. Expected positions, commands and colours
 * all trace back to the button table in MakeToolbar.
 */
#include <gtest/gtest.h>

#include "platform/base/global_memory.h"
#include "platform/base/registry.h"
#include "platform/base/threads.h"
#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/toolbar_control.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/controls/toolbar_layout.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::NotifyParent;

// SetUp makes just the parent, so that a test can pick the style and width of its bar through
// MakeToolbar.
class ToolbarTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // A notification arrives as an NMHDR pointer, which does not tell how long the structure
        // behind it is. Tests read logged records back through As<...>, so a code whose larger
        // structure is to be read needs its own case here; the default covers the header alone.
        parent.recordSize = [](UINT code) -> size_t {
            switch (code) {
            case TBN_DROPDOWN:
            case TBN_GETBUTTONINFO:
            case TBN_QUERYINSERT:
            case TBN_QUERYDELETE:
                return sizeof(NMTOOLBAR);
            case TTN_NEEDTEXT:
                return sizeof(NMTTDISPINFO);
            case TBN_INITCUSTOMIZE:
            case TBN_RESET:
                return sizeof(NMTBCUSTOMIZEDLG);
            case NM_CUSTOMDRAW:
                return sizeof(NMTBCUSTOMDRAW);
            case TBN_SAVE:
                return sizeof(NMTBSAVE);
            case TBN_RESTORE:
                return sizeof(NMTBRESTORE);
            default:
                return sizeof(NMHDR);
            }
        };
        // Keeps the command ids in order of arrival, so a test can check both which buttons fired
        // and how often.
        parent.other = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND)
                commands.push_back(LOWORD(wParam));
        };
        parent.Create();
    }
    // Four 16 x 15 pictures in one strip: red, green, blue, yellow.
    void MakeToolbar(DWORD style = TBSTYLE_FLAT, int width = 300) {
        // CCS_NORESIZE holds the bar to the given rectangle instead of letting it stretch across
        // the parent; the wrapping test depends on that width. The id 59392 comes back as idFrom
        // in notifications.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE | style, CRect(0, 0, width, 60),
                               CWnd::FromHandle(parent.hwnd), 59392));
        bar.SetButtonStructSize(sizeof(TBBUTTON));
        // The strip is 64 wide for four pictures of 16. It is created without pixel data because
        // the loop below paints it.
        strip.CreateBitmap(64, 15, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&strip);
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
        // Picture i covers x from 16 * i up to 16 * i + 15, so picture 2, the blue one used by
        // button 103, lies at 32 to 47.
        for (int i = 0; i < 4; ++i)
            dc.FillSolidRect(i * 16, 0, 16, 15, colours[i]);
        // The strip has to leave the device context before the bar uses it, since a bitmap can be
        // selected into only one context at a time.
        dc.SelectObject(old);
        EXPECT_EQ(bar.AddBitmap(4, &strip), 0);
        // The fields are picture, command, state, style, padding, data and text, with -1 for no
        // text. 103 and 104 are neighbours and so form one check group, while 102 toggles by
        // itself. 101 and 105 share the red picture, and 105 alone carries data, the 7 that later
        // tests look for.
        TBBUTTON buttons[] = {
            {0, 101, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1},
            {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, -1},
            {1, 102, TBSTATE_ENABLED, BTNS_CHECK, {}, 0, -1},
            {2, 103, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1},
            {3, 104, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1},
            {0, 105, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 7, -1},
        };
        ASSERT_TRUE(bar.AddButtons(6, buttons));
        // Drops whatever was logged while the bar was being built, so a test sees just its own
        // notifications.
        parent.log.clear();
    }
    // Asks the bar afresh on each call, because texts, styles and hidden buttons move the layout.
    POINT Center(int id) {
        CRect r;
        EXPECT_TRUE(bar.GetRect(id, &r));
        return r.CenterPoint();
    }

    platform::testing::FakeClock clock;
    NotifyParent parent;
    CToolBarCtrl bar;
    CBitmap strip;
    std::vector<UINT> commands;
};

TEST_F(ToolbarTest, ButtonsFromABitmapStripSendTheirCommands) {
    MakeToolbar();
    EXPECT_EQ(bar.GetButtonCount(), 6);
    // The separator occupies position 1, which puts 103 at position 3 and not 2.
    EXPECT_EQ(bar.CommandToIndex(103), 3u);
    CRect first, sep;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &sep);
    // A 16 by 15 picture gets a margin of 7 in both directions, giving 23 by 22. The separator
    // follows directly at 23 and is 8 wide.
    EXPECT_EQ(first, CRect(0, 0, 23, 22));
    EXPECT_EQ(sep.left, 23);
    EXPECT_EQ(sep.Width(), 8);
    // Paints the bar before its pixels are read.
    bar.RedrawWindow();
    EXPECT_EQ(platform::WindowPixel(bar, Center(101)), RGB(255, 0, 0));
    EXPECT_EQ(platform::WindowPixel(bar, Center(103)), RGB(0, 0, 255));

    Click(bar, Center(101));
    EXPECT_EQ(commands, std::vector<UINT>{101});
    // Disabling must stop the click as well as change the state: the second click leaves the
    // command count at 1.
    bar.EnableButton(101, FALSE);
    EXPECT_FALSE(bar.IsButtonEnabled(101));
    Click(bar, Center(101));
    EXPECT_EQ(commands.size(), 1u);

    TBBUTTON b{};
    ASSERT_TRUE(bar.GetButton(5, &b));
    EXPECT_EQ(b.idCommand, 105);
    EXPECT_EQ(b.dwData, 7u);
    // The mask must name each field that is checked afterwards, here the style and the data. On
    // success the result is the position, 5, not a plain TRUE.
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE | TBIF_STATE | TBIF_STYLE | TBIF_LPARAM;
    EXPECT_EQ(bar.GetButtonInfo(105, &info), 5);
    EXPECT_EQ(info.fsStyle, BTNS_DROPDOWN);
    EXPECT_EQ(info.lParam, 7u);
    EXPECT_EQ(bar.GetButtonInfo(999, &info), -1);
    CImageList* list = bar.GetImageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetImageCount(), 4);

    // The separator is at position 1 and the answer is -1 - 1 = -2, so a separator cannot be
    // mistaken for a button.
    POINT onSep = sep.CenterPoint();
    EXPECT_EQ(bar.HitTest(&onSep), -2);
}

// Checking 104 releases 103, its partner in the group, but leaves the independent 102 down. The
// release sends no command of its own, hence three commands for three clicks.
TEST_F(ToolbarTest, CheckAndCheckGroupButtonsStayDown) {
    MakeToolbar();
    Click(bar, Center(102));
    EXPECT_TRUE(bar.IsButtonChecked(102));
    Click(bar, Center(103));
    EXPECT_TRUE(bar.IsButtonChecked(103));
    Click(bar, Center(104));
    EXPECT_TRUE(bar.IsButtonChecked(104));
    EXPECT_FALSE(bar.IsButtonChecked(103));
    EXPECT_TRUE(bar.IsButtonChecked(102));
    EXPECT_EQ(commands, (std::vector<UINT>{102, 103, 104}));
    EXPECT_EQ(bar.GetState(104) & TBSTATE_CHECKED, TBSTATE_CHECKED);
}

TEST_F(ToolbarTest, DropDownButtonsAskTheParentInsteadOfCommanding) {
    MakeToolbar();
    // This style splits the button into a main part of 23 and an arrow part of 14, 37 in total.
    bar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    CRect r;
    bar.GetRect(105, &r);
    EXPECT_EQ(r.Width(), 23 + 14);
    // Four pixels in from the right edge is offset 33 of 37, well inside the arrow part. The click
    // further down uses offset 4, inside the main part.
    Click(bar, POINT{r.right - 4, r.CenterPoint().y});
    ASSERT_NE(parent.Last(TBN_DROPDOWN), nullptr);
    auto nm = parent.Last(TBN_DROPDOWN)->As<NMTOOLBAR>();
    // iItem holds the command of the button while idFrom holds the id of the bar itself.
    EXPECT_EQ(nm.iItem, 105);
    EXPECT_EQ(nm.hdr.idFrom, 59392u);
    EXPECT_EQ(CRect(nm.rcButton), r);
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(bar.IsButtonPressed(105));

    // The main part of the split button is an ordinary button.
    parent.log.clear();
    Click(bar, POINT{r.left + 4, r.CenterPoint().y});
    EXPECT_EQ(commands, std::vector<UINT>{105});
    EXPECT_EQ(parent.Last(TBN_DROPDOWN), nullptr);
}

TEST_F(ToolbarTest, WrapableBarsWrapAndHiddenButtonsTakeNoRoom) {
    // 101, the separator and 102 take 23 + 8 + 23 = 54 pixels. Another button would reach 77, past
    // the width of 70, so a second row is needed.
    MakeToolbar(TBSTYLE_FLAT | TBSTYLE_WRAPABLE, 70);
    EXPECT_GT(bar.GetRows(), 1);
    CRect last;
    bar.GetRect(105, &last);
    EXPECT_GT(last.top, 0);
    EXPECT_LE(last.right, 70);

    // The same bar object is used again, so its old window must go before MakeToolbar creates the
    // next one.
    bar.DestroyWindow();
    MakeToolbar();
    CRect before;
    bar.GetRect(105, &before);
    bar.HideButton(102);
    CRect after;
    bar.GetRect(105, &after);
    // With 102 hidden, 105 moves from 100 (four buttons of 23 and a separator of 8) to 77.
    EXPECT_EQ(before.left - after.left, 23);
}

TEST_F(ToolbarTest, TooltipsAskTheParentForTheButtonText) {
    MakeToolbar(TBSTYLE_FLAT | TBSTYLE_TOOLTIPS);
    ASSERT_NE(bar.GetToolTips(), nullptr);
    // The parent supplies the text while the notification is being sent, by writing into the
    // buffer inside the structure itself.
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TTN_NEEDTEXT)
            strcpy(reinterpret_cast<NMTTDISPINFO*>(hdr)->szText, "新建");
        return 0;
    };
    ::SendMessage(*bar.GetToolTips(), TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    // Without TTS_ALWAYSTIP a tooltip shows only while its owner window is active, which a test
    // run does not ensure.
    DWORD style = static_cast<DWORD>(::GetWindowLong(*bar.GetToolTips(), GWL_STYLE));
    ::SetWindowLong(*bar.GetToolTips(), GWL_STYLE, static_cast<LONG>(style | TTS_ALWAYSTIP));
    platform::testing::MoveMouse(bar, Center(102));
    // Moves the fake clock 200 ms on, past the initial delay of 100 set above, so the test needs
    // no real waiting.
    platform::testing::AdvanceClock(clock, 200);
    ASSERT_NE(parent.Last(TTN_NEEDTEXT), nullptr);
    // The tool is identified by command, 102, whereas the hot item below is a position, 2.
    EXPECT_EQ(parent.Last(TTN_NEEDTEXT)->As<NMTTDISPINFO>().hdr.idFrom, 102u);
    EXPECT_TRUE(bar.GetToolTips()->IsWindowVisible());
    EXPECT_EQ(bar.GetHotItem(), 2);
}

TEST_F(ToolbarTest, TextRowsAndMixedButtonsDecideWhichTextsTakeRoom) {
    MakeToolbar();
    // Sets text and style together, so each call has to repeat the button's full style or lose it.
    // The assertion inside ends just the lambda, not the test.
    auto setText = [&](int id, const char* text, BYTE style) {
        TBBUTTONINFO info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT | TBIF_STYLE;
        info.pszText = const_cast<LPSTR>(text);
        info.fsStyle = style;
        ASSERT_TRUE(bar.SetButtonInfo(id, &info));
    };
    setText(101, "新建文件", BTNS_BUTTON);
    setText(102, "开", BTNS_CHECK);
    CRect wide, narrow;
    bar.GetRect(101, &wide);
    bar.GetRect(102, &narrow);
    EXPECT_GT(wide.Width(), 23);
    // In this mode the widest text sets one width for the text buttons, so the short text of 102
    // gets as much room as the long one of 101.
    EXPECT_EQ(narrow.Width(), wide.Width());
    EXPECT_EQ(bar.GetTextRows(), 1);

    // Zero rows hides the texts without discarding them: the buttons shrink back to 23 by 22.
    bar.SetMaxTextRows(0);
    EXPECT_EQ(bar.GetTextRows(), 0);
    bar.GetRect(101, &wide);
    EXPECT_EQ(wide, CRect(0, 0, 23, 22));

    // Text beside the pictures of chosen buttons only; auto-sized buttons fit their own content.
    bar.SetMaxTextRows(1);
    // The mixed-buttons style set next works only together with TBSTYLE_LIST.
    bar.SetStyle(bar.GetStyle() | TBSTYLE_LIST);
    bar.SetExtendedStyle(TBSTYLE_EX_MIXEDBUTTONS);
    setText(101, "新建文件", BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE);
    // 102 has a text but lacks BTNS_SHOWTEXT, so it is sized for the picture alone, 16 + 7 = 23.
    // 101 has the flag and grows beyond its picture.
    setText(102, "开", BTNS_CHECK | BTNS_AUTOSIZE);
    bar.GetRect(101, &wide);
    bar.GetRect(102, &narrow);
    EXPECT_GT(wide.Width(), 16 + 10);
    EXPECT_EQ(narrow.Width(), 16 + 7);
}

// ---------------------------------------------------------------------------------------------
// Customising.

using platform::kToolbarCustomizeDialog;
using platform::ModalKind;

// A button as the owner hands it out, with the text the owner returns beside it.
struct Offer {
    TBBUTTON button;
    const char* text;
};

// What the bar's owner offers: every button of the fixture, a plain separator and one more (106).
const std::vector<Offer> kOffered = {
    {{0, 101, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1}, "新建"},
    {{0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, -1}, ""},
    {{1, 102, TBSTATE_ENABLED, BTNS_CHECK, {}, 0, -1}, "打开"},
    {{2, 103, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1}, "保存"},
    {{3, 104, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1}, "打印"},
    {{0, 105, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 7, -1}, "菜单"},
    {{2, 106, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1}, "全部"},
};

// Starts each test with the six-button bar already built and a parent that plays the owner.
class ToolbarCustomizeTest : public ToolbarTest {
protected:
    // The owner as a customisable bar's owner answers: 101 may not be removed.
    LRESULT Answer(NMHDR* hdr) {
        auto* nm = reinterpret_cast<NMTOOLBAR*>(hdr);
        switch (hdr->code) {
        case TBN_GETBUTTONINFO:
            // The bar asks for index 0, 1, 2 and so on until it gets FALSE. With seven offers,
            // index 7 ends the enumeration.
            if (nm->iItem < 0 || nm->iItem >= static_cast<int>(kOffered.size()))
                return FALSE;
            nm->tbButton = kOffered[static_cast<size_t>(nm->iItem)].button;
            strncpy(nm->pszText, kOffered[static_cast<size_t>(nm->iItem)].text,
                    static_cast<size_t>(nm->cchText));
            return TRUE;
        case TBN_QUERYINSERT:
            return TRUE;
        case TBN_QUERYDELETE:
            // Zero refuses the removal, which is what makes the dialog treat 101 as fixed.
            return nm->tbButton.idCommand != 101;
        case TBN_INITCUSTOMIZE:
            return TBNRF_HIDEHELP;
        default:
            return 0;
        }
    }
    void SetUp() override {
        ToolbarTest::SetUp();
        // Installed after the base SetUp has created the parent and before the bar exists, so the
        // owner can answer from the bar's first notification.
        parent.answer = [this](NMHDR* hdr) { return Answer(hdr); };
        MakeToolbar();
    }
    // Reads by position because separators share command 0 and could not be told apart by id.
    std::vector<int> Commands() {
        std::vector<int> out;
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            TBBUTTON b{};
            bar.GetButton(i, &b);
            out.push_back(b.idCommand);
        }
        return out;
    }
    // Returns the item data of a dialog list in order. As the expectations show, the low word is
    // the picture, or 0xFFFF for a separator, and the high word is the index in kOffered plus
    // flags: 0x2000 marks a separator and 0x4000 a fixed button. MAKELONG(2, 6) is thus 106, with
    // picture 2 at offer 6.
    static std::vector<DWORD> Values(HWND dialog, int list) {
        std::vector<DWORD> out;
        HWND box = GetDlgItem(dialog, list);
        for (LRESULT i = 0, n = SendMessage(box, LB_GETCOUNT, 0, 0); i < n; ++i)
            out.push_back(static_cast<DWORD>(SendMessage(box, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        return out;
    }
    static void Select(HWND dialog, int list, int index) {
        SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL changes the selection silently. The notification a user's click would cause
        // is sent by hand, so that the dialog updates its buttons.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
    }
    // Goes through the mouse, so it acts as a user would and needs the button to be enabled.
    static void Press(HWND dialog, int id) {
        HWND button = GetDlgItem(dialog, id);
        CRect r;
        ::GetClientRect(button, &r);
        Click(button, r.CenterPoint());
    }

    platform::testing::ModalAnswers answers;
};

TEST_F(ToolbarCustomizeTest, TheDialogEditsTheBarAndTellsTheOwnerEachStep) {
    // The checks in the callback count for nothing if the dialog never opens, so this flag proves
    // that they ran.
    bool acted = false;
    // Has to be registered before Customize, which does not return until the dialog has closed.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            acted = true;
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, platform::kCustomizeHelp)));
            // Available: the separator and the one offered button not on the bar; current: the bar,
            // with 101 marked as fixed.
            EXPECT_EQ(Values(dialog, platform::kCustomizeAvailableList),
                      (std::vector<DWORD>{MAKELONG(0xFFFF, 0x2000), MAKELONG(2, 6)}));
            EXPECT_EQ(Values(dialog, platform::kCustomizeCurrentList),
                      (std::vector<DWORD>{MAKELONG(0, 0x4000), MAKELONG(0xFFFF, 0x2000), MAKELONG(1, 2),
                                          MAKELONG(2, 3), MAKELONG(3, 4), MAKELONG(0, 5)}));

            // Item 1 of the available list is 106 and item 2 of the current list is 102. Adding
            // places the new button in front of the selected one, so 106 lands at position 2.
            Select(dialog, platform::kCustomizeAvailableList, 1);
            Select(dialog, platform::kCustomizeCurrentList, 2);
            Press(dialog, platform::kCustomizeAdd);
            EXPECT_EQ(Commands(), (std::vector<int>{101, 0, 106, 102, 103, 104, 105}));
            auto insert = parent.Last(TBN_QUERYINSERT)->As<NMTOOLBAR>();
            EXPECT_EQ(insert.iItem, 2);
            EXPECT_EQ(insert.tbButton.idCommand, 106);
            // 106 is on the bar now and leaves the available list, where just the separator
            // remains.
            EXPECT_EQ(Values(dialog, platform::kCustomizeAvailableList).size(), 1u);

            // The fixed button stays; its Remove button is disabled and the command is refused.
            Select(dialog, platform::kCustomizeCurrentList, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, platform::kCustomizeRemove)));
            // A disabled button cannot be clicked, so the command is sent directly to check that
            // the dialog itself refuses it too.
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(platform::kCustomizeRemove, BN_CLICKED), 0);
            EXPECT_EQ(bar.GetButtonCount(), 7);

            // Item 3 is 102, which moves up past 106. Item 5 is then 104; once removed it returns
            // to the available list as picture 3, offer 4.
            Select(dialog, platform::kCustomizeCurrentList, 3);
            Press(dialog, platform::kCustomizeMoveUp);
            Select(dialog, platform::kCustomizeCurrentList, 5);
            Press(dialog, platform::kCustomizeRemove);
            EXPECT_EQ(Values(dialog, platform::kCustomizeAvailableList),
                      (std::vector<DWORD>{MAKELONG(0xFFFF, 0x2000), MAKELONG(3, 4)}));
            // A separator can be added any number of times and stays available.
            Select(dialog, platform::kCustomizeAvailableList, 0);
            // With 104 gone, item 5 is 105, so the new separator goes in front of it.
            Select(dialog, platform::kCustomizeCurrentList, 5);
            Press(dialog, platform::kCustomizeAdd);
            EXPECT_EQ(Values(dialog, platform::kCustomizeAvailableList).size(), 2u);
            Press(dialog, IDCANCEL);
        },
        IDCANCEL, kToolbarCustomizeDialog);
    bar.Customize();
    EXPECT_TRUE(acted);
    // The edits reached the bar as they were made, and closing with IDCANCEL does not take them
    // back.
    EXPECT_EQ(Commands(), (std::vector<int>{101, 0, 102, 106, 103, 0, 105}));

    // Opening the dialog sends one insert query, one delete query for each of the six buttons, and
    // eight requests for offers: seven that succeed and one past the end.
    std::vector<UINT> expected{TBN_BEGINADJUST, TBN_INITCUSTOMIZE, TBN_QUERYINSERT};
    expected.insert(expected.end(), 6, TBN_QUERYDELETE);
    expected.insert(expected.end(), kOffered.size() + 1, TBN_GETBUTTONINFO);
    // In order: adding 106 asks and reports, moving 102 only reports, removing 104 asks and
    // reports, and adding the separator asks and reports. The refused removal of 101 leaves no
    // trace.
    for (UINT code : {TBN_QUERYINSERT, TBN_TOOLBARCHANGE, TBN_TOOLBARCHANGE, TBN_QUERYDELETE,
                      TBN_TOOLBARCHANGE, TBN_QUERYINSERT, TBN_TOOLBARCHANGE, TBN_ENDADJUST})
        expected.push_back(code);
    std::vector<UINT> codes;
    for (UINT code : parent.Codes())
        if (code >= TBN_INITCUSTOMIZE && code <= TBN_FIRST)
            codes.push_back(code);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(parent.Last(TBN_INITCUSTOMIZE)->hwndFrom, bar.m_hWnd);
}

// Code that extends the dialog subclasses the first window created while the bar customises, adds
// its own controls on WM_INITDIALOG and draws the two lists itself.
struct Extension {
    // Hook and window procedures receive no context pointer, so they find the test's object here.
    // It must be set before the hook is installed and stay valid until the hook is removed.
    static Extension* current;
    HHOOK hook = nullptr;
    HWND dialog = nullptr;
    WNDPROC original = nullptr;
    int listDraws = 0;
    bool initialised = false;

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        // The hook runs while the window is still being created, early enough for Proc to see
        // WM_INITDIALOG. Testing dialog for null takes the first window and leaves the controls
        // created after it alone.
        if (code == HCBT_CREATEWND && !current->dialog) {
            current->dialog = reinterpret_cast<HWND>(wParam);
            current->original = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(current->dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
        }
        return CallNextHookEx(current->hook, code, wParam, lParam);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // Runs before the message is passed on, so the extra combo box already exists when the
        // dialog does its own initialising. For a child window the menu parameter carries the
        // control id, here 1000.
        if (message == WM_INITDIALOG) {
            current->initialised = true;
            CRect client;
            ::GetClientRect(hwnd, &client);
            CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 80, client.bottom,
                           100, 80, hwnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        }
        // TRUE says that the item has been drawn, so the message goes no further. Drawing for the
        // other list still reaches the original procedure.
        if (message == WM_DRAWITEM && wParam == platform::kCustomizeAvailableList) {
            ++current->listDraws;
            return TRUE;
        }
        return CallWindowProc(current->original, hwnd, message, wParam, lParam);
    }
};
Extension* Extension::current = nullptr;

TEST_F(ToolbarCustomizeTest, AnExtensionSubclassesTheDialogAndResetPutsTheBarBack) {
    Extension extension;
    Extension::current = &extension;
    // Limited to this thread and installed before Customize, so that the dialog is the first
    // window it meets.
    extension.hook = SetWindowsHookEx(WH_CBT, &Extension::Hook, nullptr, GetCurrentThreadId());
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            EXPECT_EQ(dialog, extension.dialog);
            EXPECT_TRUE(extension.initialised);
            EXPECT_NE(GetDlgItem(dialog, 1000), nullptr);
            HWND available = GetDlgItem(dialog, platform::kCustomizeAvailableList);
            EXPECT_TRUE(GetWindowLong(available, GWL_STYLE) & LBS_OWNERDRAWFIXED);
            // Clears the draws made while the dialog opened. The forced repaint then counts one
            // draw per item: the separator and 106.
            extension.listDraws = 0;
            ::InvalidateRect(available, nullptr, TRUE);
            ::UpdateWindow(available);
            EXPECT_EQ(extension.listDraws, 2);

            Select(dialog, platform::kCustomizeAvailableList, 1);
            Select(dialog, platform::kCustomizeCurrentList, 0);
            // Changes the bar to seven buttons, so that the reset has something to undo.
            Press(dialog, platform::kCustomizeAdd);
            EXPECT_EQ(bar.GetButtonCount(), 7);
            Press(dialog, platform::kCustomizeReset);
            // Reset restores the buttons that the bar had when the dialog opened, and the dialog's
            // own list is refilled to match.
            EXPECT_EQ(Commands(), (std::vector<int>{101, 0, 102, 103, 104, 105}));
            EXPECT_EQ(parent.Last(TBN_RESET)->As<NMTBCUSTOMIZEDLG>().hDlg, dialog);
            EXPECT_EQ(Values(dialog, platform::kCustomizeCurrentList).size(), 6u);
        },
        IDCANCEL, kToolbarCustomizeDialog);
    bar.Customize();
    // The hook must go while extension still exists, because Hook reads it through current.
    UnhookWindowsHookEx(extension.hook);
    EXPECT_NE(parent.Last(TBN_ENDADJUST), nullptr);
}

TEST_F(ToolbarCustomizeTest, TheHelpButtonAsksTheOwnerUnlessItHidesIt) {
    // Overrides a single answer: zero for TBN_INITCUSTOMIZE leaves out TBNRF_HIDEHELP, so the Help
    // button stays visible.
    parent.answer = [this](NMHDR* hdr) { return hdr->code == TBN_INITCUSTOMIZE ? 0 : Answer(hdr); };
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, platform::kCustomizeHelp)));
            Press(dialog, platform::kCustomizeHelp);
            EXPECT_NE(parent.Last(TBN_CUSTHELP), nullptr);
            platform::testing::QueueKey(VK_ESCAPE);
        },
        IDOK, kToolbarCustomizeDialog);
    bar.Customize();
    EXPECT_EQ(parent.Codes({TBN_CUSTHELP, TBN_ENDADJUST}), (std::vector<UINT>{TBN_CUSTHELP, TBN_ENDADJUST}));
    EXPECT_EQ(bar.GetButtonCount(), 6);
}

TEST_F(ToolbarCustomizeTest, ADoubleClickBesideTheButtonsOfAnAdjustableBarCustomises) {
    CRect last;
    bar.GetItemRect(5, &last);
    // 20 pixels beyond the last button, still on the bar but over no button.
    POINT beside{last.right + 20, last.CenterPoint().y};
    platform::testing::DoubleClick(bar, beside);
    EXPECT_TRUE(answers.Requests().empty());

    // The first double click opened nothing. Setting the style on the existing bar is enough to
    // make the same click open the dialog.
    bar.ModifyStyle(0, CCS_ADJUSTABLE);
    answers.Return(ModalKind::Dialog, IDCANCEL, kToolbarCustomizeDialog);
    platform::testing::DoubleClick(bar, beside);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].templateId, kToolbarCustomizeDialog);
    EXPECT_EQ(parent.Codes({TBN_BEGINADJUST, TBN_ENDADJUST}),
              (std::vector<UINT>{TBN_BEGINADJUST, TBN_ENDADJUST}));
}

// ---------------------------------------------------------------------------------------------
// Saving and restoring the layout.

const char* const kLayoutKey = "Software\\Test\\Toolbar Settings";

// An owner that keeps two numbers of its own in front of the bar's records.
LRESULT KeepOptions(NMHDR* hdr, DWORD* restored) {
    if (hdr->code == TBN_SAVE) {
        auto* nm = reinterpret_cast<NMTBSAVE*>(hdr);
        // The call with item -1 comes before those for single buttons and is the one place to lay
        // out the whole block, so later calls are left alone.
        if (nm->iItem != -1)
            return 0;
        // Makes room for the bar's own data plus two DWORDs of 4 bytes. GPTR allocates fixed
        // memory, so the returned handle is usable as a pointer.
        auto* bigger = static_cast<DWORD*>(GlobalAlloc(GPTR, nm->cbData + 8));
        bigger[0] = 1;
        bigger[1] = 2;
        nm->pData = bigger;
        // The bar writes its records from pCurrent, so this has to point past the two numbers or
        // they would be overwritten.
        nm->pCurrent = bigger + 2;
        nm->cbData += 8;
    } else if (hdr->code == TBN_RESTORE) {
        auto* nm = reinterpret_cast<NMTBRESTORE*>(hdr);
        if (nm->iItem != -1)
            return 0;
        // The owner's 8 bytes are not buttons. For the layout saved below, 28 bytes give (28 - 8)
        // / 4 = 5 buttons.
        nm->cButtons = static_cast<int>((nm->cbData - 8) / static_cast<UINT>(nm->cbBytesPerRecord));
        restored[0] = nm->pData[0];
        restored[1] = nm->pData[1];
        // Without this step the owner's 1 and 2 would be read as button records.
        nm->pCurrent = nm->pData + 2;
    }
    return 0;
}

TEST_F(ToolbarCustomizeTest, TheLayoutGoesToTheRegistryAndComesBack) {
    DWORD restored[2] = {0, 0};
    parent.answer = [&](NMHDR* hdr) {
        // Offers still come from Answer, since a restore may need a button that is no longer on
        // the bar.
        return hdr->code == TBN_GETBUTTONINFO ? Answer(hdr) : KeepOptions(hdr, restored);
    };
    // Position 3 is 103, which is therefore missing from the saved layout.
    bar.DeleteButton(3);
    bar.SaveState(HKEY_CURRENT_USER, kLayoutKey, "ToolBars-1");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kLayoutKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    // On input size is the capacity, 64 bytes; on return it is the number of bytes stored, which
    // the comparison below divides by 4.
    DWORD value[16] = {}, type = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, "ToolBars-1", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::vector<DWORD>(value, value + size / 4),
              (std::vector<DWORD>{1, 2, 101, platform::kSavedSeparator, 102, 104, 105}));
    auto last = parent.Last(TBN_SAVE);
    ASSERT_NE(last, nullptr);
    // Five buttons are saved, one notification each after the opening one, so the last has index
    // 4.
    EXPECT_EQ(last->As<NMTBSAVE>().iItem, 4);

    // The bar changes; restoring brings back the saved order, 104 from the owner's offer.
    bar.DeleteButton(3);
    // 104 has just gone, and this removes 101. With 106 inserted in front, the bar holds 106, a
    // separator, 102 and 105, which differs from the saved layout at both ends.
    bar.DeleteButton(0);
    TBBUTTON extra = kOffered[6].button;
    bar.InsertButton(0, &extra);
    bar.RestoreState(HKEY_CURRENT_USER, kLayoutKey, "ToolBars-1");
    EXPECT_EQ(Commands(), (std::vector<int>{101, 0, 102, 104, 105}));
    EXPECT_EQ(restored[0], 1u);
    EXPECT_EQ(restored[1], 2u);
    TBBUTTON b{};
    bar.GetButton(4, &b);
    // The registry holds only command ids, so the data and style of 105 must come from the button
    // itself.
    EXPECT_EQ(b.dwData, 7u);
    EXPECT_EQ(b.fsStyle, BTNS_DROPDOWN);
}

TEST_F(ToolbarCustomizeTest, ARestoreTrustsNoCountBeyondTheStoredValue) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kLayoutKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Two whole records and a torn one; the owner claims a hundred buttons.
    const BYTE bytes[] = {102, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 101, 0};
    RegSetValueEx(key, "ToolBars-2", 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(key);
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        // The bar can use two of the hundred: 10 stored bytes hold two records of 4, and the 2
        // bytes left over are dropped.
        if (hdr->code == TBN_RESTORE && reinterpret_cast<NMTBRESTORE*>(hdr)->iItem == -1)
            reinterpret_cast<NMTBRESTORE*>(hdr)->cButtons = 100;
        return 0;
    };
    bar.RestoreState(HKEY_CURRENT_USER, kLayoutKey, "ToolBars-2");
    // This parent offers no buttons, so 102 can only have come from the bar as it was before the
    // restore.
    EXPECT_EQ(Commands(), (std::vector<int>{102, 0}));

    // Sent directly because RestoreState returns nothing. A missing value must give FALSE and
    // leave the two buttons in place.
    TBSAVEPARAMS missing{HKEY_CURRENT_USER, kLayoutKey, "NoSuchValue"};
    EXPECT_FALSE(::SendMessage(bar, TB_SAVERESTORE, FALSE, reinterpret_cast<LPARAM>(&missing)));
    EXPECT_EQ(bar.GetButtonCount(), 2);
}

TEST_F(ToolbarCustomizeTest, ARestoreSkipsUnknownButtonsAndRefusesAValueOfAnotherType) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kLayoutKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // 102, a command neither on the bar nor offered (999), and 101.
    const BYTE bytes[] = {102, 0, 0, 0, 0xE7, 0x03, 0, 0, 101, 0, 0, 0};
    RegSetValueEx(key, "ToolBars-3", 0, REG_BINARY, bytes, sizeof bytes);
    const char text[] = "102";
    RegSetValueEx(key, "ToolBars-4", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegCloseKey(key);
    bar.RestoreState(HKEY_CURRENT_USER, kLayoutKey, "ToolBars-3");
    // The unknown 999 is skipped without leaving a gap, and 101 still follows.
    EXPECT_EQ(Commands(), (std::vector<int>{102, 101}));

    TBSAVEPARAMS asText{HKEY_CURRENT_USER, kLayoutKey, "ToolBars-4"};
    // The text value is refused before the bar is touched, so the order from the previous restore
    // stands.
    EXPECT_FALSE(::SendMessage(bar, TB_SAVERESTORE, FALSE, reinterpret_cast<LPARAM>(&asText)));
    EXPECT_EQ(Commands(), (std::vector<int>{102, 101}));
}

// ---------------------------------------------------------------------------------------------
// Custom draw.

TEST_F(ToolbarTest, CustomDrawAnnouncesTheStagesAndItsAnswersTakeEffect) {
    MakeToolbar();
    // Gives 102 a state that its custom-draw record has to report further down.
    bar.CheckButton(102);
    std::vector<std::pair<DWORD, DWORD_PTR>> stages;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMTBCUSTOMDRAW*>(hdr);
        // For item stages dwItemSpec is the command id, so the pairs read as stage and button.
        stages.emplace_back(cd->nmcd.dwDrawStage, cd->nmcd.dwItemSpec);
        // The stages for single items and the closing one arrive only because this answer asks for
        // them.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
            return CDRF_DODEFAULT;
        switch (cd->nmcd.dwItemSpec) {
        case 101:
            return CDRF_SKIPDEFAULT;
        case 103:
            // The colour counts only together with TBCDRF_USECDCOLORS, returned just below.
            cd->clrBtnFace = RGB(0, 128, 0);
            return TBCDRF_USECDCOLORS | CDRF_NOTIFYPOSTPAINT;
        default:
            return CDRF_DODEFAULT;
        }
    };
    bar.RedrawWindow();
    const DWORD item = CDDS_ITEMPREPAINT;
    // The separator gets no stage of its own. 103 alone has an item postpaint, as no other item
    // asked for one.
    EXPECT_EQ(stages, (std::vector<std::pair<DWORD, DWORD_PTR>>{{CDDS_PREPAINT, 0},
                                                                {item, 101},
                                                                {item, 102},
                                                                {item, 103},
                                                                {CDDS_ITEMPOSTPAINT, 103},
                                                                {item, 104},
                                                                {item, 105},
                                                                {CDDS_POSTPAINT, 0}}));
    const platform::testing::Notification* checked = nullptr;
    // Keeps the last match. The pointer refers into the log, so it must be used before anything
    // more is logged.
    for (auto& n : parent.log)
        if (n.code == NM_CUSTOMDRAW && n.As<NMTBCUSTOMDRAW>().nmcd.dwItemSpec == 102)
            checked = &n;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->As<NMTBCUSTOMDRAW>().nmcd.uItemState & CDIS_CHECKED, static_cast<UINT>(CDIS_CHECKED));
    EXPECT_EQ(checked->hwndFrom, bar.m_hWnd);

    // 101 was left to the parent, which drew nothing: no red picture. 103 has the parent's face.
    EXPECT_EQ(platform::WindowPixel(bar, Center(101)), GetSysColor(COLOR_BTNFACE));
    CRect r;
    bar.GetRect(103, &r);
    // One pixel in from the corner lies outside the picture and shows the parent's green face,
    // while the centre still shows the blue picture.
    EXPECT_EQ(platform::WindowPixel(bar, POINT{r.left + 1, r.top + 1}), RGB(0, 128, 0));
    EXPECT_EQ(platform::WindowPixel(bar, Center(103)), RGB(0, 0, 255));

    // Skipping the whole paint leaves only the background.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_CUSTOMDRAW ? CDRF_SKIPDEFAULT : 0; };
    // The new answer affects nothing until the bar paints again.
    bar.RedrawWindow();
    EXPECT_EQ(platform::WindowPixel(bar, Center(103)), GetSysColor(COLOR_BTNFACE));
}

} // namespace
