/*
 * Drives an AlarmCenter between a host window that records its messages and a view that records
 * its calls. Tests change alarms or send notices, then compare the answer, the flags and the exact
 * messages the host received. In those lists 25 hands over the set, 26 stops, pauses or reports
 * hiding depending on its argument, and 29 stops the sound. TakeSent empties the record, so each
 * comparison covers only what happened since the previous one.
 */
#include "formix/alarm/alarm_center.h"

#include "common/formula/alarm_records.h"
#include "common/formula/condition_texts.h"
#include "formix/alarm/alarm_test_support.h"
#include "common/config/archive_file.h"
#include "platform/base/archive.h"
#include "platform/base/native_path.h"

#include <filesystem>

namespace {

using alarm_testing::AlarmHostTest;
using Sent = std::vector<std::pair<WPARAM, LPARAM>>;

// Counts calls or keeps the last argument and does nothing else, so a test sees exactly what the
// center asked of its window.
struct RecordingView : AlarmCenterView {
    void RefillConditionList() override { ++refills; }
    void AppendHitRows() override { ++appends; }
    void SetStartCaption(LPCSTR text) override { caption = text; }
    void EnableSettings(BOOL enable) override { settingsEnabled = enable; }
    void ShowManager() override { ++shows; }
    void NewAlarm(StockUserInfo* first) override { newAlarmWith = first; }
    void OpenAnalysis(LPCSTR name) override { analysed = name; }

    int refills = 0;
    int appends = 0;
    int shows = 0;
    CString caption;
    BOOL settingsEnabled = TRUE;
    StockUserInfo* newAlarmWith = nullptr;
    CString analysed;
};

class AlarmCenterTest : public AlarmHostTest {
protected:
    void SetUp() override {
        AlarmHostTest::SetUp();
        // The first stock is the one AddAlarm watches; the second is there to be added or passed
        // along by a notice.
        AddKnownStock(0x1101, "600000", "浦发银行");
        AddKnownStock(0x1201, "000001", "平安银行");
        center = std::make_unique<AlarmCenter>(host->Handle(), &token, &view);
    }
    void TearDown() override {
        // The center's destructor may still send to the host and writes both files, so it goes
        // before the base class tears down.
        center.reset();
        AlarmHostTest::TearDown();
    }
    // An alarm added through the change bracket, as the definition dialog's OK does.
    CAdvancedAlarmData& AddAlarm(const char* name, WORD flags, UnionSelCondition* combined = nullptr) {
        // Going through ChangeDefinitions also rebuilds the set and saves. A combined condition
        // passes into the alarm's ownership.
        center->ChangeDefinitions([&] {
            auto alarm = std::make_unique<CAdvancedAlarmData>();
            alarm->name = name;
            alarm->flags = flags;
            alarm->instruments = {stocks[0].get()};
            if (combined) {
                alarm->conditionType = kAlarmCombinedCondition;
                alarm->SetUnionCondition(combined);
            }
            center->Alarms().push_back(std::move(alarm));
        });
        // The list holds pointers, so this reference stays usable when later alarms make the list
        // grow.
        return *center->Alarms().back();
    }
    // The address of the set vector, not of its contents; it stays the same when records are
    // rebuilt.
    LPARAM SetArgument() const { return reinterpret_cast<LPARAM>(&center->CalcSet()); }
    LPARAM Token() const { return reinterpret_cast<LPARAM>(&token); }
    Sent TakeSent() {
        Sent sent = host->host.Sent();
        host->host.calls.clear();
        return sent;
    }

    // Only its address matters, as the value the center sends when it pauses.
    int token = 0;
    RecordingView view;
    std::unique_ptr<AlarmCenter> center;
};

// With no alarms there is no set to hand over, yet the center counts as running. Stopping sends
// both messages regardless.
TEST_F(AlarmCenterTest, StartingWithoutAlarmsSendsNothingYetRunsAndTurnsTheButton) {
    center->StartAlarms();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(center->IsRunning());
    EXPECT_STREQ(view.caption, "关闭预警");
    EXPECT_FALSE(view.settingsEnabled);
    EXPECT_TRUE(center->PassCaption().IsEmpty());

    center->StopAlarms();
    EXPECT_EQ(TakeSent(), (Sent{{26, 0}, {29, 0}}));
    EXPECT_FALSE(center->IsRunning());
    EXPECT_STREQ(view.caption, "启动预警");
    EXPECT_TRUE(view.settingsEnabled);
}

TEST_F(AlarmCenterTest, StartingHandsTheSetOverWithOnlyEnabledAlarmsActive) {
    CAdvancedAlarmData& on = AddAlarm("on", kAlarmDefaultFlags);
    // The flags come in as 0x804E, with the running bit still on; marking clears it because the
    // alarm is not enabled.
    CAdvancedAlarmData& off = AddAlarm("off", kAlarmDefaultFlags & ~kAlarmEnabled);
    EXPECT_TRUE(TakeSent().empty()) << "changes while stopped are not announced";

    center->StartAlarms();
    EXPECT_EQ(TakeSent(), (Sent{{25, SetArgument()}}));
    const auto& set = center->CalcSet();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0]->active, 1);
    EXPECT_EQ(set[1]->active, 0);
    EXPECT_TRUE(on.flags & kAlarmRunning);
    EXPECT_FALSE(off.flags & kAlarmRunning);
    EXPECT_EQ(set[0]->instruments, std::vector<StockUserInfo*>{stocks[0].get()});
    // 5 is the center's period when none has been set or loaded.
    EXPECT_EQ(set[0]->period, 5);
    EXPECT_EQ(set[0]->request->options, PickByAlarm);
    EXPECT_EQ(set[0]->request->startDate, 0);
    EXPECT_GT(set[0]->request->endDate, 20000101);

    // Written by hand in place of a calculation, since the caption reads the first record's
    // counter.
    set[0]->passCount = 12;
    EXPECT_STREQ(center->PassCaption(), "预警管理 - 共进行12次计算");

    center->StopAlarms();
    EXPECT_EQ(TakeSent(), (Sent{{26, 0}, {29, 0}}));
    // Of the two state bits only the enabled one is left: 0xC04E has become 0x404E.
    EXPECT_EQ(on.flags & (kAlarmEnabled | kAlarmRunning), kAlarmEnabled)
        << "stopping keeps the alarm enabled";
    EXPECT_EQ(set[0]->active, 0);
}

TEST_F(AlarmCenterTest, AHitIsCopiedNamedCountedAndAnsweredWithTheFlags) {
    // One group with one condition, which gives the numbers 1 and 1.1 in the text expected below.
    auto* combined = new UnionSelCondition;
    auto* group = new UnionSelConditionSub;
    group->name = "量价";
    auto* single = new SingleSelCondition;
    single->type = 1;
    single->formulaName = "MA";
    group->conditions.Add(single);
    combined->subs.Add(group);
    // Without the keep-monitoring bit the flags are 0xC046, so the first hit takes the running bit
    // away and the answer is 0x4046.
    CAdvancedAlarmData& once = AddAlarm("once", kAlarmDefaultFlags & ~kAlarmKeepMonitoring, combined);
    CAdvancedAlarmData& keep = AddAlarm("keep", kAlarmDefaultFlags);
    center->StartAlarms();
    TakeSent();

    AlarmDisplayData hit;
    hit.alarmIndex = 0;
    hit.code = stocks[0]->code;
    hit.link = center->CalcSet()[0];
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeHit, reinterpret_cast<LPARAM>(&hit)),
              static_cast<LRESULT>(kAlarmDefaultFlags & ~kAlarmKeepMonitoring & ~kAlarmRunning));
    ASSERT_EQ(center->Hits().size(), 1u);
    const AlarmDisplayData& kept = *center->Hits()[0];
    EXPECT_STREQ(kept.alarmName, "once");
    EXPECT_STREQ(hit.alarmName, "once");
    EXPECT_TRUE(kept.description.IsEmpty()) << "the kept copy leaves an empty description as it came";
    // The sender's record gets the generated text, unlike the kept copy checked just above.
    EXPECT_STREQ(hit.description, CString("1.量价\r\n1.1") + DescribeSelCondition(single) + "\r\n");
    EXPECT_EQ(kept.link, center->CalcSet()[0]);
    EXPECT_EQ(once.hitCount, 1);
    EXPECT_FALSE(once.flags & kAlarmRunning);
    EXPECT_EQ(view.appends, 1);

    AlarmDisplayData second;
    second.alarmIndex = 1;
    // A description that arrives filled must come back unchanged, and this alarm keeps its running
    // bit.
    second.description = "given";
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeHit, reinterpret_cast<LPARAM>(&second)),
              static_cast<LRESULT>(kAlarmDefaultFlags));
    EXPECT_STREQ(second.description, "given");
    EXPECT_TRUE(keep.flags & kAlarmRunning);

    AlarmDisplayData unknown;
    // Two alarms exist, so 2 is the first index out of range. Such a hit, like a null one, is
    // refused and leaves the list at two entries.
    unknown.alarmIndex = 2;
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeHit, reinterpret_cast<LPARAM>(&unknown)), -1);
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeHit, 0), -1);
    EXPECT_EQ(center->Hits().size(), 2u);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(AlarmCenterTest, ChangesWhileRunningArePausedAndResumedAndKeptOnDisk) {
    AddAlarm("first", kAlarmDefaultFlags);
    center->StartAlarms();
    TakeSent();

    AddAlarm("second", kAlarmDefaultFlags);
    // The pause names the token and the resume hands over the set again, in that order.
    EXPECT_EQ(TakeSent(), (Sent{{26, Token()}, {25, SetArgument()}}));
    EXPECT_EQ(center->CalcSet().size(), 2u);
    // The definitions reach the file at once, not only when the manager is hidden.
    AlarmList onDisk;
    LONG period = 0;
    // An empty resolver is enough, since only the number of definitions is compared.
    ASSERT_TRUE(LoadArchiveFile(AlarmConditionFilePath(),
                                [&](CArchive& ar) { ReadAlarmConditions(ar, onDisk, period, nullptr); }));
    EXPECT_EQ(onDisk.size(), 2u);

    struct Case {
        int selected;
        StockUserInfo* stock;
        LRESULT answer;
        Sent sent;
    };
    // The rows run in order on one center: the first adds the stock and the second finds it
    // already there. The rest have no stock, no selection, or index 5 with two alarms, and must
    // send nothing.
    const Case cases[] = {
        {1, stocks[1].get(), 0, {{26, Token()}, {25, SetArgument()}}},
        {1, stocks[1].get(), 1, {}},
        {1, nullptr, -1, {}},
        {-1, stocks[1].get(), -1, {}},
        {5, stocks[1].get(), -1, {}},
    };
    for (const Case& c : cases) {
        center->Select(c.selected);
        EXPECT_EQ(center->OnCompileData(kAlarmNoticeAddStock, reinterpret_cast<LPARAM>(c.stock)), c.answer);
        EXPECT_EQ(TakeSent(), c.sent);
    }
    // The stock given by AddAlarm plus the one added once; the alarm and its record must agree
    // without a rebuild.
    EXPECT_EQ(center->Alarms()[1]->instruments.size(), 2u);
    EXPECT_EQ(center->CalcSet()[1]->instruments.size(), 2u);

    center->Hide();
    // Argument 1 reports hiding only, and the center still counts as running, which is why its
    // destruction sends a stop next.
    EXPECT_EQ(TakeSent(), (Sent{{26, 1}}));
    center.reset();
    EXPECT_EQ(TakeSent().front(), (std::pair<WPARAM, LPARAM>{26, 0}))
        << "the calculation stops before the set goes";
}

TEST_F(AlarmCenterTest, NoticesByNameEnableDisableAndCheckNames) {
    // Starts with neither state bit, so the bits seen later come from the notices alone.
    CAdvancedAlarmData& alarm = AddAlarm("Trend", kAlarmDefaultFlags & ~kAlarmEnabled & ~kAlarmRunning);
    struct Case {
        WPARAM code;
        const char* name;
        LRESULT answer;
        WORD stateBits;
    };
    // Each row checks the state left by those before it: enabling an unknown name keeps both bits
    // on, and disabling with a null name changes nothing. Names match whatever their case.
    const Case cases[] = {
        {kAlarmNoticeNameExists, "trend", 1, 0},
        {kAlarmNoticeNameExists, "other", 0, 0},
        {kAlarmNoticeNameExists, "", -1, 0},
        {kAlarmNoticeEnableByName, "TREND", 1, kAlarmEnabled | kAlarmRunning},
        {kAlarmNoticeEnableByName, "other", 0, kAlarmEnabled | kAlarmRunning},
        {kAlarmNoticeDisableByName, "trend", 1, 0},
        {kAlarmNoticeDisableByName, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        EXPECT_EQ(center->OnCompileData(c.code, reinterpret_cast<LPARAM>(c.name)), c.answer);
        EXPECT_EQ(alarm.flags & (kAlarmEnabled | kAlarmRunning), c.stateBits);
    }
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeNewAlarm, 0), -1);
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeNewAlarm, reinterpret_cast<LPARAM>(stocks[1].get())), 1);
    EXPECT_EQ(view.newAlarmWith, stocks[1].get());
    // A non-zero argument is answered with 1 as well, but the view is not called.
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeShow, 3), 1);
    EXPECT_EQ(view.shows, 0);
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeShow, 0), 1);
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeAnalyse, 0), 0);
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeAnalyse, reinterpret_cast<LPARAM>("Trend")), 1);
    EXPECT_STREQ(view.analysed, "Trend");
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeSelect, 0), 1);
    // The table left the alarm disabled, so this notice has to enable it as well as start it.
    EXPECT_EQ(center->OnCompileData(kAlarmNoticeStartSelected, 0), 1);
    EXPECT_TRUE(center->IsRunning());
    EXPECT_EQ(alarm.flags & (kAlarmEnabled | kAlarmRunning), kAlarmEnabled | kAlarmRunning);
    // The single message of the whole test: everything earlier ran while stopped, when pausing and
    // resuming send nothing.
    EXPECT_EQ(TakeSent(), (Sent{{25, SetArgument()}}));
    // A code without a case of its own is answered with 1.
    EXPECT_EQ(center->OnCompileData(77, 0), 1);
}

TEST_F(AlarmCenterTest, TheFilesComeBackWhenTheManagerIsMadeAgain) {
    AddAlarm("kept", kAlarmDefaultFlags);
    // Set after the alarm was saved, so 60 reaches the file only through the save in the
    // destructor. The hit and its count get there the same way.
    center->SetSharedPeriod(60);
    AlarmDisplayData hit;
    hit.alarmIndex = 0;
    hit.code = stocks[0]->code;
    center->OnHit(&hit);
    center.reset();

    center = std::make_unique<AlarmCenter>(host->Handle(), &token, &view);
    // Construction alone reads nothing; the lists are filled here.
    center->LoadFiles();
    ASSERT_EQ(center->Alarms().size(), 1u);
    EXPECT_EQ(center->Alarms()[0]->hitCount, 1);
    EXPECT_EQ(center->SharedPeriod(), 60);
    ASSERT_EQ(center->CalcSet().size(), 1u);
    EXPECT_EQ(center->CalcSet()[0]->period, 60);
    // The file holds code and market, not pointers, so getting the same object back shows that the
    // host was asked for it.
    EXPECT_EQ(center->CalcSet()[0]->instruments, std::vector<StockUserInfo*>{stocks[0].get()});
    ASSERT_EQ(center->Hits().size(), 1u);
    // Saving the hits cleared the new mark, so a hit read back no longer counts as new.
    EXPECT_EQ(center->Hits()[0]->hitFlags, 0);
}

} // namespace
