/*
 * Implements the style records, the storage of an output line's series and format text, and the
 * conversion of a value to display text. Series and format text come from the host's allocator and
 * go back to it under the same kind, and a failed allocation leaves the line without them. The
 * range helpers at the end size a line on its first write and limit later writes to the length it
 * has.
 */
#include "common/formula/output_line.h"

#include "common/formula/calc_param.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

// Init runs first to give id, name, flag and extraWord their defaults, which the arguments do not
// cover.
ColorProperty::ColorProperty(COLORREF colourValue, LONG widthValue, LONG penStyleValue) {
    Init();
    colour = colourValue;
    width = widthValue;
    penStyle = penStyleValue;
}

ColorProperty::ColorProperty(SHORT idValue, COLORREF colourValue, LONG widthValue, LONG penStyleValue,
                             LPCSTR nameText)
    : ColorProperty(colourValue, widthValue, penStyleValue) {
    id = idValue;
    name = nameText;
}

void ColorProperty::Init() {
    id = -1;
    colour = 0xFFFFFF;
    width = 0;
    penStyle = 0;
    name.Empty();
    flag = 0;
    extraWord = 0;
}

void ColorProperty::Assign(const ColorProperty& other) {
    id = other.id;
    colour = other.colour;
    width = other.width;
    penStyle = other.penStyle;
    name = other.name;
}

void ColorProperty::CopyFrom(const ColorProperty* other) {
    if (other) {
        Assign(*other);
        return;
    }
    // A COLORREF holds blue in its high colour byte, so 0xFFFF00 below is full blue and green
    // without red. The flag and extraWord stay as they are, as in Assign.
    id = -1;
    width = 1;
    penStyle = 1;
    colour = 0xFFFF00;
}

COLORREF ColorProperty::InvertColor() const {
    // The mask clears the top byte that the complement sets: red 0x0000FF becomes 0xFFFF00.
    return ~colour & 0xFFFFFF;
}

FontProperty::FontProperty(SHORT idValue, CObject* fontObject, LPCSTR nameText)
    : id(idValue), font(fontObject), name(nameText) {}

FontProperty::~FontProperty() {
    delete font;
}

void FontProperty::Init() {
    id = -1;
    font = nullptr;
    name.Empty();
}

CLineProperty::~CLineProperty() {
    FreeSeries();
    FreeFormatText();
}

// The second argument is ignored. Any size other than the current capacity, even a smaller one,
// replaces the array: going from 100 to 80 frees it and allocates 80. If that allocation fails,
// the line has no series and count is 0.
void CLineProperty::SetSeriesSize(int n, int) {
    if (n <= 0) {
        FreeSeries();
        return;
    }
    if (!series || n != capacity) {
        FreeSeries();
        if (HostAlloc)
            series = static_cast<FormulaValue*>(HostAlloc(n, HostSeries));
        if (!series)
            return;
        capacity = n;
        // The host makes every element of a new series missing.
        count = n;
        return;
    }
    // A reused array still holds its old values, so each element is reset to missing here.
    count = n;
    for (int i = 0; i < count; ++i)
        series[i] = FormulaValue();
}

void CLineProperty::FreeSeries() {
    if (series && HostFree)
        HostFree(series, HostSeries);
    series = nullptr;
    count = 0;
    capacity = 0;
}

// A result of 0 can mean a real zero, a missing element or an index out of range.
int CLineProperty::GetValueAt(int i) const {
    if (!series || i < 0 || i >= count || series[i].IsMissing())
        return 0;
    return series[i].ToInt();
}

void CLineProperty::ResetValues() {
    value1 = FormulaValue();
    value2 = FormulaValue();
}

void CLineProperty::SetFormatText(LPCSTR text) {
    FreeFormatText();
    if (HostAlloc)
        formatText = static_cast<CString*>(HostAlloc(1, HostEmptyText));
    if (formatText)
        *formatText = text;
}

void CLineProperty::FreeFormatText() {
    if (formatText && HostFree)
        HostFree(formatText, HostEmptyText);
    formatText = nullptr;
}

namespace {

// Rebuilds a stored format text so that it holds exactly one numeric conversion in a form that is
// safe to hand to printf with one argument: integer conversions take a 64-bit integer, the others a
// double. Anything else (no conversion, two, '*' widths, strings, pointers) is refused, and the
// caller shows the text as it stands.
bool SafeNumericFormat(const CString& text, CString& safe, bool& integer) {
    // On success, safe holds the rebuilt format and integer says which argument type it takes:
    // "%5.2f%%" stays as it is with integer false, and "%I64d" becomes "%lld" with integer true.
    safe.Empty();
    int conversions = 0;
    const char* p = text.GetString();
    while (*p) {
        if (*p != '%') {
            safe.AppendChar(*p++);
            continue;
        }
        if (p[1] == '%') {
            safe.Append("%%");
            p += 2;
            continue;
        }
        CString conversion("%");
        ++p;
        // The test of *p is needed because strchr also finds the terminating zero, and the loop
        // would run past the end of the text.
        while (*p && std::strchr("-+ #0", *p))
            conversion.AppendChar(*p++);
        while (*p >= '0' && *p <= '9')
            conversion.AppendChar(*p++);
        if (*p == '.') {
            conversion.AppendChar(*p++);
            while (*p >= '0' && *p <= '9')
                conversion.AppendChar(*p++);
        }
        // Length prefixes are dropped because the argument type is fixed: "%ld" and "%I32d" both
        // end up as "%lld", and "%Lf" as "%f".
        if (p[0] == 'I' && ((p[1] == '6' && p[2] == '4') || (p[1] == '3' && p[2] == '2')))
            p += 3;
        while (*p && std::strchr("hlLqjzt", *p))
            ++p;
        if (*p && std::strchr("diuoxX", *p)) {
            integer = true;
            conversion.Append("ll");
        } else if (*p && std::strchr("fFeEgGaA", *p)) {
            integer = false;
        } else {
            return false;
        }
        conversion.AppendChar(*p++);
        safe += conversion;
        ++conversions;
    }
    // Two conversions are refused as well, since only one argument is passed.
    return conversions == 1;
}

// Converting a double outside the range of long long is undefined, so such values are clamped
// first. The limit is 2^63, which a double holds exactly while LLONG_MAX does not, hence >= rather
// than >.
long long SaturatedInteger(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return LLONG_MAX;
    if (value <= -9.2233720368547758e18)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

} // namespace

// An attached text wins even over a missing value. Otherwise missing gives an empty text, then the
// line's format applies, and three decimals are the default: 12.7 shows as "12" with "%d" and as
// "12.700" without a format.
CString CLineProperty::FormatValue(const FormulaValue& value) const {
    if (value.attachment && value.attachment->text)
        return *value.attachment->text;
    if (value.IsMissing())
        return CString();
    CString result;
    // A format text without any '%' is ignored, and the default below is used.
    if (formatText && formatText->Find('%') >= 0) {
        CString safe;
        bool integer = false;
        if (!SafeNumericFormat(*formatText, safe, integer))
            return *formatText;
        if (integer)
            result.Format(safe, SaturatedInteger(value.value));
        else
            result.Format(safe, value.value);
        return result;
    }
    result.Format("%.3f", value.value);
    return result;
}

// The exception is thrown by pointer, so whoever catches it has to call Delete on it.
int IndicatorLineDef::CompareName(LPCSTR text) const {
    if (!text)
        throw new CException;
    return name.CompareNoCase(text);
}

// Elements without a text add nothing and no separator is inserted; a null record or one without a
// series gives an empty text.
CString SeriesText(const CalcParam* param) {
    CString text;
    if (!param || !param->series)
        return text;
    for (int i = 0; i < param->count; ++i) {
        const ValueAttachment* attachment = param->series[i].attachment;
        if (attachment && attachment->text)
            text += *attachment->text;
    }
    return text;
}

// A line of 50 elements asked for end 80 answers 50, while one without a series is sized to 80 and
// answers 80. The answer can lie below the caller's first position, which leaves nothing to write.
int WritableEnd(CLineProperty* line, int end) {
    if (!line->series)
        line->SetSeriesSize(end, 0);
    return std::min(end, line->count);
}

// The checks come before WritableEnd because that call may allocate: a missing number must not
// give an empty line a series. For 5 over 3..10 an unsized line gets 10 elements and the answer is
// 10; for a missing number the answer is 3.
int NumberAnswerEnd(CLineProperty* line, double value, int first, int end) {
    if (IsMissing(value) || !WriteReaches(line, first, end))
        return first;
    return WritableEnd(line, end);
}
