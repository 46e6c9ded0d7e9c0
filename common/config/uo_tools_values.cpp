// The tool class's text, value and screen operations.
#include <cstdarg>
#include <cstring>

#include "common/config/record_sort.h"
#include "common/config/site_record.h"
#include "common/config/uo_tools.h"
#include "common/stock/fixed_text.h"
#include "platform/gdi/sys_metrics.h"

namespace {

constexpr int kMissingHigh = 0x7FFFFFFF;
constexpr int kMissingLow = static_cast<int>(0x80000000u);
constexpr int kSmallScreenWidth = 800;
constexpr int kChannelNameWidth = 128;

template <typename T> bool isMissingValue(T value) {
    return value == static_cast<T>(kMissingHigh) || value == static_cast<T>(kMissingLow);
}

// Real values are compared with the missing marks as reals; shorts are promoted, so a short list
// runs to its null pointer.
bool isMissingValue(short value) {
    return static_cast<int>(value) == kMissingHigh || static_cast<int>(value) == kMissingLow;
}

template <typename T, typename Better> T scanValueList(const T* first, va_list args, Better better) {
    T result = *first;
    for (const T* next = va_arg(args, const T*); next; next = va_arg(args, const T*)) {
        if (isMissingValue(*next))
            break;
        if (better(*next, result))
            result = *next;
    }
    return result;
}

template <typename T> bool lessValue(T a, T b) {
    return a < b;
}
template <typename T> bool greaterValue(T a, T b) {
    return a > b;
}

} // namespace

int CUOTools::SplitString(const CString& strText, const CString& strSeparator, CStringArray& arrPieces) {
    arrPieces.RemoveAll();
    const int separatorLength = strSeparator.GetLength();
    int start = 0;
    if (separatorLength > 0) {
        for (int found = strText.Find(strSeparator, start); found >= 0;
             found = strText.Find(strSeparator, start)) {
            arrPieces.Add(strText.Mid(start, found - start));
            start = found + separatorLength;
        }
    }
    arrPieces.Add(strText.Mid(start));
    return static_cast<int>(arrPieces.GetSize());
}

#define LMR_VALUE_LIST_SCAN(name, type, better)                                                              \
    type CUOTools::name(int, const type* pFirst, ...) {                                                      \
        if (!pFirst)                                                                                         \
            return 0;                                                                                        \
        va_list args;                                                                                        \
        va_start(args, pFirst);                                                                              \
        type result = scanValueList<type>(pFirst, args, better<type>);                                       \
        va_end(args);                                                                                        \
        return result;                                                                                       \
    }
LMR_VALUE_LIST_SCAN(MinOfReals, double, lessValue)
LMR_VALUE_LIST_SCAN(MaxOfReals, double, greaterValue)
LMR_VALUE_LIST_SCAN(MinOfInts, int, lessValue)
LMR_VALUE_LIST_SCAN(MaxOfInts, int, greaterValue)
LMR_VALUE_LIST_SCAN(MinOfShorts, short, lessValue)
LMR_VALUE_LIST_SCAN(MaxOfShorts, short, greaterValue)
#undef LMR_VALUE_LIST_SCAN

int CUOTools::PercentBand(double dValue, double dUpperPercent, double dLowerPercent, double& dUpper,
                          double& dLower) {
    dUpper = dValue + dValue * dUpperPercent / 100;
    dLower = dValue + dValue * dLowerPercent / 100;
    return 1;
}

int CUOTools::CompareTypedValues(const void* pA, const void* pB, int nType) {
    return nType >= kSortKeyDouble && nType <= kSortKeySigned ? CompareRecordKeys(pA, pB, nType) : 0;
}

int CUOTools::MaskFieldBytes(DWORD dwMask) {
    return 4 * __builtin_popcount(dwMask);
}

LONG_PTR CUOTools::MapMaskBits(CMap<DWORD, DWORD, int, int>& mapOffsets, int nOffset, LONG_PTR lResult, ...) {
    va_list args;
    va_start(args, lResult);
    DWORD mask = va_arg(args, DWORD);
    if (mask == 0 || mask == 0xFFFFFFFFu) {
        va_end(args);
        return 0;
    }
    mapOffsets.RemoveAll();
    for (; mask != 0 && mask != 0xFFFFFFFFu; mask = va_arg(args, DWORD)) {
        for (int bit = 0; bit < 32; ++bit) {
            const DWORD value = DWORD{1} << bit;
            if (mask & value) {
                mapOffsets.SetAt(value, nOffset);
                nOffset += 4;
            }
        }
    }
    va_end(args);
    return lResult;
}

BOOL CUOTools::IsSmallScreen() {
    return GetSystemMetrics(SM_CXSCREEN) <= kSmallScreenWidth;
}

BOOL CUOTools::IsWindowsFamily(int nFamily) {
    // The platform layer behaves as a current system of the NT family.
    return nFamily == 0;
}

int CUOTools::ReturnZero(LONG_PTR) {
    return 0;
}

CString CUOTools::FormatPeriodText(const PeriodTextRecord& period) {
    CString text;
    switch (period.nUnit) {
    case kPeriodUnitDay:
        text.Format("%i日", period.nValue);
        break;
    case kPeriodUnitFiveMinutes: {
        // Counted in five-minute steps; the usual ones are shown as minutes.
        static const struct {
            short steps;
            int minutes;
        } kShown[] = {{1, 5}, {3, 15}, {6, 30}, {12, 60}, {24, 120}};
        int minutes = period.nValue;
        for (const auto& shown : kShown)
            if (shown.steps == period.nValue)
                minutes = shown.minutes;
        text.Format("%i分钟", minutes);
        break;
    }
    case kPeriodUnitMinute:
        text.Format("%i分钟", period.nValue);
        break;
    case kPeriodUnitSecond:
        text.Format("%i秒", period.nValue);
        break;
    default:
        break;
    }
    return text;
}

CString CUOTools::GetChannelServerName(const SiteRecord& site, int nChannel) {
    const char* name = site.szCurServer[0];
    if (nChannel >= 2 && nChannel <= 6)
        name = site.szCurServer[nChannel - 1];
    else if (nChannel == 7)
        name = site.szCurServer7;
    return FixedFieldText(name, kChannelNameWidth);
}
