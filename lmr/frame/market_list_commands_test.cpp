// The market lists and indicator menus of the frame range as a user gives them from the menus.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// The pages are made by the program from their class, so the tests cannot hand them a list; both
// sides share this static one instead.
std::vector<StockLinkParam>& OpenedRecords() {
    static std::vector<StockLinkParam> records;
    return records;
}

// Pages that write down the formulas dropped on their frame; the default page frame shows the quote
// report page.
struct Drop {
    // One message as it arrived, wParam in kind and lParam in item. The item is a formula's
    // address, which the tests compare but do not read through.
    CWnd* page;
    WPARAM kind;
    LPARAM item;
};
std::vector<Drop>& Drops() {
    static std::vector<Drop> drops;
    return drops;
}
// Answers the formula message itself and does not pass it on, so a test sees what was dropped
// without a chart having to apply it.
class DropLoggingPage : public CViewCutPage {
    DECLARE_DYNCREATE(DropLoggingPage)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            Drops().push_back({this, wParam, lParam});
            return 1;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(DropLoggingPage, CViewCutPage)

// The quote report page, writing down the records it is asked to show.
class ReportRecordingPage : public DropLoggingPage {
    // The page template is given this class as a runtime class, so it needs the dynamic-creation
    // macros.
    DECLARE_DYNCREATE(ReportRecordingPage)
public:
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        // The record is copied because OpenListInReportPage passes a local variable that is gone
        // when it returns.
        OpenedRecords().push_back(*record);
        return 1;
    }
};
IMPLEMENT_DYNCREATE(ReportRecordingPage, DropLoggingPage)

class EnableState : public CCmdUI {
public:
    // Just the id is set. Without a sub-menu the update takes the branches for single items and
    // never refills a market menu.
    explicit EnableState(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    int enabled = -1;
};

// Runs the frame's commands in a program whose report page is the recording one, so an opened list
// ends up in OpenedRecords.
class MarketListTest : public frame_testing::PageProgramTest<> {
protected:
    void SetUp() override {
        // The list is static and outlives a test, so records of an earlier one are dropped first.
        OpenedRecords().clear();
        PageProgramTest::SetUp();
        frame_testing::AddPageTemplate(app, 26201, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(ReportRecordingPage));
    }
    void TearDown() override {
        // Registered bourses are shared by the whole process; one left behind would enable a quote
        // entry that the next test expects greyed.
        FreeAllBourseInfo();
        PageProgramTest::TearDown();
    }
    // 1 enabled, 0 greyed, -1 left alone.
    int Enabled(UINT id) {
        EnableState state(id);
        // Asks as a menu does before it shows an item; the route leads to
        // OnUpdateMarketRangeCommand, which calls Enable on the state.
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.enabled;
    }
};

// No bourse is registered here, so an entry such as 28768 would show greyed. The command itself
// does not look at bourses and opens the list all the same.
TEST_F(MarketListTest, EachQuoteEntryOpensItsMarketInTheOneQuoteReportPage) {
    const struct {
        UINT id;
        WORD market;
    } cases[] = {
        {28768, 0x1100}, {28769, 0x2100}, {28770, 0x4201}, {28771, 0x5110},
        {28772, 0x8100}, {28790, 0x4510}, {28752, 0x5B00}, {28758, 0x560D},
    };
    for (const auto& c : cases) {
        OpenedRecords().clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        ASSERT_EQ(OpenedRecords().size(), 1u) << c.id;
        const StockLinkParam& record = OpenedRecords()[0];
        EXPECT_EQ(record.type, 130) << c.id;
        EXPECT_EQ(record.flags, 0x8100) << c.id;
        EXPECT_EQ(record.code.market, c.market) << c.id;
        // OpenListInReportPage sets a name for market 0x6000 alone, so these records keep an empty
        // one.
        EXPECT_EQ(record.GetName(), CString()) << c.id;
    }
    EXPECT_EQ(frame_testing::CountPageDocuments(app, 26201), 1) << "found again, not opened anew";
}

TEST_F(MarketListTest, AMarketReportDragOpensTheListOfItsMarketClassInTheQuoteReportPage) {
    // The class comes in the first value after the name; the link's market is not read.
    PageOpenParam item{};
    item.Reset();
    // The low word is 0x2101, and its top hex digit gives the expected class 0x2000. The link's
    // 0x1101 would give 0x1000, so the result shows which of the two was used.
    const DWORD value = 0x52101;
    // Writes the value's four bytes over the start of the field, whatever type the field is
    // declared with.
    std::memcpy(&item.code, &value, sizeof value);
    item.link.code.market = 0x1101;
    frame->OnCompileDragData(4122, reinterpret_cast<LPARAM>(&item));
    ASSERT_EQ(OpenedRecords().size(), 1u);
    EXPECT_EQ(OpenedRecords()[0].type, 130);
    EXPECT_EQ(OpenedRecords()[0].code.market, 0x2000);
    EXPECT_EQ(frame->OnCompileDragData(4122, 0), 0) << "no item, nothing opened";
    EXPECT_EQ(OpenedRecords().size(), 1u);
}

TEST_F(MarketListTest, TheSelfSelectedListIsNamedAndFlaggedAsSuch) {
    // Called directly, because no row of kMarketLists leads to market 0x6000.
    CUOChildFrame::OpenListInReportPage(0x6000);
    ASSERT_EQ(OpenedRecords().size(), 1u);
    // The record starts with the flags 0x8100 of the other lists; 768 replaces them for this
    // market.
    EXPECT_EQ(OpenedRecords()[0].flags, 768);
    EXPECT_EQ(OpenedRecords()[0].GetName(), CString("自选商品"));
}

TEST_F(MarketListTest, AQuoteEntryIsGreyedUntilItsMarketClassHasABourse) {
    EXPECT_EQ(Enabled(28768), 0);
    // Bourse 0x1100 belongs to class 0x1000, which entry 28768 asks for. Class 0x2000 of entry
    // 28769 stays empty.
    RegisterBourse(0x1100, {{"上证A股", 0x1101, 3}}, 0);
    EXPECT_EQ(Enabled(28768), 1);
    EXPECT_EQ(Enabled(28769), 0) << "no Hong Kong bourse";
    EXPECT_EQ(Enabled(28782), 0) << "no K-line page";
    // An indicator group is enabled by its id alone, without a look at what "TechList.ini" holds
    // for it.
    EXPECT_EQ(Enabled(28775), 1);
    // This id belongs to no list, group, state, indicator or address, so the last branch of the
    // update greys it.
    EXPECT_EQ(Enabled(28760), 0) << "an entry that opens nothing";
}

// Adds a formula "MA" of kind 1, the kind ApplyIndicatorOfGroup looks for, and answers the group's
// menu from a script.
class IndicatorGroupTest : public MarketListTest {
protected:
    void SetUp() override {
        MarketListTest::SetUp();
        auto* formula = new CExpression;
        formula->name = "MA";
        formula->kind = 1;
        average = new CExpValue(formula);
        GetPublicData()->BuildHostContext({});
        ASSERT_NE(AddFormula(GetPublicData()->m_formulaTable, "MA", average), nullptr);
    }
    void TearDown() override {
        // The formula leaves the table before its value is deleted, so the table is not left with
        // a dangling pointer when the public data is reset.
        RemoveFormula(GetPublicData()->m_formulaTable, "MA", average->GetExpression());
        delete average;
        ResetPublicData();
        MarketListTest::TearDown();
    }
    void WriteGroups(const std::string& text) { WriteTestFile("Setting\\TechList.ini", text); }
    CExpValue* average = nullptr;
    ModalAnswers answers;
};

TEST_F(IndicatorGroupTest, TheGroupsEntriesAreOfferedAndTheChosenFormulaIsDroppedOnTheChart) {
    // The entry without a formula name is not offered, which leaves two items. Choice 1 reads
    // "均线", a tab and "MA"; the part after the tab is looked up and found. Choice 2 gives
    // "NOFORMULA", which is not in the table, so nothing is dropped.
    WriteGroups("[趋势指标]\r\n均线=MA\r\n空=\r\n无此=NOFORMULA\r\n[摆动指标]\r\nKDJ=KDJ\r\n");
    const struct {
        UINT id;
        INT_PTR choice;
        size_t items;
        bool dropped;
    } cases[] = {
        {28775, 1, 2, true},  // MA: applied
        {28775, 2, 2, false}, // a name without a formula: nothing
        {28775, 0, 2, false}, // dismissed
        {28777, 0, 0, false}, // no section: no menu at all
    };
    for (const auto& c : cases) {
        Drops().clear();
        // The requests add up over the cases, so the count before the command is subtracted
        // afterwards.
        const size_t asked = answers.Requests().size();
        // An answer is queued just where a menu will show. For 28777 the menu stays empty and
        // TrackPopupMenu is not called.
        if (c.items > 0)
            answers.Return(platform::ModalKind::Menu, c.choice);
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(answers.Requests().size() - asked, c.items > 0 ? 1u : 0u) << c.id << "/" << c.choice;
        ASSERT_EQ(Drops().size(), c.dropped ? 1u : 0u) << c.id << "/" << c.choice;
        if (c.dropped) {
            // ApplyIndicatorOfGroup opens the code in a new frame before it applies the formula,
            // so the active frame is no longer the one that got the command.
            EXPECT_NE(Drops()[0].page->GetParentFrame(), frame) << "the default page frame's chart takes it";
            EXPECT_EQ(Drops()[0].kind, 0x1002u);
            EXPECT_EQ(reinterpret_cast<CExpression*>(Drops()[0].item), average->GetExpression());
        }
    }
}

} // namespace

namespace {

class OperatorAddressTest : public MarketListTest {
protected:
    // Collects the addresses handed over for opening, so the test can compare them.
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(OperatorAddressTest, OnlyWebAddressesOfTheSettingsOpenInTheBrowser) {
    // The scheme decides, in capitals too: a bare path, a file address and an empty setting open
    // nothing.
    const struct {
        UINT id;
        const char* address;
        std::vector<std::string> opened;
    } cases[] = {
        {28795, "https://127.0.0.1/a", {"https://127.0.0.1/a"}},
        {28800, "HTTP://127.0.0.1/b", {"HTTP://127.0.0.1/b"}},
        {28801, "/bin/sh", {}},
        {28802, "file:///etc/passwd", {}},
        {28803, "", {}},
    };
    for (const auto& c : cases) {
        shell.Clear();
        // The address is stored in the section "system" under the command's number, such as
        // "28795".
        app.WriteProfileString("system", std::to_string(c.id).c_str(), c.address);
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(shell.Opened(), c.opened) << c.id;
    }
}

TEST_F(OperatorAddressTest, TheFeedbackAddressComesFromTheProgramsSettings) {
    // The public data has no feedback address here, so AddressOf falls back to this key of the
    // program's profile.
    WriteTestFile("Setting\\Quillmere.ini", "[用户反馈]\r\n用户反馈=https://127.0.0.1/feedback\r\n");
    frame->SendMessage(WM_COMMAND, 28793, 0);
    EXPECT_EQ(shell.Opened(), std::vector<std::string>{"https://127.0.0.1/feedback"});
}

TEST_F(IndicatorGroupTest, TheChartToolBarsNamedIndicatorsApplyTheirColouredCandleFormula) {
    auto* formula = new CExpression;
    // The lookup goes by the command's caption, so the name must equal that of 29253, and the kind
    // must be 8, not the 1 of the group indicators.
    formula->name = "红绿灯";
    formula->kind = 8;
    auto* lights = new CExpValue(formula);
    ASSERT_NE(AddFormula(GetPublicData()->m_formulaTable, "红绿灯", lights), nullptr);
    // Unlike a group's entry, a named indicator opens no frame of its own; it goes to whichever
    // page frame is active.
    ASSERT_NE(::OpenPageFrame(26201, 1), nullptr) << "the active page frame, whose chart takes the formula";
    // 29254 is a named indicator too, but its caption finds no formula, and ApplyToActiveChart
    // does nothing with null.
    frame->SendMessage(WM_COMMAND, 29254, 0);
    EXPECT_TRUE(Drops().empty()) << "no such formula: nothing";
    frame->SendMessage(WM_COMMAND, 29253, 0);
    // Cleaned up before the ASSERT below, which would leave the test at once on failure and keep
    // the formula in the table.
    RemoveFormula(GetPublicData()->m_formulaTable, "红绿灯", formula);
    delete lights;
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].kind, 0x1002u);
    EXPECT_EQ(reinterpret_cast<CExpression*>(Drops()[0].item), formula);
}

} // namespace
