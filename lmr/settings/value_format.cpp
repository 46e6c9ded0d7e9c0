#include "lmr/settings/value_format.h"

#include "lmr/settings/public_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long long kYiUnit = 100000000;
constexpr long long kWanUnit = 100000;

// Collects the text and copies it out cut to the caller's room.
class FormattedValue {
public:
    void Append(const char* text) { m_text += text; }
    template <typename... Args> void Print(const char* format, Args... args) {
        char piece[kFormattedValueSize * 8];
        std::snprintf(piece, sizeof(piece), format, args...);
        m_text += piece;
    }
    void Replace(const char* text) { m_text = text; }
    void CopyTo(char* out, size_t outSize) const {
        if (out == nullptr || outSize == 0)
            return;
        const size_t length = std::min(m_text.size(), outSize - 1);
        std::memcpy(out, m_text.data(), length);
        out[length] = '\0';
    }

private:
    std::string m_text;
};

int boundedDecimals(short decimals) {
    return std::clamp(static_cast<int>(decimals), -kMostValueDecimals, kMostValueDecimals);
}

void appendSignColumn(FormattedValue& text, bool above, bool below, bool blankAbove, bool blankBelow) {
    if (above)
        text.Append(blankAbove ? " " : "+");
    else if (below)
        text.Append(blankBelow ? " " : "-");
    else
        text.Append(" ");
}

} // namespace

CString GetZeroValueText() {
    return CString(g_zeroValueText);
}

void FormatLongValue(int value, int reference, int divisor, short decimals, char* out, short flags,
                     size_t outSize) {
    FormattedValue text;
    const long long wide = value;
    const long long by = divisor == 0 ? 1 : divisor;
    const int places = boundedDecimals(decimals);
    const bool absolute = (flags & (kFormatPercent | kFormatAbsolute)) != 0;
    if (value == 0) {
        if (flags & kFormatZeroBlank)
            text.Append(" ");
        else if (flags & kFormatZeroDecimals)
            text.Append(" 0.00");
        else if (flags & kFormatZeroPercent)
            text.Append(" 0.00%");
        else
            text.Append(g_zeroValueText);
        text.CopyTo(out, outSize);
        return;
    }
    appendSignColumn(text, value > reference, value < reference, flags & kFormatNoPlus,
                     flags & kFormatNoMinus);
    const long long quotient = wide / by;
    if (places < 0) {
        text.Print("%0*lld", -places, quotient);
    } else if (places > 0) {
        const double exact = static_cast<double>(wide) / static_cast<double>(by);
        text.Print("%.*f", places, absolute ? std::fabs(exact) : exact);
    } else if (quotient == 0) {
        text.Replace((flags & kFormatZeroBlank) ? " " : g_zeroValueText);
        text.CopyTo(out, outSize);
        return;
    } else if (absolute) {
        text.Print("%lld", quotient < 0 ? -quotient : quotient);
    } else if (by == 1 && quotient >= kYiUnit) {
        text.Print("%.2f亿", static_cast<double>(wide) / 1e8);
    } else if (by == 1 && quotient >= kWanUnit) {
        text.Print("%.2f万", static_cast<double>(wide) / 1e4);
    } else {
        text.Print("%lld", quotient);
    }
    if (flags & kFormatPercent)
        text.Append("%");
    text.CopyTo(out, outSize);
}

void FormatDoubleValue(double value, int reference, int divisor, short decimals, char* out, short flags,
                       size_t outSize) {
    FormattedValue text;
    const double by = divisor == 0 ? 1.0 : static_cast<double>(divisor);
    const int places = boundedDecimals(decimals);
    if (value == 0.0) {
        if (flags & kFormatZeroBlank)
            text.Append(" ");
        else if (flags & kFormatZeroDecimals)
            text.Append(" 0.00");
        else
            text.Append(g_zeroValueText);
        text.CopyTo(out, outSize);
        return;
    }
    appendSignColumn(text, value > reference, value < reference,
                     (flags & (kFormatNoPlus | kFormatZeroPercent | kFormatUnsignedPlus)) != 0,
                     (flags & kFormatNoMinus) != 0);
    const double quotient = value / by;
    const bool percent = (flags & (kFormatPercent | kFormatZeroPercent)) != 0;
    if (places < 0) {
        text.Print("%0*.0f", -places, std::trunc(quotient));
    } else if (places > 0) {
        const bool absolute =
            (flags & (kFormatPercent | kFormatZeroPercent | kFormatUnsignedPlus | kFormatAbsolute)) != 0;
        text.Print("%.*f", places, absolute ? std::fabs(quotient) : quotient);
    } else if (quotient == 0.0) {
        text.Replace((flags & kFormatZeroBlank) ? " " : g_zeroValueText);
    } else if (by == 1.0 && quotient >= 1e8) {
        text.Print("%.2f亿", static_cast<double>(static_cast<float>(value)) / 1e8);
    } else if (by == 1.0 && quotient >= 1e5) {
        text.Print("%.2f万", static_cast<double>(static_cast<float>(value)) / 1e4);
    } else if (flags & kFormatZeroDecimals) {
        text.Print("%.f%%", std::round(static_cast<double>(static_cast<float>(quotient))));
        text.CopyTo(out, outSize);
        return;
    } else {
        // Printed signed: a negative quotient is not a huge unsigned number.
        text.Print("%.0f", std::trunc(quotient));
    }
    if (percent)
        text.Append("%");
    text.CopyTo(out, outSize);
}

CString LongValueText(int value, int reference, int divisor, short decimals, short flags) {
    char text[kFormattedValueSize];
    FormatLongValue(value, reference, divisor, decimals, text, flags);
    return text;
}

CString DoubleValueText(double value, int reference, int divisor, short decimals, short flags) {
    char text[kFormattedValueSize];
    FormatDoubleValue(value, reference, divisor, decimals, text, flags);
    return text;
}

void FormatValueText(double value, int reference, int divisor, short decimals, char* out, short flags,
                     size_t outSize) {
    FormatDoubleValue(value, reference, divisor, decimals, out, flags, outSize);
}

void FormatUnsignedValue(unsigned value, int reference, int divisor, short decimals, char* out, short flags,
                         size_t outSize) {
    FormatDoubleValue(static_cast<double>(value), reference, divisor, decimals, out, flags, outSize);
}
