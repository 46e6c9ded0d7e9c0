#include "platform/base/locale_info.h"

#include <cstring>

namespace {

struct LocaleEntry {
    LCTYPE type;
    const char* text;
};

constexpr LocaleEntry kLocaleEntries[] = {
    {LOCALE_SDECIMAL, "."}, {LOCALE_STHOUSAND, ","},  {LOCALE_SGROUPING, "3;0"},   {LOCALE_IDIGITS, "2"},
    {LOCALE_ILZERO, "1"},   {LOCALE_INEGNUMBER, "1"}, {LOCALE_SNEGATIVESIGN, "-"},
};

} // namespace

int GetLocaleInfo(LCID, LCTYPE type, LPSTR data, int size) {
    for (const LocaleEntry& entry : kLocaleEntries) {
        if (entry.type != type)
            continue;
        const int needed = static_cast<int>(std::strlen(entry.text)) + 1;
        if (size == 0)
            return needed;
        if (data == nullptr || size < needed)
            return 0;
        std::memcpy(data, entry.text, static_cast<size_t>(needed));
        return needed;
    }
    return 0;
}
