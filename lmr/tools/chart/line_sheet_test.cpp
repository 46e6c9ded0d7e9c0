// The line property sheet over a line: the pen page as the user works it, and what OK and Apply
// leave in the request, in the line and in the defaults file.
#include "lmr/tools/chart/line_sheet.h"
#include "lmr/tools/chart/text_and_font.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/math_line.h"
#include "lmr/tools/chart/dlg_set_lfont.h"
#include "lmr/tools/chart/dlg_set_ltype.h"
#include "lmr/tools/chart/dlg_set_stall.h"
#include "lmr/tools/chart/fill_range_dlg.h"
#include "lmr/tools/chart/line_stat_page.h"
#include "lmr/tools/chart/set_l_warning.h"

#include "common/stock/stock_user_info.h"

#include "platform/base/profile.h"
#include "platform/controls/property_sheet.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

// A line of the sheet's kind that draws nothing: only its pen, fill and name matter here.
class SheetLine : public CDrawLine {
public:
    // The tool name is the key under which the line's settings are stored, so StoredFill has to
    // look for the same name.
    SheetLine() : CDrawLine(RECT{0, 0, 100, 100}, nullptr) { SetToolName("线段"); }
    CMathBreakLine GetSegment(int) override { return {}; }
    void DrawShape(CDC*) override {}
    // How often the line stored its figure's lines.
    int SaveLines() override { return ++saves; }
    int saves = 0;
};

// Base of the sheet tests in this file. A derived fixture changes the request in its SetUp to get
// the page it wants, and RunOn opens the sheet, works that page and leaves by a button. The line,
// the request and the defaults file are then examined separately, since each can receive an edit
// on its own.
class LineSheetTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        // The folder has to exist before a page can write the defaults file into it.
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
        request.typeKey = "xianduan";
        request.hasPen = true;
        // A dashed pen one pixel wide, so that a change to solid can be noticed.
        request.pen = LOGPEN{PS_DASH, {1, 0}, RGB(255, 0, 0)};
        request.hasFill = true;
        request.fill = 0;
        // The request only points at the line. Both are members, so the line is still there when a
        // test reads it after the sheet has closed.
        request.line = &line;
    }
    // Runs the sheet; act works its shown page, which must be a Page; the sheet is then left with the
    // button.
    template <class Page> int RunOn(const std::function<void(Page& page)>& act, int button) {
        // The work is registered first, because RunLinePropertySheet does not return until the
        // sheet has closed.
        answers.Act(ModalKind::PropertySheet, [&](HWND sheet) {
            auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
            ASSERT_NE(owner, nullptr);
            auto* page = dynamic_cast<Page*>(owner->GetActivePage());
            // The active page must already have the expected type. A fixture therefore switches
            // off the blocks whose pages would come before its own.
            ASSERT_NE(page, nullptr);
            act(*page);
            owner->PressButton(button);
            // Lets the messages that the press leaves in the queue be handled while the sheet
            // still exists.
            platform::testing::RunUntilIdle();
        });
        return RunLinePropertySheet(request);
    }
    int Run(const std::function<void(CLinePenPage& page)>& act, int button) { return RunOn(act, button); }
    static void ChooseWidth(CLinePenPage& page, int width) {
        // Selecting an entry from code sends no notification, unlike a choice by the user. The
        // CBN_SELCHANGE is therefore sent by hand, or the page would not react to the new width.
        page.WidthList().SelectByValue(width);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(page.WidthList().GetDlgCtrlID(), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.WidthList().m_hWnd));
    }
    static int Selected(CLineStyleComboBox& list) {
        // -1 cannot be mistaken for a pen style, as PS_SOLID is 0 and PS_DASH is 1.
        int value = -1;
        list.SelectedValue(value);
        return value;
    }
    // Reads the defaults file itself, under the tool name SheetLine was given, so the tests see
    // what was written and not what a page holds in memory.
    static CString StoredFill() {
        char text[16] = {};
        ::GetPrivateProfileString("线属性_FILL", "线段", "", text, sizeof text,
                                  CDrawLine::GetUserDefaultsFile());
        return text;
    }

    SheetLine line;
    LineSheetRequest request;
    ModalAnswers answers;
};

// GDI draws dashed and dotted pens only at a width of one, so the page has to switch to solid when
// the width grows. The steps are dash at 1, then 3, 1 and 3 again, and the state after each change
// is noted while the page exists.
TEST_F(LineSheetTest, AWidePenIsDrawnSolidAndTheStyleListGreysUntilTheWidthIsOneAgain) {
    // The variables start at the opposite of what is expected, so the test also fails if the page
    // is not worked at all.
    bool greyed = false, usableAgain = false;
    int styleWhenWide = -1, styleWhenThin = -1;
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      EXPECT_EQ(Selected(page.StyleList()), PS_DASH);
                      ChooseWidth(page, 3);
                      greyed = !page.StyleList().IsWindowEnabled();
                      styleWhenWide = Selected(page.StyleList());
                      ChooseWidth(page, 1);
                      usableAgain = page.StyleList().IsWindowEnabled() != FALSE;
                      styleWhenThin = Selected(page.StyleList());
                      // Back to the wide pen, so that OK has a width to hand over which differs
                      // from the one the request came with.
                      ChooseWidth(page, 3);
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(styleWhenWide, PS_SOLID);
    EXPECT_TRUE(usableAgain);
    // Going back to width 1 frees the list but does not bring the dash back.
    EXPECT_EQ(styleWhenThin, PS_SOLID);
    EXPECT_EQ(request.pen.lopnWidth.x, 3);
    EXPECT_EQ(request.pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    // The page has a pointer to the line, so the pen arrives there as well as in the request.
    EXPECT_EQ(line.pen.lopnWidth.x, 3) << "the line draws with it at once";
}

TEST_F(LineSheetTest, ALineOpenedWideShowsSolidGreyedAndFillIsStoredUnderTheLinesName) {
    // A dotted pen of width 2 cannot be drawn as such; the page has to show it as solid when it
    // opens, before any notification has been sent.
    request.pen = LOGPEN{PS_DOT, {2, 0}, RGB(0, 0, 255)};
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      EXPECT_FALSE(page.StyleList().IsWindowEnabled());
                      EXPECT_EQ(Selected(page.StyleList()), PS_SOLID);
                      page.CheckDlgButton(CDlgSetLType::kFillBox, BST_CHECKED);
                  },
                  PSBTN_OK),
              IDOK);
    // One tick ends up in three places: the defaults file for later lines, the line itself and the
    // request for the caller.
    EXPECT_EQ(StoredFill(), "1");
    EXPECT_EQ(line.fill, 1);
    EXPECT_EQ(request.fill, 1);
    EXPECT_EQ(request.pen.lopnColor, RGB(0, 0, 255));
}

TEST_F(LineSheetTest, WithoutAFillValueTheBoxIsGreyAndNothingIsStored) {
    // RunLinePropertySheet turns this into a fill of -1 for the page, although the request still
    // holds 0.
    request.hasFill = false;
    bool fillUsable = true;
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      fillUsable = page.GetDlgItem(CDlgSetLType::kFillBox)->IsWindowEnabled();
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_FALSE(fillUsable);
    // Pressing OK with the box greyed must not write a fill entry under the line's name.
    EXPECT_EQ(StoredFill(), "");
}

// The colour is changed on the page and the sheet is then cancelled. The swatch shows that the
// page took the colour, the request that nothing was copied back.
TEST_F(LineSheetTest, ANewColourRepaintsTheSwatchAndCancelLeavesTheRequest) {
    platform::ModalAnswer green;
    green.result = IDOK;
    green.color = RGB(0, 160, 0);
    // The answer is queued before the sheet opens, as the colour dialog is asked for from inside
    // the sheet's own modal run.
    answers.Answer(ModalKind::Color, green);
    COLORREF swatch = 0;
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      // This is the notification a static control sends its parent when clicked;
                      // the swatch's own window is not involved.
                      page.SendMessage(
                          WM_COMMAND, MAKEWPARAM(CDlgSetLType::kSwatch, STN_CLICKED),
                          reinterpret_cast<LPARAM>(page.GetDlgItem(CDlgSetLType::kSwatch)->m_hWnd));
                      // The swatch has to be painted again before its pixel is read, otherwise the
                      // old red would still be there.
                      platform::testing::RunUntilIdle();
                      CWnd* box = page.GetDlgItem(CDlgSetLType::kSwatch);
                      CRect r;
                      box->GetClientRect(&r);
                      // The middle of the swatch is taken so that a border cannot be hit.
                      swatch = platform::WindowPixel(box->m_hWnd, r.CenterPoint());
                  },
                  PSBTN_CANCEL),
              IDCANCEL);
    EXPECT_EQ(swatch, RGB(0, 160, 0)) << "the swatch shows the new colour at once";
    EXPECT_EQ(request.pen.lopnColor, RGB(255, 0, 0)) << "cancelled: the request keeps its pen";
}

TEST_F(LineSheetTest, ApplyOpensTheTickedEndsOfTheLineBeforeTheSheetCloses) {
    // The extension boxes are enabled only for a level sheet.
    request.levelSheet = true;
    request.openLeft = 0;
    request.openRight = 1;
    // The line starts in the state the request describes, left closed and right open. One click on
    // each box then turns both around, so a page that applied only one of them would be noticed.
    line.SetOpenEnds(FALSE, TRUE);
    DWORD afterApply = 0;
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      page.GetDlgItem(CDlgSetLType::kLeftBox)->SendMessage(BM_CLICK);
                      page.GetDlgItem(CDlgSetLType::kRightBox)->SendMessage(BM_CLICK);
                      // Apply is pressed from inside the work on the page, and the line is read
                      // before RunOn presses Cancel. What is measured is thus the effect of Apply
                      // alone.
                      dynamic_cast<CPropertySheet*>(page.GetParent())->PressButton(PSBTN_APPLYNOW);
                      platform::testing::RunUntilIdle();
                      afterApply = line.HasStyle(CDrawLine::kLeftOpen | CDrawLine::kRightOpen);
                  },
                  PSBTN_CANCEL),
              IDCANCEL);
    // Both bits are asked for at once, so equality with the left one also proves that the right
    // one is gone.
    EXPECT_EQ(afterApply, CDrawLine::kLeftOpen) << "left ticked, right unticked, on Apply";
}

TEST_F(LineSheetTest, TheSharedSettingsGetTheirOwnPageAndARequestWithoutAPenShowsNone) {
    request.typeKey = "allline";
    // The shared settings belong to no single line, so the page must manage without one.
    request.line = nullptr;
    bool extensionShown = true;
    EXPECT_EQ(Run(
                  [&](CLinePenPage& page) {
                      // The page of the shared settings has no such box, so looking it up gives
                      // null rather than a greyed control.
                      extensionShown = page.GetDlgItem(CDlgSetLType::kLeftBox) != nullptr;
                      ChooseWidth(page, 5);
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_FALSE(extensionShown);
    EXPECT_EQ(request.pen.lopnWidth.x, 5);
    // The request still has its fill flag, but a fill alone calls for no page. The sheet is not
    // opened, and no scripted work is needed for this call.
    request.hasPen = false;
    EXPECT_EQ(RunLinePropertySheet(request), IDCANCEL);
}

} // namespace

namespace {

// Tests of the period page. It is the only page here, and so the active one that RunOn expects,
// because SetUp takes the pen out of the request.
class FillRangeTest : public LineSheetTest {
protected:
    void SetUp() override {
        LineSheetTest::SetUp();
        request.hasPen = false;
        request.hasPeriods = true;
    }
    // Runs the sheet on its period page.
    int RunPeriods(const std::function<void(CFillRangeDlg& page)>& act, int button) {
        return RunOn(act, button);
    }
    // The index counts in kBoxes, where 0 is the box for all periods and 1 to 14 are the single
    // ones.
    static void Click(CFillRangeDlg& page, int index) {
        CWnd* box = page.GetDlgItem(CFillRangeDlg::kBoxes[index]);
        // A real click both turns the box and notifies the page, which the greying depends on;
        // setting the check mark from code would do only the first.
        box->SendMessage(BM_CLICK);
    }
    // Draws the fifteen boxes as one text in the order of kBoxes. A capital X is ticked and
    // usable, a small x ticked and greyed, a point clear and usable, a comma clear and greyed.
    // ".xxxxxxxxxxxxxx" thus means all periods clear, with the single ones ticked but locked.
    static std::string Boxes(CFillRangeDlg& page) {
        std::string state;
        for (UINT id : CFillRangeDlg::kBoxes) {
            CWnd* box = page.GetDlgItem(id);
            state += page.IsDlgButtonChecked(id) == BST_CHECKED ? (box->IsWindowEnabled() ? 'X' : 'x')
                                                                : (box->IsWindowEnabled() ? '.' : ',');
        }
        return state;
    }
};

// The four cases differ in how flag 0 agrees with the rest. With the fourteen set but flag 0
// clear, the single boxes are locked while the first stays clear. With flag 0 set but only one
// single period on, the first box opens clear and that period stays usable. From there a click on
// the first box ticks and locks the rest, and the next click clears and frees them.
TEST_F(FillRangeTest, ThePageOpensFromTheFlagsAndAllPeriodsTicksOrClearsTheFourteen) {
    const struct {
        std::vector<int> flags;
        const char* opened;
        const char* afterAll;   // "应用所有周期" clicked once
        const char* afterAgain; // and once more
    } cases[] = {
        {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         ".xxxxxxxxxxxxxx",
         "Xxxxxxxxxxxxxxx",
         "..............."},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         "Xxxxxxxxxxxxxxx",
         "...............",
         "Xxxxxxxxxxxxxxx"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
         "..........X....",
         "Xxxxxxxxxxxxxxx",
         "..............."},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
         "..........X....",
         "Xxxxxxxxxxxxxxx",
         "..............."},
    };
    for (const auto& c : cases) {
        // The flags are filled anew for each case, so no case starts from the one before.
        std::copy(c.flags.begin(), c.flags.end(), request.periodFlags);
        std::string opened, afterAll, afterAgain;
        RunPeriods(
            [&](CFillRangeDlg& page) {
                // Taken before the first click, so it shows what the flags alone produce.
                opened = Boxes(page);
                Click(page, 0);
                afterAll = Boxes(page);
                Click(page, 0);
                afterAgain = Boxes(page);
            },
            PSBTN_CANCEL);
        EXPECT_EQ(opened, c.opened) << c.opened;
        EXPECT_EQ(afterAll, c.afterAll) << c.opened;
        EXPECT_EQ(afterAgain, c.afterAgain) << c.opened;
    }
}

// Apply has to reach the line while the sheet is open; the Cancel that follows decides only about
// the request.
TEST_F(FillRangeTest, ApplyShowsAndStoresTheLinesPeriodsEvenWhenTheSheetIsThenCancelled) {
    CWnd view;
    // A real window stands in for the chart, since the page receives the request's parent as its
    // view when there is a line.
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    request.parent = &view;
    std::fill(std::begin(request.periodFlags), std::end(request.periodFlags), 1);
    EXPECT_EQ(RunPeriods(
                  [&](CFillRangeDlg& page) {
                      // All periods are on, so this click clears and frees the fourteen boxes.
                      // Only then can the next click tick a single one.
                      Click(page, 0);
                      Click(page, 10);
                      dynamic_cast<CPropertySheet*>(page.GetParent())->PressButton(PSBTN_APPLYNOW);
                      platform::testing::RunUntilIdle();
                  },
                  PSBTN_CANCEL),
              IDCANCEL);
    EXPECT_EQ(std::vector<int>(std::begin(line.shownInPeriod), std::end(line.shownInPeriod)),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // One Apply saves once. The Cancel that follows must not save again.
    EXPECT_EQ(line.saves, 1) << "the applied periods are stored with the figure's lines";
    // The window is destroyed while its CWnd is still in scope.
    view.DestroyWindow();
}

// The same two clicks as with Apply, but left by OK and without a view window. Here the request is
// checked, which gets the flags copied back only on IDOK.
TEST_F(FillRangeTest, OnlyDailyChosenIsWhatTheLineAndTheRequestKeep) {
    std::fill(std::begin(request.periodFlags), std::end(request.periodFlags), 1);
    request.parent = nullptr;
    EXPECT_EQ(RunPeriods(
                  [&](CFillRangeDlg& page) {
                      Click(page, 0);
                      Click(page, 10);
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_EQ(std::vector<int>(std::begin(request.periodFlags), std::end(request.periodFlags)),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

} // namespace

namespace {

// Tests of the levels page with a line whose twelve levels carry values, states and colours. SetUp
// mixes ticked and unticked levels with zero and other values, so that the effect of each can be
// told apart.
class LevelPageTest : public LineSheetTest {
protected:
    void SetUp() override {
        LineSheetTest::SetUp();
        // The defaults file starts out blank, so levels kept by one test do not reach the next.
        platform::testing::WriteTestFile("Setting/UserSeting/UserSeting.ini", "");
        // The name is both the key under which the levels are stored and what decides how many
        // levels can be changed.
        line.SetToolName("黄金分割线");
        request.hasPen = false;
        request.hasLevels = true;
        request.hasLevelStates = true;
        request.hasLevelColours = true;
        const double values[] = {0.236, 0.382, 0.5, 0.618, 0, 0, 1.618, 0, 0, 0, 0, 0};
        std::copy(std::begin(values), std::end(values), request.levels);
        // 1 is a ticked level and -1 an unticked one. Ticked are positions 0 to 3 and 5; position
        // 5 has the value 0 and position 6 the value 1.618 without a tick, the two cases in which
        // value and state disagree.
        for (int i = 0; i < LineSheetRequest::kLevelCount; ++i)
            request.levelStates[i] = i < 4 || i == 5 ? 1 : -1;
        // As one number this colour is 1 + 2 * 256 + 3 * 65536 = 197121, the figure that comes
        // back in the stored text.
        std::fill(std::begin(request.levelColours), std::end(request.levelColours), RGB(1, 2, 3));
    }
    int RunLevels(const std::function<void(CDlgSetStall& page)>& act, int button) {
        return RunOn(act, button);
    }
    static std::string Text(CWnd& page, UINT id) {
        CString text;
        page.GetDlgItem(id)->GetWindowText(text);
        return text.GetString();
    }
    // Sends the keys one by one, because the edit checks each character as it arrives. Setting the
    // whole text at once would go past that check.
    static void Type(CWnd& page, UINT id, const char* keys) {
        CWnd* edit = page.GetDlgItem(id);
        edit->SetWindowText("");
        // The cast to unsigned char keeps a byte above 127 from turning into a negative number on
        // its way into the message.
        for (const char* k = keys; *k != '\0'; ++k)
            edit->SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*k)), 1);
    }
};

TEST_F(LevelPageTest, TheValuesShowWithThreeDecimalsAndAnUntickedZeroShowsEmpty) {
    std::vector<std::string> texts;
    std::vector<bool> usable;
    RunLevels(
        [&](CDlgSetStall& page) {
            for (int i = 0; i < CDlgSetStall::kLevels; ++i) {
                texts.push_back(Text(page, CDlgSetStall::kEdits[i]));
                usable.push_back(page.GetDlgItem(CDlgSetStall::kChecks[i])->IsWindowEnabled() != FALSE);
            }
        },
        PSBTN_CANCEL);
    // Two zeros are shown differently: position 4 is unticked and stays empty, position 5 is
    // ticked and reads "0.000". Position 6 shows that an unticked level with a value still
    // displays it.
    EXPECT_EQ(texts, (std::vector<std::string>{"0.236", "0.382", "0.500", "0.618", "", "0.000", "1.618", "",
                                               "", "", "", ""}));
    // For this tool name none of the twelve boxes is locked, whether ticked or not.
    EXPECT_EQ(std::count(usable.begin(), usable.end(), true), 12);
}

// The page looks at the line's name and leaves only the first levels open: two for the first name
// and four for the second. The third name is the counterexample with all twelve.
TEST_F(LevelPageTest, TheFansKeepTheirLaterLevelsFixed) {
    const struct {
        const char* name;
        int usable;
    } cases[] = {{"阻速线", 2}, {"上下甘线", 4}, {"百分比线", 12}};
    for (const auto& c : cases) {
        line.SetToolName(c.name);
        int usable = 0;
        RunLevels(
            [&](CDlgSetStall& page) {
                for (UINT id : CDlgSetStall::kChecks)
                    usable += page.GetDlgItem(id)->IsWindowEnabled() ? 1 : 0;
            },
            PSBTN_CANCEL);
        EXPECT_EQ(usable, c.usable) << c.name;
    }
}

// First one colour is given to all levels, then the defaults button is pressed, so every default
// colour found later must have replaced the blue.
TEST_F(LevelPageTest, OneColourForAllThenTheDefaultsGiveGreyLevelsOneAndSeven) {
    platform::ModalAnswer blue;
    blue.result = IDOK;
    blue.color = RGB(0, 0, 200);
    answers.Answer(ModalKind::Color, blue);
    std::vector<COLORREF> afterAll;
    EXPECT_EQ(RunLevels(
                  [&](CDlgSetStall& page) {
                      // The swatches have one more entry than there are levels; the last, at index
                      // kLevels, sets the colour of all.
                      CWnd* all = page.GetDlgItem(CDlgSetStall::kSwatches[CDlgSetStall::kLevels]);
                      page.SendMessage(WM_COMMAND, MAKEWPARAM(all->GetDlgCtrlID(), STN_CLICKED),
                                       reinterpret_cast<LPARAM>(all->m_hWnd));
                      // Copied here because the defaults button overwrites the colours a moment
                      // later.
                      afterAll.assign(std::begin(page.colours), std::end(page.colours));
                      page.SendMessage(
                          WM_COMMAND, MAKEWPARAM(CDlgSetStall::kDefaultsButton, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page.GetDlgItem(CDlgSetStall::kDefaultsButton)->m_hWnd));
                  },
                  PSBTN_OK),
              IDOK);
    // Thirteen entries, the twelve levels and the colour for all of them.
    EXPECT_EQ(afterAll, std::vector<COLORREF>(13, RGB(0, 0, 200)));
    EXPECT_EQ(request.levelColours[0], RGB(128, 128, 128));
    // Index 6 is the seventh level; with index 0 it is grey, while index 1 shows the red of an
    // ordinary level.
    EXPECT_EQ(request.levelColours[6], RGB(128, 128, 128));
    EXPECT_EQ(request.levelColours[1], RGB(204, 40, 40));
    EXPECT_EQ(request.levelColours[12], RGB(255, 0, 0)) << "the all-levels colour goes red";
}

// Follows typed and unticked levels into the defaults file and the request. A point is refused at
// the start of the text, and from "1.2.3" the second point is dropped, which leaves "1.23".
TEST_F(LevelPageTest, ApplyKeepsTwelveLevelsUnderTheLinesNameAndTheEditTakesOnlyANumber) {
    std::string typed, point;
    EXPECT_EQ(RunLevels(
                  [&](CDlgSetStall& page) {
                      Type(page, CDlgSetStall::kEdits[4], ".");
                      point = Text(page, CDlgSetStall::kEdits[4]);
                      Type(page, CDlgSetStall::kEdits[4], "1.2.3");
                      typed = Text(page, CDlgSetStall::kEdits[4]);
                      // This sets the mark without a click, so the page has to take the state from
                      // the box when it applies.
                      page.CheckDlgButton(CDlgSetStall::kChecks[1], BST_UNCHECKED);
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_EQ(point, "") << "no leading point";
    EXPECT_EQ(typed, "1.23");
    char stored[512] = {};
    ::GetPrivateProfileString("画线档位", "黄金分割线", "", stored, sizeof stored,
                              CDrawLine::GetUserDefaultsFile());
    // Each level is value:state:colour, closed by a semicolon, and the line name is the key. The
    // second level keeps its 0.382 although it was unticked, and the fifth has the typed 1.230 but
    // stays at -1, because typing a value does not tick its box.
    EXPECT_EQ(std::string(stored),
              "0.236:1:197121;0.382:-1:197121;0.500:1:197121;0.618:1:197121;1.230:-1:197121;"
              "0.000:1:197121;1.618:-1:197121;0.000:-1:197121;0.000:-1:197121;0.000:-1:197121;"
              "0.000:-1:197121;0.000:-1:197121;");
    // The value comes back as a number too, and not only as the rounded text of the file.
    EXPECT_DOUBLE_EQ(request.levels[4], 1.23);
    EXPECT_EQ(request.levelStates[1], -1);
}

} // namespace

namespace {

// Tests of the alert price sheet. The pen and fill of the base fixture stay in the request on
// purpose, to show that an alert price leaves room for no other page.
class AlertPriceTest : public LineSheetTest {
protected:
    void SetUp() override {
        LineSheetTest::SetUp();
        request.hasAlertPrice = true;
        // The price is held multiplied by ten to the power of the scale: 1234 with scale 2 is
        // 12.34.
        request.alertPrice = 1234;
        request.priceScale = 2;
        request.priceDecimals = 2;
    }
    // Runs the sheet; the price edit shows what it shows, then gets the text typed.
    int Run(const char* typed, std::string* shown, int button = PSBTN_OK) {
        return RunOn<CSetLWarning>(
            [&](CSetLWarning& page) {
                ASSERT_EQ(dynamic_cast<CPropertySheet*>(page.GetParent())->GetPageCount(), 1)
                    << "the only page";
                CString text;
                // Read before the new text is set, so it is the page's own rendering of the price.
                page.GetDlgItemText(CSetLWarning::kPriceEdit, text);
                *shown = text.GetString();
                if (typed != nullptr)
                    page.SetDlgItemText(CSetLWarning::kPriceEdit, typed);
            },
            button);
    }
};

// 12.5 * 100 = 1250 and 13.456 * 100 = 1345.6, so typed digits beyond the two shown decimals are
// kept. "9.5元" is read by its leading number and gives 950, and a text with no number leaves the
// 1234 alone.
TEST_F(AlertPriceTest, ThePriceShowsDividedByItsScaleAndATypedPriceIsStoredScaled) {
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"12.5", 1250}, {"13.456", 1345.6}, {"9.5元", 950}, {"", 1234}, {"abc", 1234}};
    for (const auto& c : cases) {
        // OK wrote the previous case's price into the request, so it is set back for each case.
        request.alertPrice = 1234;
        std::string shown;
        EXPECT_EQ(Run(c.typed, &shown), IDOK);
        EXPECT_EQ(shown, "12.34");
        EXPECT_DOUBLE_EQ(request.alertPrice, c.stored) << "typed " << c.typed;
    }
}

TEST_F(AlertPriceTest, WithoutDecimalsTheSpinStepsByOne) {
    request.alertPrice = 50;
    // Scale 0 means division by one, so the stored 50 is also the price shown.
    request.priceScale = 0;
    request.priceDecimals = 0;
    double minimum = 0, maximum = 0, step = 0;
    std::string shown;
    EXPECT_EQ(RunOn<CSetLWarning>(
                  [&](CSetLWarning& page) {
                      // The range has to be read while the page is open, as its spin control goes
                      // with the sheet.
                      page.Spin().GetRangeAndStep(minimum, maximum, step);
                      CString text;
                      page.GetDlgItemText(CSetLWarning::kPriceEdit, text);
                      shown = text.GetString();
                  },
                  PSBTN_CANCEL),
              IDCANCEL);
    EXPECT_EQ(shown, "50");
    EXPECT_DOUBLE_EQ(step, 1);
    EXPECT_DOUBLE_EQ(minimum, 1);
    EXPECT_DOUBLE_EQ(maximum, 50);
    EXPECT_DOUBLE_EQ(request.alertPrice, 50);
}

} // namespace

namespace {

// Tests of the plain level values. levelSheet together with hasLevels selects the statistics page,
// and without a pen it is the only page and so the active one.
class LineStatTest : public LineSheetTest {
protected:
    void SetUp() override {
        LineSheetTest::SetUp();
        request.hasPen = false;
        request.levelSheet = true;
        request.hasLevels = true;
        // This page gets no states, so the value itself decides: levels one and three open ticked,
        // and the zeros open clear.
        const double values[] = {0.5, 0, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::copy(std::begin(values), std::end(values), request.levels);
    }
    int RunStat(const std::function<void(CLineStatPage& page)>& act) { return RunOn(act, PSBTN_OK); }
};

TEST_F(LineStatTest, TickedLevelsShowTheirValuesAndTheRestAreGreyAndEmpty) {
    std::string first, second;
    // Each flag starts at the wrong answer, so a lookup that did not run would show.
    bool secondUsable = true, thirdUsable = false;
    EXPECT_EQ(RunStat([&](CLineStatPage& page) {
                  CString text;
                  page.GetDlgItemText(CLineStatPage::kFirstEdit, text);
                  first = text.GetString();
                  page.GetDlgItemText(CLineStatPage::kFirstEdit + 1, text);
                  second = text.GetString();
                  secondUsable = page.GetDlgItem(CLineStatPage::kFirstEdit + 1)->IsWindowEnabled() != FALSE;
                  thirdUsable = page.GetDlgItem(CLineStatPage::kFirstEdit + 2)->IsWindowEnabled() != FALSE;
              }),
              IDOK);
    // This page shows six decimals, where the other levels page shows three.
    EXPECT_EQ(first, "0.500000");
    EXPECT_EQ(second, "");
    EXPECT_FALSE(secondUsable);
    EXPECT_TRUE(thirdUsable);
    EXPECT_DOUBLE_EQ(request.levels[0], 0.5);
    // The values went out through the edits and came back on OK, so this also checks that the text
    // form does not change them.
    EXPECT_DOUBLE_EQ(request.levels[2], 1.2);
}

// Level two starts clear, so the click makes its edit usable before -2 is typed; OK turns the
// negative number into 0. Level three starts ticked with 1.2, and its click empties and locks the
// edit.
TEST_F(LineStatTest, ANegativeValueIsStoredAsZeroAndUntickingEmptiesTheLevel) {
    bool greyed = false;
    std::string emptied;
    RunStat([&](CLineStatPage& page) {
        page.GetDlgItem(CLineStatPage::kFirstBox + 1)->SendMessage(BM_CLICK);
        page.SetDlgItemText(CLineStatPage::kFirstEdit + 1, "-2");
        page.GetDlgItem(CLineStatPage::kFirstBox + 2)->SendMessage(BM_CLICK);
        CString text;
        page.GetDlgItemText(CLineStatPage::kFirstEdit + 2, text);
        emptied = text.GetString();
        greyed = page.GetDlgItem(CLineStatPage::kFirstEdit + 2)->IsWindowEnabled() == FALSE;
    });
    EXPECT_TRUE(greyed);
    EXPECT_EQ(emptied, "");
    // Only the first level keeps its value. The 1.2 of the third must be gone from the request as
    // well as from the edit.
    EXPECT_EQ(std::vector<double>(std::begin(request.levels), std::begin(request.levels) + 3),
              (std::vector<double>{0.5, 0, 0}));
}

} // namespace

namespace {

// Tests of the text line's own page. The type key "Text" selects it, and the pen is then edited
// there as the colour of the text, so no pen page comes first although hasPen is set.
class TextPageTest : public LineSheetTest {
protected:
    void SetUp() override {
        LineSheetTest::SetUp();
        // Font entries written by an earlier test must not be there when the stored values are
        // read.
        platform::testing::WriteTestFile("Setting/UserSeting/UserSeting.ini", "");
        line.SetToolName("文本");
        request.typeKey = "Text";
        request.hasFill = false;
        request.hasText = true;
        request.text = "支撑位";
        request.hasFont = true;
        request.fontName = "宋体";
        request.fontSize = 12;
        request.fontStyle = 0;
        request.pen = LOGPEN{PS_SOLID, {1, 0}, RGB(0, 0, 255)};
    }
    int RunText(const std::function<void(CDlgSetLFont& page)>& act) { return RunOn(act, PSBTN_OK); }
    // Text lines share one section of the defaults file, not one for each tool name.
    static std::string Stored(const char* key) {
        char text[64] = {};
        ::GetPrivateProfileString("Text", key, "", text, sizeof text, CDrawLine::GetUserDefaultsFile());
        return text;
    }
};

// The box for vertical text is clicked before the font dialog is answered, so the test also shows
// that taking over a new font leaves that bit of the style alone.
TEST_F(TextPageTest, ApplyKeepsTheTextLinesFontAndColourForTheNextTextLine) {
    std::string shown;
    platform::ModalAnswer font;
    font.result = IDOK;
    font.face = "黑体";
    font.pointSize = 14;
    font.color = RGB(0, 128, 0);
    answers.Answer(ModalKind::Font, font);
    EXPECT_EQ(RunText([&](CDlgSetLFont& page) {
                  CString text;
                  page.GetDlgItemText(CDlgSetLFont::kTextEdit, text);
                  shown = text.GetString();
                  page.GetDlgItem(CDlgSetLFont::kVerticalBox)->SendMessage(BM_CLICK);
                  page.SendMessage(
                      WM_COMMAND, MAKEWPARAM(CDlgSetLFont::kFontButton, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page.GetDlgItem(CDlgSetLFont::kFontButton)->m_hWnd));
              }),
              IDOK);
    EXPECT_EQ(shown, "支撑位");
    EXPECT_EQ(request.fontName, "黑体");
    // The style also has bits for other properties, so the vertical one is masked out for the
    // comparison.
    EXPECT_EQ(request.fontStyle & CDlgSetLFont::kVertical, CDlgSetLFont::kVertical)
        << "vertical text keeps its bit";
    EXPECT_EQ(Stored("FontName"), "黑体");
    EXPECT_EQ(Stored("FontType"), std::to_string(request.fontStyle));
    // The colour is stored as a decimal number: RGB(0, 128, 0) is 128 * 256 = 32768.
    EXPECT_EQ(Stored("PenColor"), std::to_string(RGB(0, 128, 0))) << "the font dialog's colour is the text's";
    // The line takes the font as well, besides the request and the defaults file.
    EXPECT_EQ(line.fontName, "黑体");
}

// Each of the 150 characters takes two bytes, 300 in all. A cut at 255 would split the 128th
// character, so the text ends after 127 whole ones, which is 254 bytes.
TEST_F(TextPageTest, ALongTextIsCutAtTwoHundredFiftyFiveBytesOnACharacterBoundary) {
    std::string longText;
    for (int i = 0; i < 150; ++i)
        longText += "汉";
    RunText([&](CDlgSetLFont& page) { page.SetDlgItemText(CDlgSetLFont::kTextEdit, longText.c_str()); });
    EXPECT_EQ(request.text.GetLength(), 254);
    EXPECT_EQ(std::string(request.text.GetString()), longText.substr(0, 254));
}

} // namespace

namespace {

// A line that is not the text tool and hands over a label font: the sheet adds the font page.
class LabelFontTest : public LineSheetTest {
protected:
    // The type key and the pen of the base fixture stay, so the pen page comes first and the font
    // page is not the active one when the sheet opens.
    void SetUp() override {
        LineSheetTest::SetUp();
        request.hasText = true;
        request.text = "压力位";
        request.hasFont = true;
        request.fontName = "宋体";
        request.fontSize = 12;
        request.fontStyle = CTextAndFont::kItalic;
    }
    // RunOn works only the active page, so this version searches the sheet for the font page by
    // its type.
    int RunFontPage(const std::function<void(CTextAndFont& page)>& act, int button) {
        answers.Act(ModalKind::PropertySheet, [&](HWND sheet) {
            auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
            ASSERT_NE(owner, nullptr);
            CTextAndFont* page = nullptr;
            for (int i = 0; i < owner->GetPageCount() && page == nullptr; ++i)
                page = dynamic_cast<CTextAndFont*>(owner->GetPage(i));
            ASSERT_NE(page, nullptr);
            // The page is brought to the front before it is worked, as a property sheet creates a
            // page's window when the page is first shown.
            owner->SetActivePage(page);
            platform::testing::RunUntilIdle();
            act(*page);
            owner->PressButton(button);
            platform::testing::RunUntilIdle();
        });
        return RunLinePropertySheet(request);
    }
    static void PressFont(CTextAndFont& page) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CTextAndFont::kFontButton, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(CTextAndFont::kFontButton)->m_hWnd));
    }
};

// The scripted font names a face and a size but no style, so the italic found afterwards must come
// from the font the dialog was opened on.
TEST_F(LabelFontTest, TheLabelIsShownReadOnlyAndTheChosenFontGoesToTheLine) {
    std::string shown;
    bool readOnly = false;
    platform::ModalAnswer font;
    font.result = IDOK;
    font.face = "黑体";
    font.pointSize = 14;
    answers.Answer(ModalKind::Font, font);
    EXPECT_EQ(RunFontPage(
                  [&](CTextAndFont& page) {
                      CString text;
                      page.GetDlgItemText(CTextAndFont::kTextBox, text);
                      shown = text.GetString();
                      readOnly = (page.GetDlgItem(CTextAndFont::kTextBox)->GetStyle() & ES_READONLY) != 0;
                      PressFont(page);
                  },
                  PSBTN_OK),
              IDOK);
    EXPECT_EQ(shown, "压力位");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(request.fontName, "黑体");
    // The size in pixels depends on the resolution of the screen, so only its sign is checked.
    EXPECT_GT(request.fontSize, 0);
    EXPECT_EQ(request.fontStyle, CTextAndFont::kItalic) << "the dialog opens on the line's italic font";
    EXPECT_EQ(request.text, "压力位") << "the text is not handed back";
}

// The font dialog is cancelled but the sheet is left with OK. Unchanged values therefore come from
// the page ignoring the cancelled choice, not from the sheet dropping its edits.
TEST_F(LabelFontTest, ACancelledFontDialogChangesNothing) {
    platform::ModalAnswer font;
    font.result = IDCANCEL;
    answers.Answer(ModalKind::Font, font);
    RunFontPage([&](CTextAndFont& page) { PressFont(page); }, PSBTN_OK);
    EXPECT_EQ(request.fontName, "宋体");
    EXPECT_EQ(request.fontSize, 12);
    EXPECT_EQ(request.fontStyle, CTextAndFont::kItalic);
}

} // namespace
