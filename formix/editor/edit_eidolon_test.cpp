/*
 * Drives a real view inside a parent window with typed text, clicks and scroll messages, and
 * checks its runs, fields, parameter values and pixels. The fixture sets up parameters N and M and
 * counts the change notices that reach the parent. Each test hands the view a text or lines with
 * markers first, since that creates and binds the fields which the helpers then use by index.
 */
#include "formix/editor/edit_eidolon.h"
#include "formix/editor/editor_test_support.h"
#include "formix/editor/spin_edit_ex.h"

#include "common/controls/control_colors.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/tradetest/tradetest_test_support.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"

#include <limits>
#include <set>

namespace {

using editor_testing::EditorWindowTest;
using platform::ModalKind;
using platform::testing::Click;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;

class EditEidolonTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // The comparison yields 0 or 1, so only change notices are counted.
        parent.other = [this](UINT message, WPARAM, LPARAM) {
            notices += message == messages::CompileUpdateDataMessage();
        };
        // The order matters: N becomes Param#1 and field 0, M becomes Param#2 and field 1.
        AddParam("N", 1, 100, 5, 1);
        AddParam("M", 1, 50, 2, 0.5);
        ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 300, 200), CWnd::FromHandle(parent.hwnd), 1001));
    }
    void TearDown() override {
        // The callback refers to this fixture, so it is taken away before the windows go.
        parent.other = nullptr;
        view.DestroyWindow();
        EditorWindowTest::TearDown();
    }
    void AddParam(LPCSTR name, double minimum, double maximum, double current, double step) {
        // The helper takes the current value first, then the limits and the step, unlike this
        // method.
        formula.AddParam(name, tradetest_testing::FormulaParameter(current, minimum, maximum, step));
    }
    CNumericValue* Param(int index) {
        return static_cast<CNumericValue*>(formula.GetParamMap()->GetOrderAt(index));
    }
    CSpinEditEx& Field(int index) { return *view.Fields()[index]; }
    std::string FieldText(int index) {
        CString text;
        Field(index).ValueEdit().GetWindowText(text);
        return text.GetString();
    }
    // Collects the first text of each run, in layout order; second texts, which only lines have,
    // are left out.
    std::vector<std::string> RunTexts() {
        std::vector<std::string> texts;
        for (const DrawData& run : view.Runs())
            texts.push_back(run.firstText.GetString());
        return texts;
    }
    void TypeIntoField(int index, const std::string& text) {
        Field(index).ValueEdit().SetFocus();
        // Selects the old content, so the first typed character replaces it.
        Field(index).ValueEdit().SetSel(0, -1);
        TypeText(text);
        RunUntilIdle();
    }
    // A click on the upper or lower half of a field's arrows.
    void Step(int index, bool up) {
        CRect arrows;
        Field(index).Spin().GetClientRect(&arrows);
        // Two pixels from the upper or lower edge is well inside the wanted arrow.
        Click(Field(index).Spin().GetSafeHwnd(), {arrows.Width() / 2, up ? 2 : arrows.Height() - 2});
    }

    // Declared before the view, so it is destroyed after it; the view keeps a pointer to the
    // formula's map.
    CExpression formula;
    CEditEidolon view;
    int notices = 0;
};

TEST_F(EditEidolonTest, MarkersBecomeFieldsOfTheirParameters) {
    struct LayoutCase {
        const char* text;
        std::vector<std::string> runs;
        std::vector<int> fieldRuns; // the runs that hold a field, with the field's index
        int visibleFields;
    };
    // A run holds the field that follows its text, so the last "日" has none. Param#3 has no
    // parameter and its marker vanishes. In "Param#12天" only the 1 is the number, with an empty
    // run before the field and "2天" after it. In the last case nothing follows the field, so no
    // further run appears.
    const LayoutCase cases[] = {
        {"周期Param#1日，再Param#2日", {"周期", "日，再", "日"}, {0, 1, -1}, 2},
        {"长Param#3短", {"长", "短"}, {-1, -1}, 0},
        {"Param#12天", {"", "2天"}, {0, -1}, 1},
        {"第一行\r\nParam#2", {"第一行"}, {1}, 1},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        view.SetText(c.text, formula.GetParamMap(), TRUE);
        ASSERT_EQ(RunTexts(), c.runs);
        for (size_t i = 0; i < c.runs.size() && i < c.fieldRuns.size(); ++i) {
            const CSpinEditEx* expected = c.fieldRuns[i] < 0 ? nullptr : &Field(c.fieldRuns[i]);
            EXPECT_EQ(view.Runs()[i].field, expected) << i;
        }
        // Both fields exist in each case, so the visible ones are counted, not the size of the
        // list.
        int visible = 0;
        for (const auto& field : view.Fields())
            visible += field->IsWindowVisible() != FALSE;
        EXPECT_EQ(visible, c.visibleFields);
    }
    // The view still holds the last case here.
    EXPECT_EQ(view.ShownText(), "第一行Param#2") << "line breaks are dropped";
    EXPECT_EQ(FieldText(1), "2");
}

TEST_F(EditEidolonTest, AValueOutOfRangeIsHeldAtOnceAndRefusedOnCheck) {
    view.SetText("周期Param#1日", formula.GetParamMap(), TRUE);
    EXPECT_EQ(::GetFocus(), Field(0).ValueEdit().GetSafeHwnd()) << "the first field takes the focus";
    // Starts the count after the set-up, so that only typing is measured.
    notices = 0;
    TypeIntoField(0, "150");
    EXPECT_EQ(FieldText(0), "150");
    // The field keeps the text 150 while the parameter is held to its maximum of 100, so the later
    // check still finds the typed value.
    EXPECT_EQ(Param(0)->GetValue(), 100) << "read held to the range";
    // The values on the way are 1, 15 and 150, one notice for each.
    EXPECT_EQ(notices, 3) << "each typed character reaches the parent";
    {
        ModalAnswers answers;
        EXPECT_FALSE(view.Validate());
        ASSERT_EQ(answers.Requests().size(), 1u);
        // The text in front of the field serves as the parameter's name in the message.
        EXPECT_EQ(answers.Requests()[0].text,
                  "参数设置错误:\n周期[150.00]超过取值范围[1.00~100.00]，请重新输入；");
        EXPECT_EQ(answers.Requests()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    }
    // A value with decimals is checked by its whole part.
    AddParam("P", 1, 12, 3, 1);
    // P is the formula's third parameter, after N and M, hence Param#3 and field 2.
    view.SetText("Param#3", formula.GetParamMap(), TRUE);
    TypeIntoField(2, "12.5");
    // 12.5 lies above the maximum of 12 and is held to it, while the check reads the text's whole
    // part, 12, and finds no fault.
    EXPECT_EQ(Param(2)->GetValue(), 12);
    ModalAnswers none;
    EXPECT_TRUE(view.Validate());
    EXPECT_TRUE(none.Requests().empty());
}

TEST_F(EditEidolonTest, FieldsTakeOnlyNumbersAndStepsWrapAndShowThreeDecimalsAtMost) {
    view.SetText("Param#1和Param#2", formula.GetParamMap(), TRUE);
    struct TypedCase {
        const char* typed;
        const char* shown;
    };
    // Refused characters are skipped one by one and typing goes on: in "1.2.3" the second point is
    // dropped and the 3 still arrives, giving "1.23".
    const TypedCase typed[] = {{"12a", "12"}, {"-3", "-3"}, {"1.2.3", "1.23"}, {"4+", "4"}, {".5", ".5"}};
    for (const TypedCase& c : typed) {
        TypeIntoField(0, c.typed);
        EXPECT_EQ(FieldText(0), c.shown) << c.typed;
    }
    TypeIntoField(0, "100");
    Step(0, true);
    EXPECT_EQ(FieldText(0), "1") << "up from the maximum wraps to the minimum";
    Step(0, false);
    EXPECT_EQ(FieldText(0), "100") << "down from the minimum wraps to the maximum";
    EXPECT_EQ(Param(0)->GetValue(), 100);

    TypeIntoField(1, "2");
    Step(1, true);
    // M steps by 0.5, from 2 to 2.5 and then to 3, which is shown without a decimal point.
    EXPECT_EQ(FieldText(1), "2.5");
    Step(1, true);
    EXPECT_EQ(FieldText(1), "3");
    EXPECT_EQ(Param(1)->GetValue(), 3);
}

TEST_F(EditEidolonTest, LongTextWrapsWithoutCuttingACharacterAndIsPainted) {
    std::string text;
    // Twelve times ten characters are far too wide for one line of a view 300 pixels wide, which
    // forces several wraps.
    for (int i = 0; i < 12; ++i)
        text += "移动平均线的计算周期";
    text += "Param#1天";
    view.SetText(text.c_str(), formula.GetParamMap(), TRUE);
    std::set<LONG> lines;
    std::string joined;
    for (const DrawData& run : view.Runs()) {
        // Runs on the same line share their top, so the set's size is the number of lines.
        lines.insert(run.textRect.top);
        const std::string piece = run.firstText.GetString();
        joined += piece;
        for (size_t i = 0; i < piece.size(); ++i) {
            // A lead byte must have its second byte in the same piece; the extra step then passes
            // over that byte, which could look like a lead byte itself.
            if (static_cast<unsigned char>(piece[i]) >= 0x81) {
                ASSERT_LT(i + 1, piece.size()) << "a character cut in two: " << piece;
                ++i;
            }
        }
        EXPECT_LE(run.textRect.right, 300) << piece;
    }
    EXPECT_GT(lines.size(), 2u);
    // The pieces joined together must give the text without its marker: nothing lost, doubled or
    // reordered at the wraps.
    EXPECT_EQ(joined,
              text.substr(0, text.size() - std::string("Param#1").size() - std::string("天").size()) + "天");
    CRect fieldRect;
    Field(0).GetWindowRect(&fieldRect);
    // The field's rectangle comes in screen coordinates and has to be converted before it is
    // compared with the runs.
    view.ScreenToClient(&fieldRect);
    EXPECT_GT(fieldRect.top, *lines.begin()) << "the field follows the wrapped text";

    // Painted: the background of the colour table, the text in it.
    view.UpdateWindow();
    HDC dc = ::GetDC(view.GetSafeHwnd());
    const COLORREF back = GetControlColorTable().entries[1].crBack;
    CRect client;
    view.GetClientRect(&client);
    // The lower right corner lies clear of the text, so it shows the bare background.
    EXPECT_EQ(::GetPixel(dc, client.right - 2, client.bottom - 2), back);
    const RECT first = view.Runs()[0].textRect;
    // Counts the pixels in the first run's rectangle that differ from the background.
    int inked = 0;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x)
            inked += ::GetPixel(dc, x, y) != back;
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    EXPECT_GT(inked, 0) << "the first run's text is drawn";
}

TEST_F(EditEidolonTest, ManyLinesScrollAndTheFieldsMoveWithThem) {
    CStringArray lines;
    lines.Add(" 请设置计算参数：");
    lines.Add("N:Param#1(1-100)");
    for (int i = 0; i < 20; ++i)
        lines.Add("说明");
    lines.Add("M:Param#2(1-50)");
    view.SetLines(&lines, formula.GetParamMap(), TRUE);
    // Lines give one run each, 23 here, with or without a marker.
    ASSERT_EQ(view.Runs().size(), static_cast<size_t>(lines.GetSize()));
    EXPECT_EQ(view.Runs()[1].field, &Field(0));
    EXPECT_EQ(view.Runs()[1].secondText, "(1-100)");
    // The longest label, "N:" or "M:", has 2 bytes, so labels are padded to 7.
    EXPECT_EQ(view.Runs()[1].firstText, "     N:") << "labels right-aligned to the longest plus five";
    EXPECT_TRUE(view.GetStyle() & WS_VSCROLL);
    CRect before;
    Field(0).GetWindowRect(&before);
    view.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    RunUntilIdle();
    EXPECT_GT(view.ScrollPosition(), 0);
    CRect after;
    Field(0).GetWindowRect(&after);
    // The field moves up by exactly the distance scrolled.
    EXPECT_EQ(after.top, before.top - view.ScrollPosition());
    view.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    // A page is larger than the one line scrolled before, so the position is held at 0.
    EXPECT_EQ(view.ScrollPosition(), 0);
}

} // namespace

namespace {

// Limits that came from cells holding "1e300", "inf" or "nan" reach the arrows' integer range.
TEST_F(EditEidolonTest, LimitsBeyondTheIntegersStepWithoutOverflow) {
    struct LimitCase {
        double minimum;
        double maximum;
        const char* steppedUp;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The current value is 5 and the step 1, so one click has to show 6 in each case, without
    // wrapping at a limit.
    const LimitCase cases[] = {
        {-1e300, 1e300, "6"},
        {-inf, inf, "6"},
        {nan, nan, "6"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.maximum);
        // Made anew in each pass, so its map is gone at the end of the pass.
        CExpression wide;
        wide.AddParam("W", tradetest_testing::FormulaParameter(5, c.minimum, c.maximum, 1));
        view.SetText("Param#1", wide.GetParamMap(), TRUE);
        EXPECT_EQ(FieldText(0), "5");
        Step(0, true);
        EXPECT_EQ(FieldText(0), c.steppedUp);
        // Drops the view's pointer to that map while it still exists; the empty text then hides
        // the field before the next case.
        view.Clear();
        view.SetText("", nullptr, FALSE);
    }
}

} // namespace
