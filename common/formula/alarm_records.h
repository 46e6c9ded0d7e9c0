#pragma once
// The records the formula library and the program share for formula alarms: one calculation record
// per alarm, which the library builds and the program's worker reads pass after pass, and one hit
// record per hit, which the program hands to the library for the time of one call and the library
// keeps in its hit list and in "AlarmInfo.dat". Both live only in memory with native pointers.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CArchive;
struct StockPickRequest;
struct StockUserInfo;

// The default sound of every alarm: "AlarmSound.wav" in the settings folder.
CString DefaultAlarmSoundFile();

// One alarm as the calculation sees it, in the order of the alarm list. The library owns the records;
// the calculation reads them and writes only the pass count, the active field and the entry range.
struct AlarmCalcData {
    AlarmCalcData();

    StockPickRequest* request = nullptr;
    std::vector<StockUserInfo*> instruments;
    LONG active = 0;
    // Passes done; the calculation counts them in the first record only.
    LONG passCount = 0;
    LONG firstEntry = 0;
    LONG endEntry = 1;
    // Seconds between the starts of two passes.
    LONG period = 1;
    CString soundFile;
};

// Bit 0 of a hit's flags: not yet seen in the hit list.
constexpr WORD kAlarmHitNew = 0x0001;

// The stored time of a hit: month×1000000 + day×10000 + hour×100 + minute, without the year.
LONG AlarmHitTime(int month, int day, int hour, int minute);

struct AlarmDisplayData {
    // A fresh hit: now, no alarm, marked new.
    AlarmDisplayData();
    // Every field of the source, the values one by one.
    explicit AlarmDisplayData(const AlarmDisplayData& source) = default;
    AlarmDisplayData& operator=(const AlarmDisplayData&) = default;

    // Storing writes the flags with the new bit cleared, and clears it here too. Loading appends
    // nothing it cannot read whole: a value count beyond what the archive holds raises its exception.
    void Serialize(CArchive& ar);

    LONG time = 0;
    CodeInfo code{};
    // May hold CR LF pairs.
    CString description;
    CString alarmName;
    // At most three are shown: five-, ten- and twenty-day averages.
    std::vector<double> values;
    LONG alarmIndex = -1;
    WORD hitFlags = kAlarmHitNew;
    // The record that produced the hit; copied, never followed, never stored.
    const AlarmCalcData* link = nullptr;
};

// "Compile Data" 30: the program fills the lists with the members of the named block; the asker
// sized them to the count that "Compile Data" 31 gave for the name.
struct BlockStocksRequest {
    CString blockName;
    std::vector<StockUserInfo*> instruments;
    std::vector<CString> codes;
};
