/*
 * Makes typed values, compares them, writes them as text and finds a field by name. The makers go
 * through ValueWith, which sets the kind and one data field and leaves the others at their
 * defaults; equality relies on that, since it compares all of them.
 */
#include "common/controls/gfx_recordset.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

// A value of the kind with the one field that kind uses set.
template <class Field, class T>
GfxValue ValueWith(GfxValue::Kind kind, Field GfxValue::*field, const T& value) {
    GfxValue made;
    made.kind = kind;
    made.*field = value;
    return made;
}

} // namespace

GfxValue GfxValue::Int(int32_t value) {
    return ValueWith(Kind::Int32, &GfxValue::integer, value);
}

GfxValue GfxValue::Text(const CString& value) {
    return ValueWith(Kind::Text, &GfxValue::text, value);
}

GfxValue GfxValue::Boolean(bool value) {
    // Booleans share integer with the whole numbers and money; the kind tells them apart.
    return ValueWith(Kind::Bool, &GfxValue::integer, value ? 1 : 0);
}

GfxValue GfxValue::Real(double value) {
    return ValueWith(Kind::Double, &GfxValue::number, value);
}

GfxValue GfxValue::Money(int64_t tenThousandths) {
    return ValueWith(Kind::Currency, &GfxValue::integer, tenThousandths);
}

GfxValue GfxValue::Moment(time_t value) {
    return ValueWith(Kind::Date, &GfxValue::date, value);
}

bool GfxValue::operator==(const GfxValue& other) const {
    return kind == other.kind && integer == other.integer && number == other.number && date == other.date &&
           text == other.text;
}

bool GfxValueText(const GfxValue& value, CString& text) {
    switch (value.kind) {
    case GfxValue::Kind::Byte:
    case GfxValue::Kind::Int16:
    case GfxValue::Kind::Int32:
        text.Format("%d", static_cast<int>(value.integer));
        return true;
    case GfxValue::Kind::Float:
    case GfxValue::Kind::Double:
        // %f writes six decimals: 1.5 becomes "1.500000".
        text.Format("%f", value.number);
        return true;
    case GfxValue::Kind::Currency: {
        // The sign is written apart because a small amount loses it in the division: -5000 / 10000
        // is 0, and the text must be "-0.5000".
        const int64_t units = value.integer < 0 ? -value.integer : value.integer;
        text.Format("%s%" PRId64 ".%04" PRId64, value.integer < 0 ? "-" : "", units / 10000, units % 10000);
        return true;
    }
    case GfxValue::Kind::Date: {
        // The names are the C locale's, whatever the user's locale says.
        static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
        static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
        struct tm local {};
        // localtime_r gives null when the year cannot be represented, and text is left as it was.
        if (localtime_r(&value.date, &local) == nullptr)
            return false;
        text.Format("%s, %s %02d, %d", kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday,
                    local.tm_year + 1900);
        return true;
    }
    case GfxValue::Kind::Text:
        text = value.text;
        return true;
    case GfxValue::Kind::Bool:
        text = value.integer ? "true" : "false";
        return true;
    case GfxValue::Kind::Null:
        break;
    }
    // A null value has no text: the result is false and text keeps its content.
    return false;
}

int CGfxRecordset::FindField(const CString& name) const {
    // Case is ignored and the first match wins. The -1 for no match is what Requery in the memory
    // recordset tests to leave rows unsorted.
    for (int field = 0; field < GetFieldCount(); ++field)
        if (GetFieldInfo(field).name.CompareNoCase(name) == 0)
            return field;
    return -1;
}
