#include "lmr/tables/news_bar_settings.h"

#include <cstdio>
#include <cstring>

#include "common/messages/leading_number.h"
#include "platform/base/profile.h"

namespace {

constexpr char kNewsBarEntry[] = "ZovDynNews";

} // namespace

NewsBarSettings DefaultNewsBarSettings() {
    NewsBarSettings settings{};
    settings.storedColour = 0x00FF00;
    settings.windowBackColour = 0xDDDDDD;
    settings.scrollTextColour = 0xFFFFFF;
    settings.dragScroll = 1;
    settings.scrollStep = 3;
    settings.scrollInterval = 80;
    settings.itemGap = 5;
    settings.reservedValue = 10;
    settings.font.lfHeight = -14;
    settings.font.lfWeight = FW_NORMAL;
    settings.font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(settings.font.lfFaceName, "宋体");
    settings.singleClickOpens = 1;
    settings.flags = 2306;
    settings.scrollDirection = 2;
    std::strcpy(settings.blockName, "自选板块");
    return settings;
}

std::optional<NewsBarSettings> LoadNewsBarSettings(const CString& profileFile) {
    NewsBarSettings settings;
    if (GetPrivateProfileStruct(kNewsBarEntry, kNewsBarEntry, &settings, sizeof settings, profileFile))
        return settings;
    return std::nullopt;
}

BOOL SaveNewsBarSettings(NewsBarSettings settings, const std::vector<UINT>& values,
                         const CString& profileFile) {
    std::memset(settings.valueSlots, 0, sizeof settings.valueSlots);
    for (size_t i = 0; i < values.size() && i < kNewsBarValueSlots; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%u;", values[i]);
        std::memcpy(settings.valueSlots + i * kNewsBarSlotWidth, text, strnlen(text, kNewsBarSlotWidth));
    }
    return WritePrivateProfileStruct(kNewsBarEntry, kNewsBarEntry, &settings, sizeof settings, profileFile);
}

std::vector<UINT> NewsBarSlotValues(const NewsBarSettings& settings) {
    std::vector<UINT> values;
    for (int i = 0; i < kNewsBarValueSlots; ++i) {
        const char* slot = settings.valueSlots + i * kNewsBarSlotWidth;
        if (slot[0] == 0)
            break;
        values.push_back(
            static_cast<UINT>(LeadingNumber(std::string_view(slot, strnlen(slot, kNewsBarSlotWidth)))));
    }
    return values;
}
