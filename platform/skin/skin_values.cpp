/*
 * Turns attribute text into numbers, switches, colours and rectangles, and cuts attribute lists
 * into name and value pairs. The integer, rectangle and size parsers share parseNumbers, which
 * applies the range and refuses leftovers, so they differ just in count and limits. The value
 * parsers write their result only on success, while SplitAttributeList appends as it goes.
 */
#include "platform/skin/skin_values.h"

#include "platform/base/hex_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace DuiLib {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Parses a decimal number at text, blanks around it allowed; end is where it stopped.
bool parseNumber(const char* text, const char** end, long long& out) {
    while (isBlank(*text))
        ++text;
    if (!*text)
        return false;
    char* stop = nullptr;
    // strtoll reports overflow through errno but does not clear it, so an older ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtoll(text, &stop, 10);
    if (stop == text || errno == ERANGE)
        return false;
    while (isBlank(*stop))
        ++stop;
    *end = stop;
    return true;
}

// Reads `count` (at most 4) numbers separated by commas, each within [low, high], and nothing else;
// out is written only on success.
bool parseNumbers(LPCSTR text, int count, int low, int high, int* out) {
    if (!text)
        return false;
    const char* at = text;
    int values[4];
    for (int i = 0; i < count; ++i) {
        long long value = 0;
        // The range is checked while the value is still long long, before the narrowing cast could
        // change it.
        if (!parseNumber(at, &at, value) || value < low || value > high)
            return false;
        values[i] = static_cast<int>(value);
        if (i + 1 < count) {
            if (*at != ',')
                return false;
            ++at;
        }
    }
    // With count 2, "1,2,3" stops at the second comma and is refused.
    if (*at != '\0')
        return false;
    std::copy(values, values + count, out);
    return true;
}

} // namespace

bool ParseInt(LPCSTR text, int low, int high, int& out) {
    return parseNumbers(text, 1, low, high, &out);
}

bool ParseBool(LPCSTR text, bool& out) {
    if (!text)
        return false;
    if (std::strcmp(text, "true") == 0) {
        out = true;
        return true;
    }
    if (std::strcmp(text, "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

bool ParseColor(LPCSTR text, DWORD& out) {
    if (!text)
        return false;
    const char* digits = text;
    if (*digits == '#')
        ++digits;
    else if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits += 2;
    else
        return false;
    const size_t count = std::strlen(digits);
    // At most eight digits also keeps the value within 32 bits. "#102030" becomes 0xFF102030,
    // while eight digits keep the alpha they state.
    if (count != 6 && count != 8)
        return false;
    DWORD value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = platform::HexDigitValue(digits[i]);
        if (d < 0)
            return false;
        value = (value << 4) | static_cast<DWORD>(d);
    }
    out = count == 6 ? (0xFF000000u | value) : value;
    return true;
}

bool ParseRect(LPCSTR text, RECT& out) {
    int v[4];
    if (!parseNumbers(text, 4, -kMaxExtent, kMaxExtent, v))
        return false;
    // Order is not checked, so right may be less than left.
    out = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

bool ParseSize(LPCSTR text, SIZE& out) {
    int v[2];
    if (!parseNumbers(text, 2, 0, kMaxExtent, v))
        return false;
    out = SIZE{v[0], v[1]};
    return true;
}

// out is not cleared first, and pairs found before an error stay in it, so pass an empty vector
// and drop it on false.
bool SplitAttributeList(LPCSTR list, std::vector<AttributePair>& out) {
    if (!list)
        return false;
    const char* at = list;
    for (;;) {
        while (isBlank(*at))
            ++at;
        if (!*at)
            return true;
        const char* nameStart = at;
        while (*at && *at != '=' && !isBlank(*at))
            ++at;
        CString name(nameStart, static_cast<int>(at - nameStart));
        while (isBlank(*at))
            ++at;
        if (name.IsEmpty() || *at != '=')
            return false;
        ++at;
        while (isBlank(*at))
            ++at;
        const char quote = *at;
        if (quote != '"' && quote != '\'')
            return false;
        const char* valueStart = ++at;
        // Only the opening kind of quote ends a value, so text="it's" holds one value; there is no
        // escape.
        while (*at && *at != quote)
            ++at;
        if (!*at)
            return false;
        out.push_back({name, CString(valueStart, static_cast<int>(at - valueStart))});
        ++at;
    }
}

} // namespace DuiLib
