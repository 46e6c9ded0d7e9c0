// The price alarms end to end: the alarm for the page's instrument set through its dialog, the
// quotes of the alarm asked for by the page frame from the demo market, and the pushed quotes firing
// it: the list comes up with the alarm marked, the alarm is off in the file and the sound plays once.
#include "lmr/runners/alarm_runners.h"

#include "lmr/grid/view_right.h"

#include "lmr/tools/alarms/alarm_stocks.h"
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"
#include "lmr/tools/alarms/dlg_hq_alarm_param.h"
#include "lmr/tools/alarms/hq_alarm_set_sheet.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/server_clock.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/runners/demo_quotes_channel_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/loop_wait_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::testing;

namespace {

using views_testing::RunLoopUntil;

// The six characters are listed one by one with no terminator among them, so a string made of this
// field needs the length passed along.
const CodeInfo kPufa{0x1101, {'6', '0', '0', '0', '0', '0'}};

// A page that shows 600000.
class InstrumentPage : public CViewCutPage {
public:
    // The argument is ignored, so whichever cut of the page is asked about, the answer is 600000,
    // looked up anew. The price alarm command therefore works on the same instrument that the
    // tests look up themselves.
    StockUserInfo* GetCurrentStock(int) override { return GetStockUserInfo(&kPufa, FALSE); }
};

// A page frame that keeps the alarm system's usage reports.
class UsageRecordingFrame : public CUOChildFrame {
public:
    // The frame receives codes as offsets from the registered main window message: base + 121
    // gives the sub-code 121. The subtraction is unsigned, so a value below the base wraps to a
    // huge number and goes to the base class. So does a 121 with a null lParam, which keeps the
    // cast below from reading a null text.
    LRESULT OnStartMainPage(WPARAM wParam, LPARAM lParam) override {
        const WPARAM subCode = wParam - messages::GetMainWindowMessage();
        if (subCode != kAlarmSystemUse || lParam == 0)
            return CUOChildFrame::OnStartMainPage(wParam, lParam);
        // The text is copied into the string, so a report stays valid after the sender's buffer is
        // gone. Reports are kept in order of arrival, and the base class does not see them.
        reports.push_back(std::to_string(subCode) + " " + reinterpret_cast<const char*>(lParam));
        return 0;
    }
    static constexpr WPARAM kAlarmSystemUse = 121;
    std::vector<std::string> reports;
};

class PriceAlarmDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, UsageRecordingFrame> {
protected:
    // A fatal failure while the store is placed ends the set-up early; gtest then skips the test
    // body but still runs TearDown, which has to cope with a half-built fixture.
    void SetUp() override {
        PageFrameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(runners_testing::PlaceDemoStoreBesideRecv());
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // any alarm can fire. Four bytes are enough, as the test compares the path of the sound
        // played and not its content.
        std::ofstream(InProgramFolder("Setting/AlarmSound.wav"), std::ios::binary) << "RIFF";
        page = AddPage<InstrumentPage>();
        // This flag and the server clock are global state, which is why TearDown sets both back to
        // 0 for the next test.
        SetPageLoadComplete(1);
        RegisterAlarmRunners(runners);
    }
    // The windows go first, while the runners that serve them are still registered. Either
    // instance may be null, as some tests open no alarm window.
    void TearDown() override {
        if (CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance())
            sheet->DestroyWindow();
        if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
            list->DestroyWindow();
        CHQAlarmSetSheet::AllowShowing(false);
        runners.Clear();
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        SetServerClock(0);
        PageFrameTest::TearDown();
        DemoForgetStore();
    }
    // Reads the file anew on each call, so it shows what was saved and not what the windows hold
    // in memory. Unless the file has exactly one record, the result is a default record; with two
    // alarms stored it returns neither.
    HqAlarmStockPriData StoredAlarm() {
        std::string bytes;
        platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(PriceAlarmFilePath())), bytes);
        const AlarmFileContent content = ReadAlarmFile(bytes);
        return content.records.size() == 1 ? content.records[0] : HqAlarmStockPriData{};
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the runners
    // and the queued answers.
    DemoQuoteServer quotes{SharedDemoModel()};
    InstrumentPage* page = nullptr;
    CommandRunnerSet runners;
    ModalAnswers answers;
};

TEST_F(PriceAlarmDemoTest, AnAlarmOnThePagesInstrumentFiresOnThePushedQuotes) {
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const StockUserInfo* stock = GetStockUserInfo(&kPufa, FALSE);
    ASSERT_NE(stock, nullptr);
    const double previous = GetPrevClosePrice(&kPufa, true);
    ASSERT_GT(previous, 0);

    // The dialog proposes ±5 % around the previous close; the user sets an up-break below any
    // trade, so the next trade fires it.
    std::string proposedUp;
    std::string proposedDown;
    // The answer has to be queued before the command is sent: the dialog is modal, and SendMessage
    // returns only after it has closed. The handler runs inside that call, so both proposals are
    // filled in when the checks below read them.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            // The proposals are read before the edits are overwritten, otherwise the test would
            // see its own input.
            proposedUp = DialogItemText(dialog, CDlgHQAlarmParam::kUpBreakEdit);
            proposedDown = DialogItemText(dialog, CDlgHQAlarmParam::kDownBreakEdit);
            ::SetDlgItemText(dialog, CDlgHQAlarmParam::kUpBreakEdit, "0.01");
            ::SetDlgItemText(dialog, CDlgHQAlarmParam::kDownBreakEdit, "");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgHQAlarmParam::kTemplateId);
    frame->SendMessage(WM_COMMAND, kPriceAlarmCommand, 0);
    const int decimals = GetCodeDecimals(&kPufa);
    // The expected text goes through the same formatter and decimals as the price, so rounding
    // cannot differ. A previous close of 10.00 proposes 10.50 and 9.50.
    EXPECT_EQ(proposedUp, std::string(FormatPriceText(previous * 1.05, decimals)));
    EXPECT_EQ(proposedDown, std::string(FormatPriceText(previous * 0.95, decimals)));

    CDlgHQAlarmList* list = CDlgHQAlarmList::Instance();
    ASSERT_NE(list, nullptr);
    // The frame's code reaches the list through this pointer, so it has to name the same window as
    // the dialog's own instance.
    EXPECT_EQ(GetAlarmListWindow(), list);
    EXPECT_FALSE(list->IsWindowVisible()) << "the list waits hidden for an alarm";
    ASSERT_NE(CHQAlarmSetSheet::Instance(), nullptr);
    EXPECT_FALSE(CHQAlarmSetSheet::Instance()->IsWindowVisible())
        << "the sheet made for the alarm stays hidden";
    // The unary plus passes a plain promoted value to the macro, not a reference to the record's
    // field.
    EXPECT_EQ(+StoredAlarm().active, 1);
    EXPECT_DOUBLE_EQ(+StoredAlarm().firstLimit, 0.01);

    // The program's clock, as the time server set it, stamps the alarm; not the machine's clock.
    SetServerClock(1700000000);
    // The headless backend may already have recorded sounds, so the count is taken now and
    // compared as a difference at the end.
    const size_t soundsBefore = Headless()->Sounds().size();
    // The server is stepped inside the condition, so the quotes keep moving until one trade passes
    // the 0.01 limit; a single step need not bring a trade of this instrument.
    ASSERT_TRUE(RunLoopUntil([&] {
        quotes.Step();
        return !AlarmMessages().empty();
    })) << "a pushed quote of the alarm's instrument fires it";
    RunUntilIdle();

    EXPECT_TRUE(list->IsWindowVisible());
    CListCtrl* rows = static_cast<CListCtrl*>(list->GetDlgItem(CDlgHQAlarmList::kAlarmList));
    ASSERT_EQ(rows->GetItemCount(), 1);
    EXPECT_EQ(std::string(rows->GetItemText(0, 0)), "600000");
    EXPECT_EQ(std::string(rows->GetItemText(0, 5)), "冲破上破价预警");
    // 1700000000 is 22:13:20 UTC on 14 November 2023; eight hours later, in China's time, it is
    // 06:13:20 on the 15th.
    EXPECT_EQ(std::string(rows->GetItemText(0, 2)), "11-15 06:13:20");
    LVITEM item{};
    // GetItem fills in just what the mask names, and of the state just the bits in stateMask. Item
    // and sub-item stay 0, the row of the fired alarm.
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.stateMask = LVIS_SELECTED;
    rows->GetItem(&item);
    EXPECT_EQ(item.iImage, CDlgHQAlarmList::kNewRowImage);
    EXPECT_EQ(item.state & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(+StoredAlarm().active, 0) << "the alarm that fired is off in the file";
    // The sheet is hidden but its rows follow the alarm: column 6 holds the switch, here off.
    CListCtrl& sheetRows = CHQAlarmSetSheet::Instance()->StockPage().List();
    ASSERT_EQ(sheetRows.GetItemCount(), 1);
    EXPECT_EQ(std::string(sheetRows.GetItemText(0, 6)), "关闭");

    // Later quotes no longer evaluate the alarm, and the sound played once.
    for (int i = 0; i < 20; ++i) {
        // The limit of 0.01 still lies below any trade, so an alarm left on would fire again
        // within these steps. One message and one more sound show that it is off.
        quotes.Step();
        RunUntilIdle();
    }
    EXPECT_EQ(AlarmMessages().size(), 1u);
    const auto sounds = Headless()->Sounds();
    ASSERT_EQ(sounds.size(), soundsBefore + 1);
    EXPECT_NE(sounds.back().path.find("AlarmSound.wav"), std::string::npos);
}

// A price alarm the user cancels is not kept, and the page draws its alert lines again either way.
TEST_F(PriceAlarmDemoTest, ACancelledPriceAlarmIsNotKeptAndThePageDrawsAgain) {
    answers.Act(
        platform::ModalKind::Dialog, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); },
        IDCANCEL, CDlgHQAlarmParam::kTemplateId);
    // Clears the pending paint first, so that an update region found after the command can only
    // come from the command's own redraw.
    page->ValidateRect(nullptr);
    frame->SendMessage(WM_COMMAND, kPriceAlarmCommand, 0);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_TRUE(::GetUpdateRect(page->m_hWnd, nullptr, FALSE));
    // The sheet is made although the dialog was cancelled, so its empty list can be checked.
    ASSERT_NE(CHQAlarmSetSheet::Instance(), nullptr);
    EXPECT_EQ(CHQAlarmSetSheet::Instance()->StockPage().List().GetItemCount(), 0);
}

// The settings sheet the user opens: one ±5 % row per instrument added, twice for one added twice,
// an edit that turns a fired alarm on again, and the start switch written at once.
TEST_F(PriceAlarmDemoTest, TheSettingsSheetListsEditsAndKeepsTheAlarms) {
    frame->SendMessage(WM_COMMAND, kAlarmSettingsCommand, 0);
    CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsWindowVisible());
    ASSERT_NE(CDlgHQAlarmList::Instance(), nullptr);
    EXPECT_FALSE(CDlgHQAlarmList::Instance()->IsWindowVisible());
    // This local hides the fixture's member of the same name: below, page is the sheet's stock
    // page and not the chart page.
    CHQAlarmSetPageStock& page = sheet->StockPage();
    CListCtrl& rows = page.List();
    EXPECT_FALSE(page.GetDlgItem(CHQAlarmSetPageStock::kDeleteButton)->IsWindowEnabled());

    const StockUserInfo* stock = GetStockUserInfo(&kPufa, FALSE);
    // Adding the same instrument again also returns 1 and gives a row of its own; duplicates are
    // not merged.
    ASSERT_EQ(page.AddAlarmStock(stock), 1);
    ASSERT_EQ(page.AddAlarmStock(stock), 1);
    ASSERT_EQ(rows.GetItemCount(), 2);
    const double previous = GetPrevClosePrice(&kPufa, true);
    const int decimals = GetCodeDecimals(&kPufa);
    EXPECT_EQ(std::string(rows.GetItemText(0, 2)), std::string(FormatPriceText(previous * 1.05, decimals)));
    EXPECT_EQ(std::string(rows.GetItemText(0, 3)), std::string(FormatPriceText(previous * 0.95, decimals)));
    EXPECT_EQ(std::string(rows.GetItemText(0, 4)), "");
    EXPECT_EQ(std::string(rows.GetItemText(1, 6)), "开启");
    EXPECT_TRUE(page.GetDlgItem(CHQAlarmSetPageStock::kDeleteButton)->IsWindowEnabled());
    std::string bytes;
    platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(PriceAlarmFilePath())), bytes);
    EXPECT_EQ(ReadAlarmFile(bytes).records.size(), 2u) << "every change is saved";

    // The first alarm fired; confirming its dialog turns it on again.
    AlarmStocks()[0]->active = 0;
    // The record was changed behind the list's back, so the rows have to be filled again before
    // column 6 shows the new state.
    page.FillAlarmStockList();
    EXPECT_EQ(std::string(rows.GetItemText(0, 6)), "关闭");
    // The edit needs a selected row to work on; this picks the alarm just turned off.
    rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    answers.Act(
        platform::ModalKind::Dialog, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDOK, 0); },
        IDCANCEL, CDlgHQAlarmParam::kTemplateId);
    page.SendMessage(WM_COMMAND, CHQAlarmSetPageStock::kEditButton, 0);
    EXPECT_EQ(std::string(rows.GetItemText(0, 6)), "开启");

    // A code chosen in the code entry becomes a third alarm.
    PageOpenParam typed{};
    typed.SetKey(&kPufa);
    // The parameter lives on this stack frame and travels as a raw pointer, which works because
    // SendMessage returns after the page has handled it. Posting it would leave the pointer
    // dangling.
    page.SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&typed));
    EXPECT_EQ(rows.GetItemCount(), 3);

    page.CheckDlgButton(CHQAlarmSetPageStock::kAutoStart, BST_CHECKED);
    // CheckDlgButton changes the mark without notifying the dialog, so the click is sent
    // separately; the high word 0 of wParam is BN_CLICKED.
    page.SendMessage(WM_COMMAND, CHQAlarmSetPageStock::kAutoStart, 0);
    char value[8] = {};
    ::GetPrivateProfileString("行情预警", "Alarm", "", value, sizeof value, AlarmAutoStartFile());
    EXPECT_STREQ(value, "1");
}

// The right side view asks the alarm list whether a code has a price alarm.
TEST_F(PriceAlarmDemoTest, TheRightSideViewFindsTheAlarmsOfACode) {
    EXPECT_FALSE(CViewRight::HasPriceAlert("600000"));
    auto alarm = std::make_unique<HqAlarmStockPriData>();
    alarm->code = kPufa;
    // The list owns its alarms through unique_ptr. Pushing one straight in bypasses the dialog, so
    // this test needs no quotes or windows.
    AlarmStocks().push_back(std::move(alarm));
    struct Case {
        const char* code;
        BOOL alarm;
    };
    // The whole code has to match: 60000 is a prefix of the alarm's code and is still refused. A
    // null code is answered with FALSE too.
    for (const Case& c : {Case{"600000", TRUE}, Case{"600004", FALSE}, Case{"60000", FALSE}, Case{"", FALSE},
                          Case{nullptr, FALSE}})
        EXPECT_EQ(c.alarm, CViewRight::HasPriceAlert(c.code)) << (c.code != nullptr ? c.code : "null");
    // The way from the view to the alarm list goes with the runners; after that the view answers
    // FALSE even for the code it found before.
    runners.Clear();
    EXPECT_FALSE(CViewRight::HasPriceAlert("600000")) << "without the alarm list";
}

// 29903 twice: the same list and sheet, shown again.
TEST_F(PriceAlarmDemoTest, TheNewAlarmSystemReusesItsWindows) {
    frame->SendMessage(WM_COMMAND, kNewAlarmSystemCommand, 0);
    CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance();
    CDlgHQAlarmList* list = CDlgHQAlarmList::Instance();
    ASSERT_TRUE(sheet != nullptr && list != nullptr);
    // Hidden, not destroyed: the second command has to find the existing sheet and show it again.
    sheet->ShowWindow(SW_HIDE);
    frame->SendMessage(WM_COMMAND, kNewAlarmSystemCommand, 0);
    EXPECT_EQ(CHQAlarmSetSheet::Instance(), sheet);
    EXPECT_EQ(CDlgHQAlarmList::Instance(), list);
    EXPECT_TRUE(sheet->IsWindowVisible());
    // The frame's override joins the sub-code and the sender's text with a space; two uses give
    // two equal entries.
    EXPECT_EQ(frame->reports, (std::vector<std::string>{"121 300&300", "121 300&300"}))
        << "each use is reported";
}

// What a menu asks of the frame for "预警开关" as it opens: the radio mark of the alarms' state.
class RadioMark : public CCmdUI {
public:
    explicit RadioMark(UINT id) { m_nID = id; }
    void SetRadio(BOOL on) override { radio = on ? 1 : 0; }
    // Stays -1 until a handler calls SetRadio, which tells a command nobody updated from one
    // marked off, 0.
    int radio = -1;
};

TEST_F(PriceAlarmDemoTest, TheAlarmSwitchIsMarkedOnceTheAlarmListRuns) {
    RadioMark before(kAlarmSwitchCommand);
    // Asks the frame's update handler directly, with no menu open. A result of 0 rather than -1
    // shows that the handler ran and found the alarms off.
    frame->OnCmdMsg(kAlarmSwitchCommand, CN_UPDATE_COMMAND_UI, &before, nullptr);
    EXPECT_EQ(before.radio, 0) << "no alarm list yet";
    frame->SendMessage(WM_COMMAND, kAlarmListCommand, 0);
    ASSERT_NE(CDlgHQAlarmList::Instance(), nullptr);
    // A fresh object starts at -1 again, so the 1 below cannot be left over from the first query.
    RadioMark after(kAlarmSwitchCommand);
    frame->OnCmdMsg(kAlarmSwitchCommand, CN_UPDATE_COMMAND_UI, &after, nullptr);
    EXPECT_EQ(after.radio, 1);
}

} // namespace
