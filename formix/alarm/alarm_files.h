#pragma once
// The two alarm files of the settings folder: "AlarmCondition.dat" holds the definitions and the
// shared period, "AlarmInfo.dat" the hit options and, when they ask for it, the hits.
#include "formix/alarm/advanced_alarm_data.h"

#include <memory>
#include <vector>

struct AlarmDisplayData;

using AlarmList = std::vector<std::unique_ptr<CAdvancedAlarmData>>;
using AlarmHitList = std::vector<std::unique_ptr<AlarmDisplayData>>;

// Bits of the hit options word.
constexpr WORD kAlarmKeepHits = 0x0001;
constexpr WORD kAlarmSharedSound = 0x0002;

CString AlarmConditionFilePath();
CString AlarmInfoFilePath();

// Appends the records read to the list; a damaged record raises the archive's exception with the
// records before it kept.
void ReadAlarmConditions(CArchive& ar, AlarmList& alarms, LONG& sharedPeriod,
                         const AlarmStockResolver& resolve);
void WriteAlarmConditions(CArchive& ar, const AlarmList& alarms, LONG sharedPeriod);

// Empties the list first; keeps the options word read even when the hits after it are damaged.
void ReadAlarmHits(CArchive& ar, WORD& options, AlarmHitList& hits);
// Writing a hit clears its new mark.
void WriteAlarmHits(CArchive& ar, WORD options, const AlarmHitList& hits);
