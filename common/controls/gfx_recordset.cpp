#include "common/controls/gfx_recordset.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

GfxValue GfxValue::Int(int32_t value) {
    GfxValue made;
    made.kind = Kind::Int32;
    made.integer = value;
    return made;
}

GfxValue GfxValue::Text(const CString& value) {
    GfxValue made;
    made.kind = Kind::Text;
    made.text = value;
    return made;
}

GfxValue GfxValue::Boolean(bool value) {
    GfxValue made;
    made.kind = Kind::Bool;
    made.integer = value ? 1 : 0;
    return made;
}

GfxValue GfxValue::Real(double value) {
    GfxValue made;
    made.kind = Kind::Double;
    made.number = value;
    return made;
}

GfxValue GfxValue::Money(int64_t tenThousandths) {
    GfxValue made;
    made.kind = Kind::Currency;
    made.integer = tenThousandths;
    return made;
}

GfxValue GfxValue::Moment(time_t value) {
    GfxValue made;
    made.kind = Kind::Date;
    made.date = value;
    return made;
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
        text.Format("%f", value.number);
        return true;
    case GfxValue::Kind::Currency: {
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
    return false;
}

int CGfxRecordset::FindField(const CString& name) const {
    for (int field = 0; field < GetFieldCount(); ++field)
        if (GetFieldInfo(field).name.CompareNoCase(name) == 0)
            return field;
    return -1;
}
