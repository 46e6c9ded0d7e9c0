#pragma once
// The scrolling news bar's general settings, kept as a 316-byte binary entry "ZovDynNews" of the
// application profile. The meaning of the unnamed fields belongs to the news bar itself.
#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_defs.h"

static_assert(sizeof(LOGFONT) == 60);

#pragma pack(push, 1)
struct NewsBarSettings {
    COLORREF colour0; // green
    COLORREF colour1; // light grey
    int value8;
    COLORREF colour3; // white
    int value16;
    int value20;
    int value24;
    int value28;
    int value32;
    LOGFONT font;
    int value96;
    WORD value100;
    int value102;
    char blockName[32];
    BYTE reserved[16];
    // The bar's values when saved: 27 slots of 6 bytes, each the decimal text of a value and ";".
    char valueSlots[162];
};
#pragma pack(pop)
static_assert(sizeof(NewsBarSettings) == 316);
static_assert(offsetof(NewsBarSettings, font) == 36 && offsetof(NewsBarSettings, blockName) == 106 &&
              offsetof(NewsBarSettings, valueSlots) == 154);

inline constexpr int kNewsBarValueSlots = 27;
inline constexpr int kNewsBarSlotWidth = 6;

NewsBarSettings DefaultNewsBarSettings();
// The stored entry of the profile file when it is whole; else the defaults.
NewsBarSettings LoadNewsBarSettings(const CString& profileFile);
// Stores the settings with at most 27 of the values in the slots; the write's result.
BOOL SaveNewsBarSettings(NewsBarSettings settings, const std::vector<UINT>& values,
                         const CString& profileFile);
// The values held in the slots, up to the first empty one.
std::vector<UINT> NewsBarSlotValues(const NewsBarSettings& settings);
