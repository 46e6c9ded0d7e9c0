/*
 * Reads and writes the alarm definitions and hits through an archive the caller opens. A count
 * precedes the records, and each record finds its own end in Serialize, so reader and writer must
 * keep the same field order.
 */
#include "formix/alarm/alarm_files.h"

#include "common/config/user_path.h"
#include "common/formula/alarm_records.h"
#include "platform/base/archive.h"

CString AlarmConditionFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "AlarmCondition.dat";
}

CString AlarmInfoFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "AlarmInfo.dat";
}

void ReadAlarmConditions(CArchive& ar, AlarmList& alarms, LONG& sharedPeriod,
                         const AlarmStockResolver& resolve) {
    LONG count = 0;
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        auto alarm = std::make_unique<CAdvancedAlarmData>();
        // Each record carries the period and overwrites it, so the last one wins.
        alarm->Serialize(ar, sharedPeriod, resolve);
        // Added only when complete; an exception above frees the partial record.
        alarms.push_back(std::move(alarm));
    }
}

void WriteAlarmConditions(CArchive& ar, const AlarmList& alarms, LONG sharedPeriod) {
    ar << static_cast<LONG>(alarms.size());
    // Storing needs no resolver, as no instrument is looked up.
    for (const auto& alarm : alarms)
        alarm->Serialize(ar, sharedPeriod, nullptr);
}

void ReadAlarmHits(CArchive& ar, WORD& options, AlarmHitList& hits) {
    hits.clear();
    ar >> options;
    // Without this bit the file ends after the options word, with no count to read.
    if (!(options & kAlarmKeepHits))
        return;
    LONG count = 0;
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        auto hit = std::make_unique<AlarmDisplayData>();
        hit->Serialize(ar);
        hits.push_back(std::move(hit));
    }
}

void WriteAlarmHits(CArchive& ar, WORD options, const AlarmHitList& hits) {
    ar << options;
    if (!(options & kAlarmKeepHits))
        return;
    ar << static_cast<LONG>(hits.size());
    for (const auto& hit : hits)
        hit->Serialize(ar);
}
