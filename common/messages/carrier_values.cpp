#include "common/messages/carrier_values.h"

#include "common/messages/carrier_codes.h"

#include <cstdio>
#include <vector>

#include "platform/base/text_conversion.h"
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kFirstPeriodCommand = 29843;

} // namespace

std::string InstrumentCodeOfWParam(WPARAM wParam) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(wParam & 0xFFFFFFFFu));
    return text;
}

BlockProgressStep BlockProgressOf(LPARAM lParam) {
    if (lParam >= 100)
        return {"板块统计...", static_cast<int>(lParam - 100)};
    return {"单股计算...", static_cast<int>(lParam)};
}

std::string CalculationProgressText(DWORD done, DWORD total) {
    char text[64];
    std::snprintf(text, sizeof text, "进行中: %i / %i", static_cast<int>(done), static_cast<int>(total));
    return text;
}

LRESULT CopyCompileRecord(LPARAM record) {
    if (!record)
        return 0;
    auto* copy = new BYTE[compile_code::kCopiedRecordSize];
    std::memcpy(copy, reinterpret_cast<const void*>(record), compile_code::kCopiedRecordSize);
    return reinterpret_cast<LRESULT>(copy);
}

void FreeCompileRecord(LPARAM copy) {
    delete[] reinterpret_cast<BYTE*>(copy);
}

WORD MarketClassOfPageValue(DWORD value) {
    return static_cast<WORD>(value & 0xF000);
}

void ConvertWideNameField(char* field, size_t width) {
    if (!field || width < sizeof(WCHAR))
        return;
    std::vector<WCHAR> wide(width / sizeof(WCHAR) + 1, 0);
    std::memcpy(wide.data(), field, (width / sizeof(WCHAR)) * sizeof(WCHAR));
    int count = 0;
    while (wide[count] != 0)
        ++count;
    std::vector<char> text(static_cast<size_t>(count) * 2 + 1, 0);
    const int written = count ? WideCharToMultiByte(CP_ACP, 0, wide.data(), count, text.data(),
                                                    static_cast<int>(text.size()), nullptr, nullptr)
                              : 0;
    size_t kept = 0;
    while (kept < static_cast<size_t>(written)) {
        const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[kept])) ? 2 : 1;
        if (kept + step > width - 1)
            break;
        kept += step;
    }
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), kept);
}

LPARAM PeriodKeyLParam(UINT periodCommand, UINT parentMessage) {
    const DWORD high = (periodCommand - kFirstPeriodCommand) & 0xFFFF;
    return static_cast<LPARAM>((high << 16) | (parentMessage & 0xFFFF));
}

std::optional<UINT> PeriodOfKeyLParam(LPARAM lParam, UINT parentMessage) {
    const DWORD bits = static_cast<DWORD>(lParam);
    if ((bits & 0xFFFF) != (parentMessage & 0xFFFF))
        return std::nullopt;
    return bits >> 16;
}
