/*
 * Keeps the alarm definitions, the calculation set derived from them and the recorded hits in step
 * with each other and with the host window. Record i of the set describes alarm i, so the index in
 * a hit also finds its definition. ChangeDefinitions, SetAlarmActive and AddStockToSelected
 * bracket their work with a pause and a resume message while alarms run. The host receives the
 * address of the set itself, and its notices come back through OnCompileData.
 */
#include "formix/alarm/alarm_center.h"

#include "common/formula/alarm_records.h"
#include "common/formula/condition_texts.h"
#include "common/formula/selection_conditions.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/config/archive_file.h"
#include "platform/base/archive.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

// The local date as year * 10000 + month * 100 + day, so comparing two such numbers compares the
// dates.
LONG TodayAsNumber() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    CString text;
    text.Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    return std::atoi(text.GetString());
}

} // namespace

AlarmCenter::AlarmCenter(HWND host, const void* managerToken, AlarmCenterView* view)
    : m_host(host), m_managerToken(managerToken), m_view(view), m_conditionPath(AlarmConditionFilePath()),
      m_infoPath(AlarmInfoFilePath()) {}

AlarmCenter::~AlarmCenter() {
    if (m_running)
        Send(kAlarmHostStop, 0);
    SaveHits();
    // The definitions are kept here too, so changes made while the manager stayed open survive.
    SaveDefinitions();
    // Comes last: the host was given the address of this set, so it must be told to stop before
    // the records are deleted.
    FreeCalcSet();
}

LRESULT AlarmCenter::Send(WPARAM code, LPARAM argument) const {
    // A host window that is gone answers 0, which FindStock turns into a null instrument.
    if (!::IsWindow(m_host))
        return 0;
    return ::SendMessage(m_host, messages::CompileDataMessage(), code, argument);
}

StockUserInfo* AlarmCenter::FindStock(const CodeInfo& code) const {
    // The message carries a non-const pointer, so a local copy goes out. SendMessage returns only
    // after the host has handled it, which keeps the local alive long enough.
    CodeInfo asked = code;
    return reinterpret_cast<StockUserInfo*>(
        Send(compile_code::StockOfCode, reinterpret_cast<LPARAM>(&asked)));
}

void AlarmCenter::LoadFiles() {
    LONG period = m_sharedPeriod;
    LoadArchiveFile(m_conditionPath, [&](CArchive& ar) {
        // Stored instruments are resolved by asking the host, so its window must exist by now or
        // they are dropped.
        ReadAlarmConditions(ar, m_alarms, period, [this](const CodeInfo& code) { return FindStock(code); });
    });
    m_sharedPeriod = period;
    // The set copies the period and the instruments, so it is rebuilt only after both have been
    // read.
    FreeCalcSet();
    BuildCalcSet();
    WORD options = m_hitOptions;
    LoadArchiveFile(m_infoPath, [&](CArchive& ar) { ReadAlarmHits(ar, options, m_hits); });
    m_hitOptions = options;
}

BOOL AlarmCenter::SaveDefinitions() const {
    return SaveArchiveFile(m_conditionPath,
                           [this](CArchive& ar) { WriteAlarmConditions(ar, m_alarms, m_sharedPeriod); });
}

BOOL AlarmCenter::SaveHits() {
    return SaveArchiveFile(m_infoPath, [this](CArchive& ar) { WriteAlarmHits(ar, m_hitOptions, m_hits); });
}

// The enabled bit decides; the alarm's running bit and the record's active field are both derived
// from it and so agree afterwards.
void AlarmCenter::MarkRunning(CAdvancedAlarmData& alarm, AlarmCalcData& record) const {
    if (alarm.flags & kAlarmEnabled) {
        record.active = 1;
        alarm.flags |= kAlarmRunning;
    } else {
        record.active = 0;
        alarm.flags &= static_cast<WORD>(~kAlarmRunning);
    }
}

// Appends one record per alarm in list order, so the set must be empty beforehand for the indexes
// to match. Both callers here free it first.
void AlarmCenter::BuildCalcSet() {
    const LONG today = TodayAsNumber();
    for (const auto& alarm : m_alarms) {
        auto* record = new AlarmCalcData;
        auto* request = new StockPickRequest;
        m_set.push_back(record);
        record->request = request;
        MarkRunning(*alarm, *record);
        record->instruments = alarm->instruments;
        record->period = m_sharedPeriod;
        record->soundFile = alarm->soundFile;
        request->endDate = today;
        request->options = PickByAlarm;
        // These pointers stay owned by the alarm. Once a condition is replaced, the record has to
        // be rebuilt or it would point at the freed one.
        request->single = alarm->FormulaCondition();
        request->combined = alarm->UnionCondition();
    }
}

void AlarmCenter::FreeCalcSet(int index) {
    auto release = [](AlarmCalcData* record) {
        delete record->request;
        delete record;
    };
    if (index == -1) {
        std::for_each(m_set.begin(), m_set.end(), release);
        m_set.clear();
    } else if (index >= 0 && index < static_cast<int>(m_set.size())) {
        release(m_set[index]);
        // Later records move down one place, so the alarm at the same index has to leave its list
        // as well. An index outside the set frees nothing.
        m_set.erase(m_set.begin() + index);
    }
}

void AlarmCenter::Refill() const {
    if (m_view)
        m_view->RefillConditionList();
}

void AlarmCenter::PauseCalculation() const {
    // The token tells the host this is a pause for a change; argument 0 would mean a full stop.
    if (m_running)
        Send(kAlarmHostStop, reinterpret_cast<LPARAM>(m_managerToken));
}

void AlarmCenter::ResumeCalculation() const {
    if (m_running)
        Send(compile_code::StartAlarms, reinterpret_cast<LPARAM>(&m_set));
}

void AlarmCenter::StartAlarms() {
    if (m_view)
        m_view->SetStartCaption("关闭预警");
    if (!m_set.empty()) {
        // The enabled bits may have changed since the set was built, so each record is marked
        // again before the host sees it.
        for (size_t i = 0; i < m_set.size() && i < m_alarms.size(); ++i)
            MarkRunning(*m_alarms[i], *m_set[i]);
        Send(compile_code::StartAlarms, reinterpret_cast<LPARAM>(&m_set));
    }
    // Set even when there was nothing to send, so the first alarm added later is handed over by
    // ResumeCalculation.
    m_running = TRUE;
    Refill();
    if (m_view)
        m_view->EnableSettings(FALSE);
}

void AlarmCenter::StopAlarms() {
    if (m_view)
        m_view->SetStartCaption("启动预警");
    Send(kAlarmHostStop, 0);
    Send(compile_code::StopAlarmSound, 0);
    // Cleared before SetAlarmActive, whose resume step would otherwise start the calculation
    // again. Keeping the enabled bit turns flags 0xC04E into 0x404E, so the next start picks the
    // same alarms.
    m_running = FALSE;
    SetAlarmActive(FALSE, -1, TRUE);
    if (m_view)
        m_view->EnableSettings(TRUE);
}

int AlarmCenter::SetAlarmActive(BOOL active, int index, BOOL keepEnabled) {
    if (index != -1 && (index < 0 || index >= static_cast<int>(m_alarms.size())))
        return 0;
    PauseCalculation();
    const size_t first = index == -1 ? 0 : static_cast<size_t>(index);
    const size_t end = index == -1 ? m_alarms.size() : first + 1;
    for (size_t i = first; i < end; ++i) {
        WORD& flags = m_alarms[i]->flags;
        // With keepEnabled only the running bit changes; without it the enabled bit follows along,
        // and switching off turns 0xC04E into 0x004E.
        const WORD enabled = keepEnabled ? 0 : kAlarmEnabled;
        if (active)
            flags |= static_cast<WORD>(enabled | kAlarmRunning);
        else
            flags &= static_cast<WORD>(~(enabled | kAlarmRunning));
        if (i < m_set.size())
            m_set[i]->active = active ? 1 : 0;
    }
    ResumeCalculation();
    Refill();
    SaveDefinitions();
    return 1;
}

void AlarmCenter::ApplyAlarmSettings(int index) {
    // Updates the existing records in place, without rebuilding the set or saving; index -1 covers
    // every record.
    for (size_t i = 0; i < m_set.size() && i < m_alarms.size(); ++i) {
        if (index != -1 && static_cast<int>(i) != index)
            continue;
        m_set[i]->period = m_sharedPeriod;
        m_set[i]->soundFile = m_alarms[i]->soundFile;
    }
}

void AlarmCenter::ChangeDefinitions(const std::function<void()>& change) {
    PauseCalculation();
    change();
    // The set is refilled inside the same vector, so the address sent on resuming is the one the
    // host already knows.
    FreeCalcSet();
    BuildCalcSet();
    Refill();
    ResumeCalculation();
    SaveDefinitions();
}

int AlarmCenter::FindAlarm(LPCSTR name) const {
    for (size_t i = 0; i < m_alarms.size(); ++i) {
        if (m_alarms[i]->name.CompareNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

LRESULT AlarmCenter::OnHit(AlarmDisplayData* hit) {
    if (!hit || hit->alarmIndex < 0 || hit->alarmIndex >= static_cast<LONG>(m_alarms.size()))
        return -1;
    CAdvancedAlarmData& alarm = *m_alarms[hit->alarmIndex];
    // Copied before the description is filled in below. The alarm name goes into both the kept
    // copy and the sender's record.
    auto copy = std::make_unique<AlarmDisplayData>(*hit);
    copy->alarmName = alarm.name;
    hit->alarmName = alarm.name;
    m_hits.push_back(std::move(copy));
    if (m_view)
        m_view->AppendHitRows();
    ++alarm.hitCount;
    // A one-time alarm loses its running bit here, and the returned flags show that to the sender.
    if (!(alarm.flags & kAlarmKeepMonitoring))
        alarm.flags &= static_cast<WORD>(~kAlarmRunning);
    Refill();
    // The program shows the sender's text; the kept copy leaves an empty description empty.
    if (hit->description.IsEmpty())
        hit->description = DescribeUnionCondition(alarm.UnionCondition());
    return alarm.flags;
}

LRESULT AlarmCenter::AddStockToSelected(StockUserInfo* stock) {
    if (!stock || m_selected < 0 || m_selected >= static_cast<int>(m_alarms.size()))
        return -1;
    CAdvancedAlarmData& alarm = *m_alarms[m_selected];
    // Checked before pausing, so a repeated instrument neither interrupts the calculation nor
    // writes the file.
    if (std::find(alarm.instruments.begin(), alarm.instruments.end(), stock) != alarm.instruments.end())
        return 1;
    PauseCalculation();
    alarm.instruments.push_back(stock);
    // The record has its own instrument list, so it gets the same addition and the set need not be
    // rebuilt.
    if (m_selected < static_cast<int>(m_set.size()))
        m_set[m_selected]->instruments.push_back(stock);
    Refill();
    ResumeCalculation();
    SaveDefinitions();
    return 0;
}

LRESULT AlarmCenter::OnCompileData(WPARAM code, LPARAM argument) {
    switch (code) {
    case kAlarmNoticeHit:
        return OnHit(reinterpret_cast<AlarmDisplayData*>(argument));
    case kAlarmNoticeAddStock:
        return AddStockToSelected(reinterpret_cast<StockUserInfo*>(argument));
    case kAlarmNoticeNewAlarm:
        if (!argument)
            return -1;
        if (m_view)
            m_view->NewAlarm(reinterpret_cast<StockUserInfo*>(argument));
        return 1;
    case kAlarmNoticeSelect:
        // Stored unchecked; AddStockToSelected and SetAlarmActive test the range when they use it.
        m_selected = static_cast<int>(argument);
        return 1;
    case kAlarmNoticeNameExists: {
        auto name = reinterpret_cast<LPCSTR>(argument);
        if (!name || !*name)
            return -1;
        return FindAlarm(name) >= 0 ? 1 : 0;
    }
    case kAlarmNoticeShow:
        if (argument == 0 && m_view)
            m_view->ShowManager();
        return 1;
    case kAlarmNoticeStartSelected:
        // Sets the enabled bit too, because StartAlarms derives the running state from that bit.
        SetAlarmActive(TRUE, m_selected, FALSE);
        StartAlarms();
        return 1;
    case kAlarmNoticeAnalyse:
        if (!argument)
            return 0;
        if (m_view)
            m_view->OpenAnalysis(reinterpret_cast<LPCSTR>(argument));
        return 1;
    case kAlarmNoticeEnableByName:
    case kAlarmNoticeDisableByName: {
        auto name = reinterpret_cast<LPCSTR>(argument);
        const int index = name ? FindAlarm(name) : -1;
        if (index < 0)
            return 0;
        // 0 therefore means that no name was given or no alarm has it.
        return SetAlarmActive(code == kAlarmNoticeEnableByName, index, FALSE);
    }
    default:
        return 1;
    }
}

CString AlarmCenter::PassCaption() const {
    CString caption;
    // The count comes from the first record and stands for the whole set.
    if (!m_set.empty())
        caption.Format("预警管理 - 共进行%d次计算", m_set.front()->passCount);
    return caption;
}

void AlarmCenter::Hide() const {
    SaveDefinitions();
    Send(kAlarmHostStop, kAlarmHostHidden);
}

void AlarmCenter::ClearNewMarks() {
    for (const auto& hit : m_hits)
        hit->hitFlags &= static_cast<WORD>(~kAlarmHitNew);
}
