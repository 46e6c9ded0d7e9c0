#include "common/config/pinyin_initials.h"

#include "common/config/pinyin_level2_table.h"

namespace {
// GB2312 level 1 is sorted by reading: a code (region * 100 + position) takes the letter of the last
// bound not above it.
struct Level1Bound {
    int code;
    char letter;
};
constexpr Level1Bound kLevel1Bounds[] = {
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'}, {2433, 'G'}, {2594, 'H'},
    {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'}, {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'},
    {4027, 'R'}, {4086, 'S'}, {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
};
constexpr int kLevel1First = 1601;
constexpr int kLevel1Last = 5589;
constexpr unsigned char kGb2312Low = 0xA1;
constexpr unsigned char kLevel2FirstRegion = 0xD8;
constexpr int kPositionsPerRegion = 94;

char Level1Initial(int code) {
    char letter = kLevel1Bounds[0].letter;
    for (const Level1Bound& bound : kLevel1Bounds) {
        if (bound.code > code)
            break;
        letter = bound.letter;
    }
    return letter;
}
} // namespace

CString GetPinyinInitials(LPCSTR text) {
    CString initials;
    if (text == nullptr)
        return initials;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; bytes[i] != 0;) {
        const unsigned char lead = bytes[i];
        const unsigned char trail = bytes[i + 1];
        if (lead < kGb2312Low || trail < kGb2312Low) {
            initials += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int code = (lead - 0xA0) * 100 + (trail - 0xA0);
        const int index = (lead - kLevel2FirstRegion) * kPositionsPerRegion + (trail - kGb2312Low);
        if (code >= kLevel1First && code <= kLevel1Last) {
            initials += Level1Initial(code);
        } else if (index >= 0 && index < kPinyinLevel2Count) {
            initials += kPinyinLevel2Initials[index];
        } else {
            initials += static_cast<char>(lead);
            initials += static_cast<char>(trail);
        }
        i += 2;
    }
    return initials;
}
