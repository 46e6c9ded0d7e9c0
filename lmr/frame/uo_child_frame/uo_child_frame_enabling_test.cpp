// The enabling of the page frame's commands as the idle update asks for it, page by page.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

#include <string>

using namespace platform::testing;

namespace {

// What an update did to its item: e enabled, d disabled, c ticked, u unticked, r marked, o unmarked.
class RecordingCmdUI : public CCmdUI {
public:
    // Sets the id alone and attaches no menu, so rules that test m_pMenu before SetText skip their
    // text.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    // The overrides append a letter and do not call the base class, so order and repeats stay
    // visible: "ed" is an item enabled first and greyed afterwards.
    void Enable(BOOL bOn) override { done += bOn ? "e" : "d"; }
    void SetCheck(int nCheck) override { done += nCheck ? "c" : "u"; }
    void SetRadio(BOOL bOn) override { done += bOn ? "r" : "o"; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }
    std::string done;
    // Kept apart from done, because a text change says nothing about the item's state.
    std::string text;
};

// A page of a given kind, period, link type and instrument that answers 29873 itself.
class ShapedPage : public CViewCutPage {
public:
    int GetPageKind() override { return kind; }
    int GetPeriod() override { return period; }
    StockUserInfo* GetCurrentStock(int) override { return stock; }
    // Sets the text and nothing else, so any letter in done after this handler ran must come from
    // the frame.
    afx_msg void OnUpdateOwnCommand(CCmdUI* ui) { ui->SetText("页面自己"); }
    // Kind 4 lies in the 3 to 9 range of the replay and cross cursor rules, so a test that leaves
    // it alone gets a page with charts.
    int kind = 4;
    int period = 6;
    // Not owned; a test points it at its own local. While it is null the frame's rules work with
    // market 0.
    StockUserInfo* stock = nullptr;
    DECLARE_MESSAGE_MAP()
};
// Sends the update of 29873 to the handler above; the other ids go on to CViewCutPage's map.
BEGIN_MESSAGE_MAP(ShapedPage, CViewCutPage)
ON_UPDATE_COMMAND_UI(29873, &ShapedPage::OnUpdateOwnCommand)
END_MESSAGE_MAP()

class FrameEnablingTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    ShapedPage* Page() { return AddPage<ShapedPage>(); }
    // Runners for the rest of the range, as if every command had its family: the rules alone decide.
    static std::vector<CommandRunnerHandle> EveryFamilyRuns() {
        std::vector<CommandRunnerHandle> runners;
        // The last id belongs to the range, hence <=. Ids that already have a runner are passed
        // over, so existing registrations stay as they are.
        for (UINT id = kFrameMenuCommands.first; id <= kFrameMenuCommands.last; ++id)
            if (!HasCommandRunner(id))
                runners.push_back(
                    RegisterCommandRunner(id, [](const CommandContext&) { return CommandResult::Taken; }));
        return runners;
    }
    // Uses a fresh recorder for each call, so no letters carry over from an earlier update. A test
    // that needs the text builds its own recorder.
    std::string Update(UINT id) {
        RecordingCmdUI ui(id);
        frame->OnUpdateMenuCommand(&ui);
        return ui.done;
    }
};

TEST_F(FrameEnablingTest, WithoutAPageOnlyTheListedCommandsAreEnabled) {
    // Without these runners CanRunCommand could add a "d" of its own, and the results would no
    // longer show the two id lists alone.
    const std::vector<CommandRunnerHandle> runners = EveryFamilyRuns();
    EXPECT_EQ(Update(30013), "e");
    EXPECT_EQ(Update(29894), "e");
    // An id in neither list is left untouched, which differs from being disabled: no call reaches
    // the item, so the result is empty rather than "d".
    EXPECT_EQ(Update(30070), "");
    EXPECT_EQ(Update(30061), "");
    EXPECT_EQ(Update(30005), "") << "no rule runs without a page";
}

TEST_F(FrameEnablingTest, ThePageAnswersItsOwnCommandsFirst) {
    Page();
    RecordingCmdUI ui(29873);
    // The page's OnCmdMsg reports the id as handled, so the frame returns before its rules and
    // before CanRunCommand; that is why no runner is registered here.
    frame->OnUpdateMenuCommand(&ui);
    EXPECT_EQ(ui.text, "页面自己");
    EXPECT_EQ(ui.done, "") << "no rule of the frame follows";
}

TEST_F(FrameEnablingTest, CommandsFollowThePagesKindPeriodAndInstrument) {
    const std::vector<CommandRunnerHandle> runners = EveryFamilyRuns();
    ShapedPage* page = Page();
    StockUserInfo stock;
    const struct {
        const char* label;
        int kind;
        int period;
        // 0x1100 and 0x1101 differ in the last digit, the kind within the market: company data is
        // greyed for kind 0 of that group, while 0x4101 is outside the tested groups and stays
        // enabled.
        WORD market;
        UINT id;
        const char* done;
    } cases[] = {
        {"1 minute on a chartless page", 25, 6, 0x1101, 29844, "d"},
        {"day bars on a daily page", 4, 6, 0x1101, 29849, "r"},
        {"1 minute on a daily page", 4, 6, 0x1101, 29844, "o"},
        {"a 2-hour chart on its page", 4, 11, 0x1101, 29907, "r"},
        {"technical analysis on a K-line page", 5, 6, 0x1101, 30012, "d"},
        {"technical analysis on a trend page", 3, 6, 0x1101, 30012, "e"},
        {"company data of a Shanghai index", 3, 6, 0x1100, 30014, "d"},
        {"company data of a Shanghai share", 3, 6, 0x1101, 30014, "e"},
        {"company data of a futures contract", 3, 6, 0x4101, 30014, "e"},
        {"the star field of a traded share kind", 3, 6, 0x1100, 30024, "d"},
        {"the star field of another share kind", 3, 6, 0x1101, 30024, "e"},
        {"Gann square of a user block", 3, 6, 0x1401, 30124, "d"},
        {"multi-day trend on a report page", 2, 6, 0x1101, 29940, "d"},
        {"multi-day trend on a trend page", 3, 6, 0x1101, 29940, "e"},
        {"the cross cursor on a report page", 2, 6, 0x1101, 29801, "d"},
        {"ticks on an index page", 6, 6, 0x1100, 30038, "d"},
    };
    // One page and one stock are reshaped for each case, so all three values must be set before
    // the update. Kind 25, for example, falls in 24 to 26 and gives "d" with no mark, while kind 4
    // with period 6 gives "r" for 29849 and "o" for 29844.
    for (const auto& c : cases) {
        page->kind = c.kind;
        page->period = c.period;
        stock.code.market = c.market;
        page->stock = &stock;
        EXPECT_EQ(Update(c.id), c.done) << c.label;
    }
}

TEST_F(FrameEnablingTest, ExportIsForThePagesThatShowChartsOrLists) {
    const std::vector<CommandRunnerHandle> runners = EveryFamilyRuns();
    EXPECT_EQ(Update(30040), "d") << "nothing to export without a page";
    ShapedPage* page = Page();
    // 16 and 40 are the ends of the accepted range, with 15 and 41 just outside it. 96, 105, 130
    // and 163 come from the separate list; 80 and 144 are in neither.
    const struct {
        LONG link;
        const char* done;
    } cases[] = {{16, "e"},  {40, "e"}, {96, "e"}, {105, "e"}, {130, "e"},
                 {163, "e"}, {15, "d"}, {41, "d"}, {80, "d"},  {144, "d"}};
    for (const auto& c : cases) {
        page->GetPageRecord()->type = c.link;
        EXPECT_EQ(Update(30040), c.done) << c.link;
    }
}

TEST_F(FrameEnablingTest, TheTrendCommandRemovesAStoredMultiDayParameterOnlyWhenThere) {
    ShapedPage* page = Page();
    GetPublicData();
    // Must build the same path as the frame's own removal of the parameter, or the test would
    // watch a different file.
    const CString file = GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
    CreateDirectoriesForFile(file, TRUE);
    WriteIniString("多日分时", "多日分时参数", "3", file);

    // The chartless branch disables the item and returns before the removal is reached, so the
    // stored 3 survives.
    page->kind = 25;
    EXPECT_EQ(Update(30013), "d");
    EXPECT_EQ(ReadIniText("多日分时", "多日分时参数", "", file), "3")
        << "a chartless page leaves the file alone";

    // Kind 4 passes the chartless test, so the same update that enables the item also deletes the
    // key.
    page->kind = 4;
    EXPECT_EQ(Update(30013), "e");
    EXPECT_EQ(ReadIniText("多日分时", "多日分时参数", "", file), "");

    // Idle updates of a file without the key leave it as it is, byte for byte.
    WriteIniString("其它", "键", "1", file);
    // The multi-day key went with the update above, so the read finds nothing and the write is
    // skipped. Comparing the whole file would also reveal a rewrite that left the values equal.
    const std::string before = ReadTestFile(platform::NativePath(static_cast<LPCSTR>(file)));
    for (int i = 0; i < 3; ++i)
        Update(30013);
    EXPECT_EQ(ReadTestFile(platform::NativePath(static_cast<LPCSTR>(file))), before);
}

TEST_F(FrameEnablingTest, PageSwitchItemsFollowTheLastCommandAndTheLink) {
    ShapedPage* page = Page();
    // Calls the page switch handler directly; the fixture's Update goes through
    // OnUpdateMenuCommand instead.
    auto update = [&](UINT id) {
        RecordingCmdUI ui(id);
        frame->OnUpdatePageSwitchCommand(&ui);
        return ui.done;
    };
    page->kind = 15;
    EXPECT_EQ(update(27920), "u");
    // SendMessage returns after the command has been handled, so the next update already sees it
    // as the last one.
    frame->SendMessage(WM_COMMAND, 27920, 0);
    EXPECT_EQ(update(27920), "c");
    EXPECT_EQ(update(27921), "u");

    page->GetPageRecord()->type = 272;
    page->GetPageRecord()->flags = 27425;
    EXPECT_EQ(update(27425), "r");
    EXPECT_EQ(update(27424), "o");
    // The flags still hold 27425, yet that item now gets no call at all: the flags mark an item
    // under link type 272 but not under 144.
    page->GetPageRecord()->type = 144;
    EXPECT_EQ(update(26233), "d");
    EXPECT_EQ(update(27425), "");
}

TEST_F(FrameEnablingTest, TheFinancialChartIsForSharesTheTradingProgramDoesNotTrade) {
    ShapedPage* page = Page();
    StockUserInfo stock;
    page->stock = &stock;
    // 0x1100 differs from the enabled 0x1101 in its last digit alone, and 0x4101 in its first
    // alone, so each refusal has a single cause.
    const struct {
        WORD market;
        const char* done;
    } cases[] = {{0x1101, "e"}, {0x1100, "d"}, {0x4101, "d"}};
    for (const auto& c : cases) {
        stock.code.market = c.market;
        RecordingCmdUI ui(30648);
        frame->OnUpdateFinanceChartCommand(&ui);
        EXPECT_EQ(ui.done, c.done) << std::hex << c.market;
    }
}

TEST_F(FrameEnablingTest, ExRightsItemsFollowTheOptionWords) {
    const std::vector<CommandRunnerHandle> runners = EveryFamilyRuns();
    // The page is needed: without one these three ids are in the enabled list and would give "e"
    // instead of a tick.
    Page();
    CPublicData* settings = GetPublicData();
    // Bit 0x40000 turns adjustment on and 0x80000 chooses backward. With both set, 29925 loses its
    // tick because its rule also requires the backward bit to be clear, and 29926 gains it.
    const struct {
        DWORD options;
        const char* before;
        const char* after;
        const char* none;
    } cases[] = {
        {0, "u", "u", "c"},
        {0x40000, "c", "u", "u"},
        {0x40000 | 0x80000, "u", "c", "u"},
    };
    for (const auto& c : cases) {
        // Both bits are cleared first, since setting adds to what the previous case left in the
        // shared settings.
        settings->ClearOptionBits(0x40000 | 0x80000, 0);
        settings->SetOptionBits(c.options, 0);
        EXPECT_EQ(Update(29925), c.before) << c.options;
        EXPECT_EQ(Update(29926), c.after) << c.options;
        EXPECT_EQ(Update(29928), c.none) << c.options;
    }
}

TEST_F(FrameEnablingTest, ACommandNothingWouldCarryOutIsGreyedWhateverItsRuleSays) {
    ShapedPage* page = Page();
    page->kind = 4;
    page->period = 6;
    // No runners are registered for the whole range here, so CanRunCommand gives its real answer.
    // For 30070 the rule appends "e" because kind 4 is within 3 to 9, then the final check appends
    // "d"; 29830 has no rule and shows the final "d" alone.
    const struct {
        const char* label;
        UINT id;
        const char* done;
    } cases[] = {
        {"the daily period: marked, and the frame runs it", 29849, "r"},
        {"the cross cursor: enabled and unticked by its rule, and the frame runs it", 29801, "eu"},
        {"the replay: enabled by its rule, nothing runs it", 30070, "ed"},
        {"the trend page: the page's own handler", 30013, "e"},
        {"company data: the frame sends the page its key", 30014, "e"},
        {"the status bar: the frame's own window command", 29799, "u"},
        {"no rule and nothing behind it", 29830, "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Update(c.id), c.done) << c.label;
    // The handle is kept in a variable so that it is still alive during the update below.
    const CommandRunnerHandle replay =
        RegisterCommandRunner(30070, [](const CommandContext&) { return CommandResult::Taken; });
    EXPECT_EQ(Update(30070), "e") << "a registered runner is something behind it";
}

} // namespace
