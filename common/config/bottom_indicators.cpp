#include "common/config/bottom_indicators.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/uo_tools.h"
#include "common/stock/stock_user_info.h"

#include <array>
#include <cstdlib>

int BottomIndicatorMatchLevel(WORD instrument, WORD category) {
    if (category == instrument)
        return 1;
    if ((category & 0xF000) == (instrument & 0xF000) && (category & 0x000F) == (instrument & 0x000F))
        return 2;
    if ((category & 0xFFF0) == (instrument & 0xFFF0))
        return 3;
    if ((category & 0xF000) == (instrument & 0xF000))
        return 4;
    return 0;
}

int GetBottomIndicatorNames(const StockUserInfo* stock, CStringArray& names, LPCTSTR file) {
    if (stock == nullptr)
        return 0;
    const CString path = file != nullptr ? CString(file) : GetAdvanceFileCfgPath();
    CStringArray keys;
    ReadIniKeyNames(kBottomIndicatorSection, keys, path);
    std::array<CStringArray, 4> buckets;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CStringArray parts;
        if (CUOTools::SplitString(keys[i], "-", parts) != 2)
            continue;
        const auto category = static_cast<WORD>(std::strtoul(parts[1].GetString(), nullptr, 16));
        CString value;
        if (!ReadIniString(kBottomIndicatorSection, keys[i], value, path, ""))
            continue;
        const int level = BottomIndicatorMatchLevel(stock->code.market, category);
        if (level > 0)
            CUOTools::SplitString(value, ";", buckets[static_cast<size_t>(level - 1)]);
    }
    names.RemoveAll();
    for (const CStringArray& bucket : buckets)
        if (bucket.GetSize() > 0) {
            names.Append(bucket);
            break;
        }
    return static_cast<int>(names.GetSize());
}
