#pragma once
// The scrolling news bar's general settings, kept as a 316-byte binary entry "ZovDynNews" of the
// application profile, shared by every bar of the process.
#include <optional>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_defs.h"

static_assert(sizeof(LOGFONT) == 60);

#pragma pack(push, 1)
struct NewsBarSettings {
    COLORREF storedColour; // kept, not shown
    COLORREF windowBackColour;
    COLORREF scrollBackColour;
    COLORREF scrollTextColour;
    int dragScroll;
    int scrollStep;
    int scrollInterval; // milliseconds; 0 stands still
    int itemGap;
    int reservedValue;
    LOGFONT font;
    int singleClickOpens; // 0: an item opens on every second click
    WORD flags;
    int scrollDirection;
    char blockName[32];
    RECT floatingRect; // screen rectangle of the floating bar, all zero for none
    // The column ids when saved: 27 slots of 6 bytes, each the decimal text of an id and ";".
    char valueSlots[162];
};
#pragma pack(pop)
static_assert(sizeof(NewsBarSettings) == 316);
static_assert(offsetof(NewsBarSettings, font) == 36 && offsetof(NewsBarSettings, blockName) == 106 &&
              offsetof(NewsBarSettings, flags) == 100 && offsetof(NewsBarSettings, scrollDirection) == 102 &&
              offsetof(NewsBarSettings, floatingRect) == 138 && offsetof(NewsBarSettings, valueSlots) == 154);

inline constexpr int kNewsBarValueSlots = 27;
inline constexpr int kNewsBarSlotWidth = 6;

NewsBarSettings DefaultNewsBarSettings();
// The stored entry of the profile file when it is whole; nothing when it is absent or of another size.
std::optional<NewsBarSettings> LoadNewsBarSettings(const CString& profileFile);
// Stores the settings with at most 27 of the values in the slots; the write's result.
BOOL SaveNewsBarSettings(NewsBarSettings settings, const std::vector<UINT>& values,
                         const CString& profileFile);
// The values held in the slots, up to the first empty one.
std::vector<UINT> NewsBarSlotValues(const NewsBarSettings& settings);
