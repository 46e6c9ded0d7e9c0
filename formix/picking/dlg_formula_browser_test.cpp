/*
 * Runs the formula browser through its modal loop and checks what comes out: messages to the host,
 * a pointer written back, or an edited condition. A test builds the browser from a request, or
 * from null followed by EditCondition, and hands Run a lambda that plays the user by choosing tree
 * items and sending button commands. Controls are checked inside that lambda, while the window is
 * open; the browser's condition, the host's calls and the recorded message boxes are read after
 * it. The formulas added by the fixture are the shared data, and the tests pick them by name.
 */
#include "formix/picking/dlg_formula_browser.h"
#include "formix/picking/picking_test_support.h"

#include "formix/tree/host_field_dictionary.h"

#include "common/formula/express_request.h"

#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::Choose;
using picking_testing::Entries;
using picking_testing::ExpectLineCompared;
using picking_testing::InstalledFieldDictionary;
using picking_testing::KindTrees;
using picking_testing::kLeftOpen;
using picking_testing::Pick;
using picking_testing::PickingTreesTest;
using picking_testing::RunWithSteps;
using picking_testing::Shown;
using picking_testing::Text;
using picking_testing::Type;

// The formulas cover the kind bits 1, 2, 4 and 8. Kind 1 comes twice, with named lines and with a
// single unnamed one, because the line list treats the two differently.
class FormulaBrowserTest : public PickingTreesTest {
protected:
    // The base SetUp has to run first, since the trees that take the formulas come from it. CLOSES
    // is the one formula kept in a member, because tests compare the picked pointer with it and
    // change its flags.
    void SetUp() override {
        PickingTreesTest::SetUp();
        closes = trees->Add("CLOSES", 1, "X:C;Y:C-1;Z:C-2;");
        trees->Add("ONELINE", 1, "C;");
        trees->Add("UP12", 2, "C>12;");
        trees->Add("SYSTEM", 4, "ENTERLONG:C>12;");
        trees->Add("COLOURS", 8, "C>12;");
    }

    // Runs the browser; steps play the user inside its modal loop.
    INT_PTR Run(CDlgFormulaBrowser& browser, const std::function<void(CDlgFormulaBrowser&)>& steps) {
        // The window handle from the helper is dropped, as the steps reach the controls through
        // the browser object. The result is the dialog's own, such as IDOK, or kLeftOpen when the
        // steps end with the window still open.
        return RunWithSteps(answers, browser, CDlgFormulaBrowser::kTemplate, [&](HWND) { steps(browser); });
    }
    // The target lands in owner, whose meaning depends on the form: the 0x711 request passes the
    // formula to select at the start, the write-back forms the address of the pointer to fill. The
    // browser receives the address of the returned request, so the caller's copy has to outlive
    // the run.
    static ExpressRequest Request(int type, void* target = nullptr) {
        ExpressRequest request;
        request.Init(type);
        request.type = type;
        request.owner = target;
        return request;
    }
    std::vector<picking_testing::HostCall> Sent() const { return host->calls; }

    CExpression* closes = nullptr;
};

// Each form of pick request hands the chosen formula back its own way.
TEST_F(FormulaBrowserTest, PickFormsHandTheFormulaBackTheirWay) {
    struct Case {
        int type;
        bool dragData;
        WPARAM code;
    };
    // The low hex digit holds the kind bits and the digit above it the form: 0x721 is the form
    // 0x20 limited to kind 1. 0x700 has neither, and hands over the formula just as 0x741 does.
    const Case cases[] = {
        {0x711, true, 0x1004}, {0x721, false, 29870}, {0x731, false, 29871},
        {0x741, true, 0x1003}, {0x700, true, 0x1003},
    };
    // The form 0x10 lists only formulas of the flag 8.
    closes->flags |= 8;
    // The host is shared by all rounds, so its calls are cleared before each one; otherwise the
    // count of exactly one would fail from the second round on.
    for (const Case& c : cases) {
        host->calls.clear();
        ExpressRequest request = Request(c.type);
        CDlgFormulaBrowser browser(nullptr, &request);
        EXPECT_EQ(Run(browser,
                      [&](CDlgFormulaBrowser& dialog) {
                          // SendMessage returns only after the OK handler has run, so the choice
                          // has to be made before it.
                          Choose(dialog, "CLOSES");
                          dialog.SendMessage(WM_COMMAND, IDOK, 0);
                      }),
                  IDOK)
            << std::hex << c.type;
        // Ends the test before the indexing below can read an empty list, and also catches a pick
        // that is sent twice.
        ASSERT_EQ(host->calls.size(), 1u) << std::hex << c.type;
        // The message numbers come from function calls, so the table holds a flag and the number
        // is looked up here.
        const UINT message = c.dragData ? messages::CompileDragDataMessage() : messages::CompileDataMessage();
        EXPECT_EQ(host->calls[0].message, message) << std::hex << c.type;
        EXPECT_EQ(host->calls[0].code, c.code) << std::hex << c.type;
        // The host gets the pointer of the formula in the trees, not of a copy.
        EXPECT_EQ(host->calls[0].data, reinterpret_cast<LPARAM>(closes)) << std::hex << c.type;
    }
}

// The forms 0x20 and 0x30 report a cancel under the same code they use for a pick. The value -12
// then stands where the formula pointer would be, so a receiver has to test for it before using
// the data as a pointer.
TEST_F(FormulaBrowserTest, CancellingTellsOnlyTheCompileDataFormsWithMinusTwelve) {
    struct Case {
        int type;
        std::vector<WPARAM> codes;
    };
    // 0x732 asks for kind 2 where the pick test used 0x731, yet the code is 29871 in both: it
    // follows the form digit, not the kind. An empty list means that the form must stay silent.
    const Case cases[] = {{0x721, {29870}}, {0x732, {29871}}, {0x711, {}}, {0x741, {}}, {0x821, {}}};
    for (const Case& c : cases) {
        host->calls.clear();
        ExpressRequest request = Request(c.type);
        CDlgFormulaBrowser browser(nullptr, &request);
        Run(browser, [](CDlgFormulaBrowser& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
        std::vector<WPARAM> codes;
        for (const auto& call : host->calls) {
            codes.push_back(call.code);
            EXPECT_EQ(call.data, -12);
        }
        // Comparing whole lists makes an unexpected extra call fail just as a missing one does.
        EXPECT_EQ(codes, c.codes) << std::hex << c.type;
    }
}

// The write-back form puts the formula into the request's target; kind bits above 8 hand nothing.
TEST_F(FormulaBrowserTest, TheWriteBackFormFillsTheTargetForKnownKinds) {
    // 0x801 has the low digit 1, a single known kind. 0x809 carries the bits 8 and 1, a low digit
    // of 9 and so above 8: COLOURS can be chosen and OK still closes with IDOK, but the pointer
    // stays null.
    for (int type : {0x801, 0x809}) {
        CExpression* picked = nullptr;
        // The browser writes through this address on OK, so picked has to live until the run is
        // over.
        ExpressRequest request = Request(type, &picked);
        CDlgFormulaBrowser browser(nullptr, &request);
        EXPECT_EQ(Run(browser,
                      [&](CDlgFormulaBrowser& dialog) {
                          Choose(dialog, type == 0x801 ? "CLOSES" : "COLOURS");
                          dialog.SendMessage(WM_COMMAND, IDOK, 0);
                      }),
                  IDOK);
        EXPECT_EQ(picked, type == 0x801 ? closes : nullptr) << std::hex << type;
        EXPECT_TRUE(host->calls.empty());
    }
}

// A request with kind bits lists those kinds only (the form 0x10 only formulas of the flag 8),
// selects its formula and takes its text as caption; the form 0x10 loses the view tabs.
TEST_F(FormulaBrowserTest, APickRequestShowsItsKindsItsFormulaAndItsCaption) {
    // Needs to be set before the browser opens, because the form 0x10 leaves out formulas without
    // this flag, as ONELINE shows below.
    closes->flags |= 8;
    const char* caption = "选择指标";
    ExpressRequest request = Request(0x711, closes);
    // The request takes the address of the char pointer, not the text itself, so the variable
    // caption has to stay alive during the run.
    request.data = &caption;
    CDlgFormulaBrowser browser(nullptr, &request);
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, "选择指标");
        EXPECT_NE(picking_testing::FindItemByText(*dialog.Tree(), "CLOSES"), nullptr);
        // ONELINE has the requested kind 1 but lacks the flag 8, so its absence tests the flag.
        // UP12 and SYSTEM are of other kinds altogether.
        EXPECT_EQ(picking_testing::FindItemByText(*dialog.Tree(), "ONELINE"), nullptr);
        EXPECT_EQ(picking_testing::FindItemByText(*dialog.Tree(), "UP12"), nullptr);
        EXPECT_EQ(picking_testing::FindItemByText(*dialog.Tree(), "SYSTEM"), nullptr);
        EXPECT_EQ(dialog.Tree()->GetItemText(dialog.Tree()->GetSelectedItem()), "CLOSES");
        // The tab control itself still exists in this form, so GetDlgItem finds it; only its tabs
        // are gone.
        EXPECT_EQ(static_cast<CTabCtrl*>(dialog.GetDlgItem(CDlgFormulaBrowser::kTabs))->GetItemCount(), 0);
        // The pick mode edits no condition.
        EXPECT_FALSE(Shown(dialog, CDlgFormulaBrowser::kLineList));
        EXPECT_TRUE(Shown(dialog, CDlgFormulaBrowser::kNotes));
    });
}

TEST_F(FormulaBrowserTest, WithoutAFormulaOkAsksForOneAndStaysOpen) {
    ExpressRequest request = Request(0x700);
    CDlgFormulaBrowser browser(nullptr, &request);
    EXPECT_EQ(Run(browser,
                  [&](CDlgFormulaBrowser& dialog) {
                      // Without kind bits every kind is listed.
                      for (const char* formula : {"CLOSES", "UP12", "SYSTEM", "COLOURS"})
                          EXPECT_NE(picking_testing::FindItemByText(*dialog.Tree(), formula), nullptr)
                              << formula;
                      // This tree item stands for no formula, so having something selected is not
                      // enough for OK.
                      Choose(dialog, "技术指标");
                      dialog.SendMessage(WM_COMMAND, IDOK, 0);
                  }),
              kLeftOpen);
    // Calling back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(answers.Requests().empty());
    EXPECT_EQ(answers.Requests().back().text, " 请选择一个公式! ");
    EXPECT_EQ(answers.Requests().back().caption, " 提示 ");
    EXPECT_TRUE(host->calls.empty());
}

// Another window named by the request's extra word gets the pick instead of the program.
TEST_F(FormulaBrowserTest, TheRequestsExtraWindowIsTheTarget) {
    HWND target = platform::testing::CreateHiddenLoggingWindow("BrowserTarget");
    ExpressRequest request = Request(0x721);
    // Window handles have only 32 significant bits, even in 64-bit Windows, so an int can carry
    // one.
    request.args[1] = static_cast<int>(reinterpret_cast<INT_PTR>(target));
    CDlgFormulaBrowser browser(nullptr, &request);
    // The log is static and may hold entries from before; clearing it right before the run leaves
    // what happens during the run.
    platform::testing::MessageLog::Entries().clear();
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        Choose(dialog, "CLOSES");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(platform::testing::MessageLog::Messages(target, {messages::CompileDataMessage()}).size(), 1u);
    DestroyWindow(target);
}

// In the condition mode each kind keeps what the picking needs of it.
TEST_F(FormulaBrowserTest, ConditionModeStoresWhatEachKindNeeds) {
    struct Case {
        const char* formula;
        LONG kind;
        BYTE compare;
        bool lineShown;
    };
    // These kinds have no line to compare, so the comparison number follows from the kind alone: 8
    // for kind 2, 9 for kind 4 and 10 for kind 8.
    const Case cases[] = {{"UP12", 2, 8, false}, {"SYSTEM", 4, 9, false}, {"COLOURS", 8, 10, false}};
    for (const Case& c : cases) {
        CDlgFormulaBrowser browser(nullptr, nullptr);
        // The starting condition has a line and a value on purpose. The empty strings expected
        // after OK then prove that the browser cleared them, not that they were never filled.
        SingleSelCondition start;
        start.lineName = "X";
        start.compare.operand1 = "5";
        browser.EditCondition(start);
        EXPECT_EQ(Run(browser,
                      [&](CDlgFormulaBrowser& dialog) {
                          CString title;
                          dialog.GetWindowText(title);
                          EXPECT_EQ(title, "选择条件");
                          Choose(dialog, c.formula);
                          EXPECT_TRUE(Shown(dialog, CDlgFormulaBrowser::kPeriodList)) << c.formula;
                          EXPECT_EQ(Shown(dialog, CDlgFormulaBrowser::kLineList), c.lineShown) << c.formula;
                          Pick(dialog, CDlgFormulaBrowser::kPeriodList, "周线");
                          dialog.SendMessage(WM_COMMAND, IDOK, 0);
                      }),
                  IDOK);
        const SingleSelCondition& got = browser.Condition();
        EXPECT_EQ(got.type, c.kind);
        EXPECT_EQ(got.formulaName, c.formula);
        EXPECT_EQ(got.compare.kind, c.compare);
        EXPECT_EQ(got.lineName, "");
        EXPECT_EQ(got.compare.operand1, "");
        EXPECT_EQ(got.period, 7) << "周线";
    }
}

// An indicator's lines are offered; "介于" shows the second value, the other lines are the values.
TEST_F(FormulaBrowserTest, AnIndicatorConditionComparesItsLines) {
    CDlgFormulaBrowser browser(nullptr, nullptr);
    browser.EditCondition(SingleSelCondition{});
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        Choose(dialog, "CLOSES");
        // The lines come in the order of the formula text. The condition names no line, so the
        // last one, Z, is selected.
        EXPECT_EQ(Entries(dialog, CDlgFormulaBrowser::kLineList), (std::vector<std::string>{"X", "Y", "Z"}));
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kLineList), "Z");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kPeriodList), "日线");
        EXPECT_FALSE(Shown(dialog, CDlgFormulaBrowser::kSecondValue));
        // Choosing Y rebuilds the value list without Y, so a line is not offered for comparison
        // with itself.
        Pick(dialog, CDlgFormulaBrowser::kLineList, "Y");
        EXPECT_EQ(Entries(dialog, CDlgFormulaBrowser::kFirstValue), (std::vector<std::string>{"X", "Z"}));
        Pick(dialog, CDlgFormulaBrowser::kCompareList, "介于");
        EXPECT_TRUE(Shown(dialog, CDlgFormulaBrowser::kSecondValue));
        EXPECT_TRUE(Shown(dialog, CDlgFormulaBrowser::kBetweenLabel));
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kMiddleLabel), "与");
        // A value may be the name of a line or a number typed as text; both are stored as strings,
        // here "X" and "20", with 介于 stored as 3.
        Type(dialog, CDlgFormulaBrowser::kFirstValue, "X");
        Type(dialog, CDlgFormulaBrowser::kSecondValue, "20");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const SingleSelCondition& got = browser.Condition();
    EXPECT_EQ(got.type, 1);
    ExpectLineCompared(got, "Y", 3, "X", "20");
}

// The list shows a text made from the line's position, but the condition keeps the empty name, so
// that text must not leak into lineName. With one line in the formula nothing is left to compare
// it with, hence the empty value list.
TEST_F(FormulaBrowserTest, AnUnnamedLineIsOfferedAsTheFirstLineAndStoredEmpty) {
    CDlgFormulaBrowser browser(nullptr, nullptr);
    browser.EditCondition(SingleSelCondition{});
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        Choose(dialog, "ONELINE");
        EXPECT_EQ(Entries(dialog, CDlgFormulaBrowser::kLineList), (std::vector<std::string>{"第1条指标线"}));
        EXPECT_TRUE(Entries(dialog, CDlgFormulaBrowser::kFirstValue).empty());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(browser.Condition().lineName, "");
    EXPECT_EQ(browser.Condition().compare.kind, 0);
}

// A condition handed in is shown as it stands, and comes back unchanged on OK.
TEST_F(FormulaBrowserTest, AnEditedConditionIsShownAsItStands) {
    // The values differ from what a fresh choice of CLOSES gives: line X instead of Z, period 5
    // instead of 日线, 介于 instead of comparison 0. If selecting the formula put the defaults over
    // the condition, the checks below would fail.
    SingleSelCondition start;
    start.type = 1;
    start.formulaName = "CLOSES";
    start.lineName = "X";
    start.period = 5;
    start.compare.kind = 3;
    start.compare.operand1 = "1";
    start.compare.operand2 = "9";
    CDlgFormulaBrowser browser(nullptr, nullptr);
    browser.EditCondition(start);
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        EXPECT_EQ(dialog.Tree()->GetItemText(dialog.Tree()->GetSelectedItem()), "CLOSES");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kLineList), "X");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kCompareList), "介于");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kFirstValue), "1");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kSecondValue), "9");
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kPeriodList), "60分钟线");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const SingleSelCondition& got = browser.Condition();
    EXPECT_EQ(got.period, 5);
    ExpectLineCompared(got, "X", 3, "1", "9");
}

// The kind-18 root lists the share and finance fields (a few left out, no quote fields) and stores
// the field's id.
TEST_F(FormulaBrowserTest, TheFieldRootListsFieldsAndStoresTheId) {
    // A named object lasts until the end of the test; a temporary would be gone before the browser
    // opens.
    const InstalledFieldDictionary fields(10125);
    CDlgFormulaBrowser browser(nullptr, nullptr);
    browser.EditCondition(SingleSelCondition{});
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        Choose(dialog, kCurrentPickingRoot);
        EXPECT_FALSE(Shown(dialog, CDlgFormulaBrowser::kPeriodList));
        // The line controls serve the fields too, under another label, while a field has no period
        // to choose.
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kLineLabel), "财务指标");
        EXPECT_EQ(Entries(dialog, CDlgFormulaBrowser::kLineList),
                  (std::vector<std::string>{"流通股", "每股收益"}));
        EXPECT_EQ(Text(dialog, CDlgFormulaBrowser::kLineList), "流通股");
        EXPECT_EQ(Entries(dialog, CDlgFormulaBrowser::kCompareList),
                  (std::vector<std::string>{"大于", "小于", "等于", "介于"}));
        Pick(dialog, CDlgFormulaBrowser::kLineList, "每股收益");
        Type(dialog, CDlgFormulaBrowser::kFirstValue, "0.5");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const SingleSelCondition& got = browser.Condition();
    EXPECT_EQ(got.type, 18);
    EXPECT_EQ(got.formulaName, kCurrentPickingRoot);
    // The id is kept as text in lineName, not the shown name 每股收益. A reader has to look at the
    // type first: for 18 the string is a field id, for 1 a line name.
    EXPECT_EQ(got.lineName, "20001");
    EXPECT_EQ(got.compare.operand1, "0.5");
}

// An empty condition leads to no selected formula, so OK right after opening is refused as in the
// pick mode.
TEST_F(FormulaBrowserTest, ConditionModeWithoutAFormulaAsksForOne) {
    CDlgFormulaBrowser browser(nullptr, nullptr);
    browser.EditCondition(SingleSelCondition{});
    EXPECT_EQ(Run(browser, [](CDlgFormulaBrowser& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }),
              kLeftOpen);
    ASSERT_FALSE(answers.Requests().empty());
    EXPECT_EQ(answers.Requests().back().text, " 请选择一个公式! ");
}

// "注释&E" shows the chosen formula's notes in the manager's notes window; a locked one is refused.
TEST_F(FormulaBrowserTest, TheNotesButtonShowsAnUnlockedFormulasNotes) {
    // Takes the place of the trees' notes window and records each call as "title:text", so the
    // test can see which notes were shown without opening a window.
    struct NotesTrees : KindTrees {
        using KindTrees::KindTrees;
        void ShowNotesText(LPCSTR text, LPCSTR title) override {
            shown.push_back(std::string(title) + ":" + text);
        }
        std::vector<std::string> shown;
    };
    // The fixture's trees are destroyed before their replacement is built on the same host window,
    // so the two do not exist side by side.
    trees.reset();
    auto notes = std::make_unique<NotesTrees>(host->window);
    CExpression* open = notes->Add("OPEN", 1, "C;");
    open->notes = "看收盘";
    CExpression* locked = notes->Add("LOCKED", 1, "C;");
    // Having a password is what makes this formula locked for the notes button.
    locked->password = "abc";
    ExpressRequest request = Request(0x701);
    CDlgFormulaBrowser browser(nullptr, &request);
    Run(browser, [&](CDlgFormulaBrowser& dialog) {
        Choose(dialog, "OPEN");
        dialog.SendMessage(WM_COMMAND, CDlgFormulaBrowser::kNotes, 0);
        Choose(dialog, "LOCKED");
        dialog.SendMessage(WM_COMMAND, CDlgFormulaBrowser::kNotes, 0);
    });
    EXPECT_EQ(notes->shown, std::vector<std::string>{"OPEN:看收盘"});
    // The refusal is the last of exactly two entries, so showing the notes of OPEN raised no box.
    // Its text is the one used when no formula is chosen.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, " 请选择一个公式! ");
}

} // namespace
