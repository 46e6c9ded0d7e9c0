/*
 * Carries the picking choices between one profile section and memory. A range is stored as a run
 * of "code,name;" and the dates as "start;end", so the writers and the readers here must agree on
 * the separators. The lists hold raw pointers to entries made with new, and FreeStockAreas
 * releases them; a list that is merely emptied leaks its entries.
 */
#include "formix/picking/picking_settings.h"

#include "common/config/hq_time_man.h"
#include "common/config/user_path.h"
#include "common/formula/formula_text.h"

#include "platform/base/coll_types.h"
#include "platform/base/profile.h"
#include "platform/base/win_time.h"

#include <cstdlib>
#include <memory>

namespace {

// Longer than any range a user picks; a longer text is cut, never overrun.
constexpr DWORD kPickingProfileText = 8192;

CString ReadPickingText(LPCSTR key, LPCSTR fallback) {
    CString text;
    char* buffer = text.GetBuffer(kPickingProfileText);
    GetPrivateProfileString(kPickingSection, key, fallback, buffer, kPickingProfileText,
                            PickingProfilePath());
    text.ReleaseBuffer();
    return text;
}

// Adds to whatever the list already holds. From "4353;77,自选股;" only 自选股 is taken: "4353" has no
// comma, so it splits into fewer than two parts and is skipped.
void ReadPickingRange(StockAreaList& range) {
    CStringArray entries;
    SplitStringToArray(ReadPickingText("股票范围", ""), ";", entries);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CStringArray parts;
        if (SplitStringToArray(entries[i], ",", parts) < 2)
            continue;
        auto area = std::make_unique<StockArea>();
        area->code = std::strtol(parts[0], nullptr, 10);
        area->name = parts[1];
        // The list owns the entry from here, so the unique_ptr must let go of it or it would be
        // deleted at the end of this pass.
        range.Add(area.release());
    }
}

void AddStockArea(StockAreaList& range, LPCSTR name, LONG code) {
    auto* area = new StockArea;
    area->name = name;
    area->code = code;
    range.Add(area);
}

} // namespace

CString PickingProfilePath() {
    return GetUserPath(kUserPathSettings, 0) + "Formix.INI";
}

PickingSettings ReadPickingSettings(StockAreaList& range) {
    const CString profile = PickingProfilePath();
    PickingSettings settings;
    // The struct's own defaults are passed as fallbacks, so a missing key leaves 60000 here.
    settings.pickInterval = static_cast<int>(
        GetPrivateProfileInt(kPickingSection, "选股之间间隔时间", settings.pickInterval, profile));
    settings.cycleInterval = static_cast<int>(
        GetPrivateProfileInt(kPickingSection, "下次自动选股间隔时间", settings.cycleInterval, profile));
    settings.resultFolder = ReadPickingText("选股结果路径", GetUserPath(0, 0));
    CStringArray dates;
    // Both dates are taken or neither: a lone "20260210" leaves start and end at 0.
    if (SplitStringToArray(ReadPickingText("时间", ""), ";", dates) >= 2) {
        settings.startDate = std::strtol(dates[0], nullptr, 10);
        settings.endDate = std::strtol(dates[1], nullptr, 10);
    }
    settings.options =
        static_cast<WORD>(GetPrivateProfileInt(kPickingSection, "选项", settings.options, profile));
    ReadPickingRange(range);
    // This looks at the whole list, not just at what was read, so a caller whose list already has
    // entries gets no default markets.
    if (range.GetSize() == 0) {
        AddStockArea(range, "上证Ａ股", kShanghaiAShares);
        AddStockArea(range, "深证Ａ股", kShenzhenAShares);
    }
    return settings;
}

void WritePickingDates(LONG startDate, LONG endDate, WORD options) {
    const CString profile = PickingProfilePath();
    CString text;
    text.Format("%i;%i", static_cast<int>(startDate), static_cast<int>(endDate));
    WritePrivateProfileString(kPickingSection, "时间", text, profile);
    text.Format("%i", static_cast<int>(options));
    WritePrivateProfileString(kPickingSection, "选项", text, profile);
}

void WritePickingRange(const StockAreaList& range) {
    CString text;
    for (INT_PTR i = 0; i < range.GetSize(); ++i) {
        CString entry;
        // The code is written in decimal because the reader parses it in base 10: 0x1201 becomes
        // "4609,深证Ａ股;".
        entry.Format("%i,%s;", static_cast<int>(range[i]->code), range[i]->name.GetString());
        text += entry;
    }
    WritePrivateProfileString(kPickingSection, "股票范围", text, PickingProfilePath());
}

CString JoinAreaNames(const StockAreaList& range) {
    CString names;
    for (INT_PTR i = 0; i < range.GetSize(); ++i) {
        if (i)
            names += ",";
        names += range[i]->name;
    }
    return names;
}

// Needed before a list is read into a second time, since reading appends.
void FreeStockAreas(StockAreaList& range) {
    for (INT_PTR i = 0; i < range.GetSize(); ++i)
        delete range[i];
    range.RemoveAll();
}

// Every entry is allocated anew, so each list can be freed without touching the other.
void CopyStockAreas(const StockAreaList& from, StockAreaList& into) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        AddStockArea(into, from[i]->name, from[i]->code);
}

LONG DateNumberOf(const CTime& time) {
    return CHQTimeMan::TimeToLong(time.GetTime());
}

LONG TodayAsNumber() {
    return DateNumberOf(CTime::GetCurrentTime());
}
