/*
 * Answers the alarm requests that reach a page frame. Starting and pausing go to the calculation
 * service, which is given the frame's window as the place to report hits. A hit that comes back is
 * first shown to the registered manager window, and the flags in its answer decide on sound,
 * report and further watching. Whether the sound loops and which reports the notice window shows
 * are kept in globals, so all page frames share them.
 */
#include "lmr/frame/formula_alarm_relay.h"

#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/minute_stamp.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/code_text_item.h"
#include "common/config/user_path.h"
#include "common/formula/alarm_records.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/sound_api.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <vector>

namespace {

// The alarm manager's answer to a hit: its alarm's flags.
constexpr WORD kFlagSound = 0x2;
constexpr WORD kFlagReport = 0x4;
constexpr WORD kFlagKeepWatching = 0x8;
constexpr WPARAM kJudgeHit = 0;
constexpr WPARAM kShowAlarmSystem = 5;
// The manager is only hidden: the alarms go on.
constexpr LPARAM kManagerHidden = 1;
// The page frame's prompt of the main window's pop-up.
constexpr WPARAM kPromptText = 8;
constexpr WPARAM kStatusAlarmFired = 0;
constexpr WPARAM kStatusAlarmsSeen = 1;
constexpr int kCodeLength = 6;

constexpr char kNoticeSeparator[] = "\r\n----------------------------\r\n\r\n";
constexpr int kNoticeMode = 0;

// Set when the looping sound starts and cleared by the stop, so that further hits do not start it
// again.
bool g_soundLoops = false;
// The alarm reports the open notice window shows, oldest first.
CString g_alarmNotices;

const platform::RestingState kAlarmSoundState(
    "formula alarm sound", [] { return g_soundLoops ? std::string("the alarm sound loops") : std::string(); },
    [] { g_soundLoops = false; });
const platform::RestingState kAlarmNoticesState(
    "formula alarm notices",
    [] { return g_alarmNotices.IsEmpty() ? std::string() : std::string("alarm notices are kept"); },
    [] { g_alarmNotices.Empty(); });

// A report joins those the open notice window shows; a window that was closed starts afresh.
const CString& AddAlarmNotice(const CString& report) {
    // The separator goes only between two reports. Kept text alone is not enough to append, since
    // it outlives the window that showed it.
    if (IsOpenPromptShown(kNoticeMode) && !g_alarmNotices.IsEmpty())
        g_alarmNotices += kNoticeSeparator + report;
    else
        g_alarmNotices = report;
    return g_alarmNotices;
}

LRESULT OnAlarmHit(CUOChildFrame& frame, AlarmDisplayData* hit) {
    // The manager judges the hit during the call, before anything else happens. Without a live
    // manager window the answer counts as 0, so there is neither sound nor report.
    const HWND judge = LiveWindowOf(AlarmSystemWindowSlot());
    const LRESULT judged = judge != nullptr ? ::SendMessage(judge, messages::CompileDataMessage(), kJudgeHit,
                                                            reinterpret_cast<LPARAM>(hit))
                                            : 0;
    // A hit the manager refuses (an alarm it does not know) sets none of the flags.
    const WORD flags = static_cast<int>(judged) > 0 ? LOWORD(judged) : 0;
    // An answer of 12 is 8 + 4: the report is prompted and 8 is returned. An answer of 2 only
    // starts the sound and returns 0.
    if ((flags & kFlagSound) != 0 && !g_soundLoops) {
        const CString sound = GetUserPath(kUserPathSettings, 0) + "AlarmSound.wav";
        ::PlaySound(sound, nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP);
        g_soundLoops = true;
    }
    if ((flags & kFlagReport) != 0) {
        const CString report = FormulaAlarmReport(hit->code.code, hit->alarmName,
                                                  static_cast<DWORD>(hit->time), hit->description);
        CodeTextItem prompt;
        prompt.strText = AddAlarmNotice(report);
        // The prompt record lives on the stack, which is enough because SendMessage returns only
        // after the frame has handled it.
        frame.SendMessage(messages::DownloadDataMessage(), kPromptText, reinterpret_cast<LPARAM>(&prompt));
    }
    // The status window is told of every hit, also of one the manager refused.
    TellStatusWindow(kStatusAlarmFired);
    return flags & kFlagKeepWatching;
}

void StopAlarmSound() {
    // A null sound name stops whatever this program is playing, so without the check a stop with
    // no alarm sounding could cut off another sound.
    if (!g_soundLoops)
        return;
    ::PlaySound(nullptr, nullptr, SND_SYNC);
    g_soundLoops = false;
}

} // namespace

CString FormulaAlarmReport(const char* code, const CString& condition, DWORD time,
                           const CString& description) {
    // A six-character code may have no terminator, so the length is bounded; a shorter one such as
    // "2A01" ends at its first zero.
    const CString sixCharacters(code, static_cast<int>(strnlen(code, kCodeLength)));
    CString text;
    // Format takes its arguments untyped, so each string is passed as a plain character pointer.
    text.Format("股票%s预警提示信息开始\r\n\r\n预警条件:%s\r\n预警时间:%s\r\n预警描述:%s\r\n\r\n股票%"
                "s预警提示信息终止\r\n\r\n",
                sixCharacters.GetString(), condition.GetString(), FormatMinuteStamp(time).GetString(),
                description.IsEmpty() ? "无" : description.GetString(), sixCharacters.GetString());
    return text;
}

bool AnswerFormulaAlarm(CUOChildFrame& frame, WPARAM kind, LPARAM data, LRESULT* answer) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    *answer = 0;
    // The answer is already 0 here, so kinds that set nothing, and requests made without a
    // calculator, answer 0.
    switch (kind) {
    case compile_code::StartAlarms:
        // The data is the address of the caller's own set. The answer is 1 only when the service
        // returns 1, and 0 for any other result.
        if (data != 0 && calculator != nullptr)
            *answer = calculator->StartAlarms(*reinterpret_cast<const std::vector<AlarmCalcData*>*>(data),
                                              frame.m_hWnd) == 1;
        return true;
    case compile_code::StatusBar:
        // Also while the library changes its alarm set: the worker must leave the records alone.
        if (data != kManagerHidden && calculator != nullptr)
            calculator->StopAlarms();
        TellStatusWindow(kStatusAlarmsSeen);
        return true;
    // A request without a hit answers -1, which sets it apart from the 0 of a hit whose alarm
    // ends.
    case compile_code::AlarmFired:
        *answer = data != 0 ? OnAlarmHit(frame, reinterpret_cast<AlarmDisplayData*>(data)) : -1;
        return true;
    case compile_code::RegisterAlarmWindow:
        // Only the window handle is kept, so the CWnd may go away after the call. A null pointer
        // or an object without a window leaves the registered manager in place.
        if (HWND window = data != 0 ? reinterpret_cast<CWnd*>(data)->GetSafeHwnd() : nullptr)
            AlarmSystemWindowSlot() = window;
        return true;
    case compile_code::StopAlarmSound:
        StopAlarmSound();
        return true;
    case compile_code::RefreshAlarms:
        // A visible manager is told directly; one that is hidden or gone is brought up through the
        // menu command.
        if (HWND manager = LiveWindowOf(AlarmSystemWindowSlot());
            manager != nullptr && ::IsWindowVisible(manager))
            ::SendMessage(manager, messages::CompileDataMessage(), kShowAlarmSystem, 0);
        else
            frame.RunMenuCommand(kAlarmSystemCommand, {CommandSource::Kind::Code, nullptr});
        return true;
    default:
        return false;
    }
}
