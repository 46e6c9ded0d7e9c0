/*
 * Checks the raw bytes of a bar file before they become bars, replaces such a file by way of a
 * temporary one, and maps pane periods to file folders and server data types. ParseBarFile accepts
 * the periods found in kFilePeriods, while ModifyDataTypeOf also covers those made up of shorter
 * bars.
 */
#include "lmr/tools/data/bar_edit_file.h"

#include "common/store/bar_file.h"
#include "common/store/data_merger.h"
#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"

#include <cstring>

namespace {

constexpr BarFilePeriod kFilePeriods[] = {
    {kEditMinute1, kPeriodMinute1, "一分钟\\"},
    {kEditMinute5, kPeriodMinute5, "五分钟\\"},
    {kEditDay, kPeriodDay, "日线\\"},
};

// (year - 1990) * 100000000 + MMDDhhmm, with a real day and a time of day.
bool IsMinuteStamp(DWORD stamp) {
    // For 3403051030 the year is 34 + 1990 = 2024 and the middle digits are 0305, which gives the
    // day 20240305; the hour is 10 and the minute 30.
    const LONG day = static_cast<LONG>((stamp / 100000000u + 1990) * 10000 + stamp / 10000 % 10000);
    const DWORD hour = stamp / 100 % 100;
    const DWORD minute = stamp % 100;
    return IsMergeDate(day) && hour < 24 && minute < 60;
}

bool IsStampOfPeriod(DWORD stamp, int period) {
    // The upper limit turns away minute stamps, which can exceed what a LONG holds, before the
    // cast.
    return period == kEditDay ? stamp <= 99999999u && IsMergeDate(static_cast<LONG>(stamp))
                              : IsMinuteStamp(stamp);
}

} // namespace

const BarFilePeriod* FindBarFilePeriod(int period) {
    for (const BarFilePeriod& row : kFilePeriods)
        if (row.period == period)
            return &row;
    return nullptr;
}

BarFileCheck ParseBarFile(const BYTE* bytes, size_t size, int period, std::vector<StockDay>* bars) {
    // Tested first, so an empty file is Empty even with null bytes or an unknown period.
    if (size == 0)
        return BarFileCheck::Empty;
    if (bytes == nullptr || size % sizeof(StockDay) != 0 || FindBarFilePeriod(period) == nullptr)
        return BarFileCheck::BadFormat;
    std::vector<StockDay> read(size / sizeof(StockDay));
    std::memcpy(read.data(), bytes, size);
    // Equal stamps are refused as well, so a stamp occurs once. The bars are read into a local
    // vector, and the caller's stays untouched unless the whole file passes.
    for (size_t i = 0; i < read.size(); ++i)
        if (!IsStampOfPeriod(read[i].date, period) || (i > 0 && read[i].date <= read[i - 1].date))
            return BarFileCheck::BadFormat;
    if (bars != nullptr)
        *bars = std::move(read);
    return BarFileCheck::Bars;
}

bool ReplaceBarFile(const CString& path, const StockDay* bars, int count) {
    const CString temporary = path + ".tmp";
    if (!WriteBarFile(temporary, bars, count) || !::MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFile(temporary);
        return false;
    }
    return true;
}

// The multiplier counts base bars: 60 minutes are 12 five-minute bars, and 0 marks the base period
// itself. The outputs are left alone when the result is false.
bool ModifyDataTypeOf(int period, DWORD* dataType, WORD* multiplier) {
    struct Row {
        int period;
        DWORD dataType;
        WORD multiplier;
    };
    static constexpr Row kRows[] = {
        {kEditMinute1, kPeriodMinute1, 0},   {kEditMinute5, kPeriodMinute5, 0},
        {kEditMinute15, kPeriodMinute5, 3},  {kEditMinute30, kPeriodMinute5, 6},
        {kEditMinute60, kPeriodMinute5, 12}, {kEditDay, kPeriodDay, 0},
        {kEditWeek, kPeriodDay, 7},          {kEditMonth, kPeriodDay, 30},
    };
    for (const Row& row : kRows)
        if (row.period == period) {
            *dataType = row.dataType;
            *multiplier = row.multiplier;
            return true;
        }
    return false;
}
