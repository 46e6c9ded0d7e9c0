/*
 * Drives the alarm manager through its real window with a recording host: alarms are written to
 * disk, the window is opened, buttons are pressed or notices sent, and then rows, captions and
 * host calls are checked. StoreTwoAlarms has to come before Open, because the tests expect the
 * opened window to list what the file holds. Tests that check the order or number of host calls
 * clear the record just before the action.
 */
#include "formix/alarm/dlg_alarm_man.h"

#include "common/formula/alarm_records.h"
#include "formix/alarm/alarm_test_support.h"
#include "common/config/archive_file.h"
#include "platform/base/archive.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"

namespace {

using alarm_testing::AlarmHostTest;
using alarm_testing::Press;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RowTexts;
using platform::testing::RunUntilIdle;

// Asks for the image alone through the mask, so the other fields of the item stay zero and no text
// buffer is needed.
int RowImage(CListCtrl& list, int row) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list.GetItem(&item);
    return item.iImage;
}

class AlarmManagerTest : public AlarmHostTest {
protected:
    // The base fixture comes first, since it provides the host and the stock table. The two stocks
    // become stocks[0] and stocks[1], which the tests use by index.
    void SetUp() override {
        AlarmHostTest::SetUp();
        AddKnownStock(0x1101, "600000", "浦发银行");
        AddKnownStock(0x1201, "000001", "平安银行");
    }
    // The manager goes before the base fixture takes its host down, because closing the window
    // still sends messages to that host.
    void TearDown() override {
        manager.reset();
        AlarmHostTest::TearDown();
    }
    // Two alarms on disk: an enabled one without a condition watching two instruments, and a
    // disabled block alarm with a combined condition.
    void StoreTwoAlarms() {
        // The first alarm keeps its flags as constructed, which include being enabled. The second
        // has its flags assigned outright, so just the block and sound bits are set and it counts
        // as disabled.
        AlarmList alarms;
        auto plain = std::make_unique<CAdvancedAlarmData>();
        plain->name = "突破";
        plain->instruments = {stocks[0].get(), stocks[1].get()};
        auto block = std::make_unique<CAdvancedAlarmData>();
        block->name = "板块";
        block->blockName = "自选股";
        block->flags = kAlarmBlock | kAlarmSound;
        // Starts at 4 rather than 0 so that both the display and the later count to 5 can be told
        // from a default.
        block->hitCount = 4;
        block->conditionType = kAlarmCombinedCondition;
        // The alarm is given a raw pointer that nothing here deletes, so ownership passes with the
        // call.
        block->SetUnionCondition(new UnionSelCondition);
        alarms.push_back(std::move(plain));
        alarms.push_back(std::move(block));
        ASSERT_TRUE(SaveArchiveFile(AlarmConditionFilePath(),
                                    [&](CArchive& ar) { WriteAlarmConditions(ar, alarms, 5); }));
    }
    // The window is checked while still hidden, then shown, and the message queue is drained so
    // that the tests look at a settled state.
    void Open() {
        manager = std::make_unique<CDlgAlarmMan>(host->Handle(), nullptr);
        EXPECT_FALSE(manager->IsWindowVisible()) << "made hidden";
        manager->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    HWND Window() const { return manager->GetSafeHwnd(); }
    // Finds a call by code and argument at any position. It proves that something was sent, not
    // when; tests that care about order index the calls directly.
    bool Sent(WPARAM code, LPARAM argument) const {
        for (const auto& call : host->host.calls)
            if (call.code == code && call.argument == argument)
                return true;
        return false;
    }
    // Sends rather than posts, so the notice has been handled on return and a record on the
    // caller's stack stays valid for as long as it is read.
    LRESULT Notify(WPARAM code, void* argument) {
        return ::SendMessage(Window(), messages::CompileDataMessage(), code,
                             reinterpret_cast<LPARAM>(argument));
    }

    std::unique_ptr<CDlgAlarmMan> manager;
};

// Takes the list through stopped, running and stopped again. Starting changes the state text of
// the enabled alarm alone and disables the settings button.
TEST_F(AlarmManagerTest, TheConditionListShowsEachAlarmAndFollowsTheStartButton) {
    StoreTwoAlarms();
    Open();
    EXPECT_TRUE(Sent(compile_code::RegisterAlarmWindow, reinterpret_cast<LPARAM>(manager.get())));
    CListCtrl& list = manager->Conditions();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(RowTexts(list, 0, 5),
              (std::vector<std::string>{"突破", "不可知的类型", "2支股票", "0", "预警停止"}));
    // A block alarm shows its block name where the other shows the number of instruments, and the
    // stored hit count of 4 appears as text.
    EXPECT_EQ(RowTexts(list, 1, 5),
              (std::vector<std::string>{"板块", "组合条件", "自选股", "4", "预警停止"}));
    // Image 0 marks the enabled alarm and image 1 the disabled one.
    EXPECT_EQ(RowImage(list, 0), 0);
    EXPECT_EQ(RowImage(list, 1), 1);

    Press(Window(), CDlgAlarmMan::kStartButton);
    EXPECT_EQ(platform::testing::DialogItemText(Window(), CDlgAlarmMan::kStartButton), "关闭预警");
    EXPECT_EQ(list.GetItemText(0, 4), CString("预警中..."));
    EXPECT_EQ(list.GetItemText(1, 4), CString("预警停止"));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Window(), CDlgAlarmMan::kSettingsButton)));
    EXPECT_TRUE(Sent(compile_code::StartAlarms, reinterpret_cast<LPARAM>(&manager->Center().CalcSet())));

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CDlgAlarmMan::kMenu));
    CMenu* popup = menu.GetSubMenu(0);
    // The same popup is switched to running and then back, so the second pass also proves that
    // graying is undone.
    for (BOOL running : {TRUE, FALSE}) {
        CDlgAlarmMan::EnableMenuFor(*popup, running);
        for (UINT id : {CDlgAlarmMan::kStartCommand, CDlgAlarmMan::kNewCommand, CDlgAlarmMan::kDeleteCommand,
                        CDlgAlarmMan::kChangeCommand})
            EXPECT_EQ((popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0, running == TRUE) << id;
        EXPECT_EQ((popup->GetMenuState(CDlgAlarmMan::kStopCommand, MF_BYCOMMAND) & MF_GRAYED) != 0, !running);
    }

    // Clearing here makes the count of two exact for the stop: first the stop itself with argument
    // 0, then the order to silence the sound.
    host->host.calls.clear();
    Press(Window(), CDlgAlarmMan::kStartButton);
    ASSERT_EQ(host->host.calls.size(), 2u);
    EXPECT_EQ(host->host.calls[0].code, kAlarmHostStop);
    EXPECT_EQ(host->host.calls[0].argument, 0);
    EXPECT_EQ(host->host.calls[1].code, compile_code::StopAlarmSound);
    EXPECT_EQ(list.GetItemText(0, 4), CString("预警停止"));
}

TEST_F(AlarmManagerTest, TheTitleCountsThePassesOfTheRunningCalculation) {
    // The fake clock is in place before the window is made, so the title can be brought up to date
    // by moving time instead of waiting.
    platform::testing::FakeClock clock;
    StoreTwoAlarms();
    Open();
    Press(Window(), CDlgAlarmMan::kStartButton);
    // The count is planted directly on the first item of the running set, so the 7 in the title
    // does not depend on a calculation having taken place.
    manager->Center().CalcSet()[0]->passCount = 7;
    platform::testing::AdvanceClock(clock, 600);
    char title[64] = "";
    ::GetWindowText(Window(), title, sizeof title);
    EXPECT_STREQ(title, "预警管理 - 共进行7次计算");
}

TEST_F(AlarmManagerTest, SettingsWithoutASelectedAlarmAskForOne) {
    StoreTwoAlarms();
    Open();
    // Item -1 addresses every row of a list control, so this clears any selection that opening the
    // window made.
    manager->Conditions().SetItemState(-1, 0, LVIS_SELECTED);
    ModalAnswers modal;
    // The answer has to be queued before the button is pressed, because the message box opens
    // inside that press.
    modal.Return(ModalKind::MessageBox, IDOK);
    Press(Window(), CDlgAlarmMan::kSettingsButton);
    ASSERT_EQ(modal.Requests().size(), 1u);
    EXPECT_EQ(modal.Requests()[0].text, "请先选择一个预警条件!");
    EXPECT_EQ(modal.Requests()[0].caption, "提示...");
}

TEST_F(AlarmManagerTest, TogglingTheConditionListTwiceGivesTheFirstLayoutBack) {
    Open();
    // Screen rectangles are taken before the first toggle, as the reference for both the grown and
    // the restored layout.
    CRect conditions;
    CRect hits;
    manager->Conditions().GetWindowRect(&conditions);
    manager->HitRows().GetWindowRect(&hits);

    Press(Window(), CDlgAlarmMan::kToggleButton);
    EXPECT_EQ(platform::testing::DialogItemText(Window(), CDlgAlarmMan::kToggleButton), "显示条件");
    EXPECT_FALSE(manager->Conditions().IsWindowVisible() && manager->IsWindowVisible());
    // Reads the button's own style bit. IsWindowVisible would also depend on the parent windows
    // and so could not tell who hid it.
    EXPECT_FALSE(::GetWindowLong(::GetDlgItem(Window(), CDlgAlarmMan::kNewButton), GWL_STYLE) & WS_VISIBLE);
    CRect grown;
    manager->HitRows().GetWindowRect(&grown);
    EXPECT_EQ(grown.top, conditions.top);
    // The hit list gains the height of the condition list plus the gap of 8 between them: heights
    // of 100 and 150 would give 258.
    EXPECT_EQ(grown.Height(), hits.Height() + conditions.Height() + 8);

    Press(Window(), CDlgAlarmMan::kToggleButton);
    CRect back;
    manager->HitRows().GetWindowRect(&back);
    EXPECT_TRUE(back == hits) << back.top << " " << back.bottom;
    EXPECT_EQ(platform::testing::DialogItemText(Window(), CDlgAlarmMan::kToggleButton), "隐藏条件");
    EXPECT_TRUE(::GetWindowLong(::GetDlgItem(Window(), CDlgAlarmMan::kNewButton), GWL_STYLE) & WS_VISIBLE);
}

// Follows one hit from its notice to a row, then through hiding and showing again. The row image
// goes from 3, new, to 2, seen.
TEST_F(AlarmManagerTest, HitsArriveAsNewRowsAndHidingMarksThemSeen) {
    StoreTwoAlarms();
    Open();
    AlarmDisplayData hit;
    hit.alarmIndex = 0;
    hit.code = stocks[0]->code;
    // Month 3, day 1, 9 hours and 5 minutes must come out as "03-01 09:05" in the third column.
    hit.time = AlarmHitTime(3, 1, 9, 5);
    EXPECT_EQ(Notify(kAlarmNoticeHit, &hit), static_cast<LRESULT>(kAlarmDefaultFlags));
    CListCtrl& rows = manager->HitRows();
    ASSERT_EQ(rows.GetItemCount(), 1);
    EXPECT_EQ(RowTexts(rows, 0, 4), (std::vector<std::string>{"600000", "突破", "03-01 09:05", ""}));
    EXPECT_EQ(RowImage(rows, 0), 3);
    // The hit also raises the count shown for its alarm, from 0 to 1.
    EXPECT_EQ(manager->Conditions().GetItemText(0, 3), CString("1"));

    host->host.calls.clear();
    Press(Window(), IDCANCEL);
    EXPECT_FALSE(manager->IsWindowVisible());
    EXPECT_TRUE(Sent(kAlarmHostStop, kAlarmHostHidden));
    // The mark is cleared in the center's data at the moment of hiding; the row shows the seen
    // image once the window is back.
    EXPECT_EQ(manager->Center().Hits()[0]->hitFlags & kAlarmHitNew, 0);
    EXPECT_EQ(Notify(kAlarmNoticeShow, nullptr), 1);
    EXPECT_TRUE(manager->IsWindowVisible());
    EXPECT_EQ(RowImage(rows, 0), 2);
}

TEST_F(AlarmManagerTest, ClosingTheLibraryStopsRunningAlarmsFirstAndKeepsBothFiles) {
    StoreTwoAlarms();
    Open();
    Press(Window(), CDlgAlarmMan::kStartButton);
    AlarmDisplayData hit;
    // Reported for the second alarm, whose stored count of 4 must therefore be written back as 5.
    hit.alarmIndex = 1;
    Notify(kAlarmNoticeHit, &hit);
    host->host.calls.clear();
    // Destroying the manager is the close under test. The stop must be the first call the host
    // sees, before anything else is torn down.
    manager.reset();
    ASSERT_FALSE(host->host.calls.empty());
    EXPECT_EQ(host->host.calls[0].code, kAlarmHostStop);
    EXPECT_EQ(host->host.calls[0].argument, 0);

    // Reading both files anew proves what reached the disk rather than what the center still held
    // in memory.
    AlarmList alarms;
    LONG period = 0;
    ASSERT_TRUE(LoadArchiveFile(AlarmConditionFilePath(),
                                [&](CArchive& ar) { ReadAlarmConditions(ar, alarms, period, nullptr); }));
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(alarms[1]->hitCount, 5);
    AlarmHitList hits;
    WORD options = 0;
    ASSERT_TRUE(
        LoadArchiveFile(AlarmInfoFilePath(), [&](CArchive& ar) { ReadAlarmHits(ar, options, hits); }));
    EXPECT_EQ(hits.size(), 1u);
}

} // namespace
