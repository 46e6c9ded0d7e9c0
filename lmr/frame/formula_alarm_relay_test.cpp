// The formula alarms at the page frame: the hits the alarm manager keeps sound (once until it is
// stopped), prompt their report and reach the worker's answer; the alarm set goes to the worker and
// is left alone while the library changes it.
#include "lmr/frame/formula_alarm_relay.h"

#include "lmr/frame/formula_calc_test_support.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/user_path.h"
#include "common/formula/alarm_records.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/sound_api.h"
#include "platform/base/native_path.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The alarm manager's stand-in: it answers each hit with the flags it is given and keeps the
// notices it gets.
LRESULT g_judgeAnswer = 0;
std::vector<WPARAM> g_judgeNotices;
LRESULT CALLBACK JudgeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    g_judgeNotices.push_back(wParam);
    // Only a hit gets the prepared flags; every other notice is answered with 0.
    return wParam == 0 ? g_judgeAnswer : 0;
}

// The frame under test is real, while the calculator, the manager and the pop-up prompt are
// replaced by recorders the tests can read.
class FormulaAlarmRelayTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // What reached the main window's pop-up prompt.
        services.Fill(OpenPromptSink, [this](const CString& text, int) { prompts.emplace_back(text); });
        services.Fill(FormulaCalculator, calculator);
        g_judgeAnswer = 0;
        g_judgeNotices.clear();
        // The window exists from the start but is not registered, so a test begins without a
        // manager until it calls RegisterJudge.
        judge = platform::testing::CreateHiddenLoggingWindow("AlarmJudge", JudgeProc);
        WriteTestFileAt(GetUserPath(kUserPathSettings, 0) + "AlarmSound.wav", "RIFF");
        hit.code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}};
        hit.alarmName = "放量突破";
        hit.time = AlarmHitTime(3, 14, 15, 30);
    }
    void TearDown() override {
        // Whether the sound loops is a global of the relay. Left set, it would keep the next
        // test's first sound from starting, so it is cleared while the frame can still answer.
        Ask(compile_code::StopAlarmSound, 0);
        ::DestroyWindow(judge);
        PageFrameTest::TearDown();
    }
    LRESULT Hit() { return Ask(compile_code::AlarmFired, reinterpret_cast<LPARAM>(&hit)); }
    void RegisterJudge() {
        CWnd window;
        window.Attach(judge);
        Ask(compile_code::RegisterAlarmWindow, reinterpret_cast<LPARAM>(&window));
        // Detaching keeps the temporary object's destructor from destroying the window. The relay
        // holds the handle alone, so the registration outlives the object.
        window.Detach();
    }
    // The sounds asked for since the test began.
    std::vector<platform::HeadlessBackend::SoundRequest> Sounds() const {
        auto all = platform::testing::Headless()->Sounds();
        // The backend's list also holds the sounds of earlier tests, so those counted at
        // construction are skipped.
        return {all.begin() + static_cast<std::ptrdiff_t>(soundsBefore), all.end()};
    }

    frame_testing::RecordingCalculator calculator;
    HWND judge = nullptr;
    AlarmDisplayData hit;
    std::vector<std::string> prompts;
    size_t soundsBefore = platform::testing::Headless()->Sounds().size();
    // Declared last and therefore destroyed first, while the calculator and the prompts that its
    // services refer to still exist.
    ServiceSet services;
};

TEST(FormulaAlarmReportTest, TheReportNamesTheCodeTheAlarmItsMinuteAndItsDescription) {
    // The second code is padded with zeros to six characters and must appear as "2A01"; the empty
    // description must appear as "无".
    const struct {
        const char* code;
        const char* description;
        const char* expected;
    } cases[] = {
        {"600000", "",
         "股票600000预警提示信息开始\r\n\r\n预警条件:放量\r\n预警时间:03-14 15:30\r\n预警描述:无\r\n\r\n"
         "股票600000预警提示信息终止\r\n\r\n"},
        {"2A01\0\0", "收盘价站上均线",
         "股票2A01预警提示信息开始\r\n\r\n预警条件:放量\r\n预警时间:03-14 "
         "15:30\r\n预警描述:收盘价站上均线\r\n\r\n"
         "股票2A01预警提示信息终止\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(FormulaAlarmReport(c.code, "放量", AlarmHitTime(3, 14, 15, 30), c.description)),
                  c.expected);
}

TEST_F(FormulaAlarmRelayTest, AHitTheManagerKeepsSoundsOnceAndIsPromptedWhileItsAlarmGoesOn) {
    EXPECT_EQ(Ask(compile_code::AlarmFired, 0), -1) << "no hit";
    EXPECT_EQ(Hit(), 0) << "no manager: no flags";
    EXPECT_TRUE(Sounds().empty());
    RegisterJudge();
    // Registering nothing must leave the judge in place; the hit below still gets its answer.
    Ask(compile_code::RegisterAlarmWindow, 0);
    // 12 is 8 + 4, keep watching and report, without the sound flag 2. Only the 8 comes back to
    // the worker.
    g_judgeAnswer = 12;
    EXPECT_EQ(Hit(), 8);
    ASSERT_EQ(prompts.size(), 1u);
    CString report = FormulaAlarmReport("600000", "放量突破", hit.time, "");
    // The prompt arrives without the line breaks at the end of the report, so the expected text is
    // trimmed as well.
    EXPECT_EQ(prompts[0], std::string(report.Trim()));
    EXPECT_TRUE(Sounds().empty()) << "no sound flag";

    // With the sound flag alone there is no report, so the number of prompts stays at one to the
    // end of the test.
    g_judgeAnswer = 2;
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(Hit(), 0);
    ASSERT_EQ(Sounds().size(), 1u) << "a looping sound starts once";
    EXPECT_NE(Sounds()[0].path.find("AlarmSound.wav"), std::string::npos);
    EXPECT_EQ(Sounds()[0].flags, static_cast<DWORD>(SND_ASYNC | SND_LOOP));
    Ask(compile_code::StopAlarmSound, 0);
    Ask(compile_code::StopAlarmSound, 0);
    // A stop is recorded as a sound request with an empty path. The second stop finds nothing
    // looping and makes no request.
    ASSERT_EQ(Sounds().size(), 2u) << "stopped once";
    EXPECT_TRUE(Sounds()[1].path.empty());
    Hit();
    EXPECT_EQ(Sounds().size(), 3u) << "and started again";

    // An alarm the manager does not know is refused: no flags.
    g_judgeAnswer = -1;
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(prompts.size(), 1u);
    // Five hits reached the judge: one answered with 12, three with 2 and one with -1. The empty
    // request and the hit before the registration never got there.
    EXPECT_EQ(g_judgeNotices, std::vector<WPARAM>(5, 0));
}

// While the notice window is open each report is added to those it shows; once it was closed the next
// report starts afresh.
TEST_F(FormulaAlarmRelayTest, ReportsGatherInTheOpenNoticeWindow) {
    bool shown = false;
    // The query reads the local flag by reference, so the test opens and closes the notice window
    // just by changing it.
    ServiceHandle openPromptShownQuery =
        OpenPromptShownQuery.Fill([&](int mode) { return mode == 0 && shown; });
    RegisterJudge();
    g_judgeAnswer = 4;
    const CString first = FormulaAlarmReport("600000", "放量突破", hit.time, "");
    // The window is not shown yet, so this report replaces any kept text and stands alone.
    Hit();
    shown = true;
    hit.alarmName = "缩量";
    const CString second = FormulaAlarmReport("600000", "缩量", hit.time, "");
    Hit();
    shown = false;
    // The kept text still holds two reports here, but with the window closed the new one replaces
    // them.
    Hit();
    openPromptShownQuery.Reset();
    ASSERT_EQ(prompts.size(), 3u);
    // Only the outer line breaks are trimmed; those between the first report and the separator
    // stay in the text.
    CString gathered = first + "\r\n----------------------------\r\n\r\n" + second;
    EXPECT_EQ(prompts[1], std::string(gathered.Trim()));
    CString alone = second;
    EXPECT_EQ(prompts[2], std::string(alone.Trim())) << "the window was closed";
}

TEST_F(FormulaAlarmRelayTest, TheAlarmSetGoesToTheWorkerWhichLeavesItAloneWhileTheLibraryChangesIt) {
    std::vector<AlarmCalcData*> set;
    // A request without a set never reaches the calculator, so the first set it records is that of
    // the next request.
    EXPECT_EQ(Ask(compile_code::StartAlarms, 0), 0);
    EXPECT_EQ(Ask(compile_code::StartAlarms, reinterpret_cast<LPARAM>(&set)), 1);
    ASSERT_EQ(calculator.alarmSets.size(), 1u);
    EXPECT_EQ(calculator.alarmSets[0], &set);
    EXPECT_EQ(calculator.reportTo, frame->m_hWnd) << "hits come to the frame";
    // The service now declines, and the frame passes that on as 0.
    calculator.answer = 0;
    EXPECT_EQ(Ask(compile_code::StartAlarms, reinterpret_cast<LPARAM>(&set)), 0);

    // Only the argument 1, a manager that was merely hidden, leaves the worker running; 0 and any
    // other value stop it once.
    const struct {
        LPARAM argument;
        int stops;
    } pauses[] = {{0, 1}, {0x1234, 1}, {1, 0}};
    for (const auto& pause : pauses) {
        calculator.alarmStops = 0;
        EXPECT_EQ(Ask(compile_code::StatusBar, pause.argument), 0);
        EXPECT_EQ(calculator.alarmStops, pause.stops) << pause.argument;
    }
}

TEST_F(FormulaAlarmRelayTest, TheRefreshShowsAVisibleManagerItsAlarms) {
    RegisterJudge();
    ::ShowWindow(judge, SW_SHOW);
    Ask(compile_code::RefreshAlarms, 0);
    // Registering sends the manager nothing, so the refresh is its only notice. The window has to
    // be visible, or the frame would run the menu command instead.
    EXPECT_EQ(g_judgeNotices, std::vector<WPARAM>{5});
}

} // namespace
