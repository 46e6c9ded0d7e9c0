#pragma once
// The bar files of the bar editor: the periods that have them, where they live, and the checks a
// file passes before its bars replace a pane's series. A file is outside input: its length must be a
// whole number of bars and its stamps ascending and valid for the period.
#include "common/stock/bar_records.h"
#include "platform/base/cstring.h"

#include <cstddef>
#include <vector>

// The pane's period types the editor knows.
enum BarEditPeriod : int {
    kEditMinute1 = 1,
    kEditMinute5 = 2,
    kEditMinute15 = 3,
    kEditMinute30 = 4,
    kEditMinute60 = 5,
    kEditDay = 6,
    kEditWeek = 7,
    kEditMonth = 8,
    kEditMultiPeriod = 9,
};

struct BarFilePeriod {
    int period;
    SHORT dataType;
    // Below the user's "修改数据\" folder.
    const char* folder;
};

// The file period of one minute, five minutes or days; null for the others.
const BarFilePeriod* FindBarFilePeriod(int period);

enum class BarFileCheck { Bars, Empty, BadFormat };
// The bars of the file's bytes for the period.
BarFileCheck ParseBarFile(const BYTE* bytes, size_t size, int period, std::vector<StockDay>* bars);

// Writes the bars to the path through a file beside it that then takes the path's place, so a
// failed write leaves the old file whole; false when anything failed.
bool ReplaceBarFile(const CString& path, const StockDay* bars, int count);

// What the server's modify request names for the period: its data type and multiplier; false for a
// period the server keeps no bars of.
bool ModifyDataTypeOf(int period, DWORD* dataType, WORD* multiplier);
