/*
 * Keeps rows in m_records and reads them through m_order, a list of row indexes, so a sort
 * rearranges the indexes and leaves the rows in place. Moves and FindFirst go through Visit, which
 * checks the position and raises the count that GetRecordCount reports. Changing a row takes Edit,
 * then SetFieldValue, then Update: changes gather in the copy m_edited and reach the row in
 * Update. SetSort merely stores the order wanted; Requery applies it.
 */
#include "common/controls/gfx_memory_recordset.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

namespace {

// The whole text must be the number: "12x" and an empty text give nothing, though strtoll skips
// leading spaces. errno is cleared first because strtoll sets it on overflow but does not reset it
// on success.
std::optional<long long> WholeNumber(const CString& text, long long low, long long high) {
    const char* start = text;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || *end != '\0' || errno == ERANGE || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> RealNumber(const CString& text) {
    const char* start = text;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // strtod also accepts "inf" and "nan" and turns an overflow such as 1e999 into infinity;
    // isfinite refuses all three.
    if (end == start || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<GfxValue> ValueOfText(GfxFieldType type, const CString& text) {
    GfxValue value;
    switch (type) {
    case GfxFieldType::Text:
        return GfxValue::Text(text);
    case GfxFieldType::Bool:
        if (text.CompareNoCase("true") == 0 || text == "1")
            return GfxValue::Boolean(true);
        if (text.CompareNoCase("false") == 0 || text == "0")
            return GfxValue::Boolean(false);
        return std::nullopt;
    case GfxFieldType::Byte:
    case GfxFieldType::Int16:
    case GfxFieldType::Int32: {
        const auto kind = type == GfxFieldType::Byte    ? GfxValue::Kind::Byte
                          : type == GfxFieldType::Int16 ? GfxValue::Kind::Int16
                                                        : GfxValue::Kind::Int32;
        const long long low = type == GfxFieldType::Byte    ? 0
                              : type == GfxFieldType::Int16 ? std::numeric_limits<int16_t>::min()
                                                            : std::numeric_limits<int32_t>::min();
        const long long high = type == GfxFieldType::Byte    ? 255
                               : type == GfxFieldType::Int16 ? std::numeric_limits<int16_t>::max()
                                                             : std::numeric_limits<int32_t>::max();
        const auto number = WholeNumber(text, low, high);
        if (!number)
            return std::nullopt;
        // The kind is set by hand because GfxValue::Int would make each of these an Int32, and
        // operator== compares kinds.
        value.kind = kind;
        value.integer = *number;
        return value;
    }
    case GfxFieldType::Float:
    case GfxFieldType::Double: {
        const auto number = RealNumber(text);
        if (!number)
            return std::nullopt;
        value = GfxValue::Real(*number);
        value.kind = type == GfxFieldType::Float ? GfxValue::Kind::Float : GfxValue::Kind::Double;
        return value;
    }
    case GfxFieldType::Currency: {
        const auto number = RealNumber(text);
        // Money is held in ten-thousandths, so "12.34" becomes 123400. The limit keeps the product
        // at or below 9.0e18, inside the 64-bit range of about 9.22e18.
        if (!number || std::fabs(*number) > 9.0e14)
            return std::nullopt;
        return GfxValue::Money(std::llround(*number * 10000));
    }
    case GfxFieldType::Date: {
        // The zeroed tm leaves the time at midnight, and strptime must consume the whole text. A
        // tm_isdst of -1 has mktime work out whether daylight saving applies on that day.
        struct tm local {};
        const char* end = strptime(text, "%A, %B %d, %Y", &local);
        if (end == nullptr || *end != '\0')
            return std::nullopt;
        local.tm_isdst = -1;
        return GfxValue::Moment(mktime(&local));
    }
    }
    return std::nullopt;
}

// The order of two values of one field: numbers by value, texts byte by byte, nulls first.
int CompareValues(const GfxValue& a, const GfxValue& b) {
    // A null against a value gives 0 - 1 = -1, and two nulls give 0. Past this test only the kind
    // of a picks the comparison, so both values must be of the same kind.
    if (a.kind == GfxValue::Kind::Null || b.kind == GfxValue::Kind::Null)
        return (a.kind != GfxValue::Kind::Null) - (b.kind != GfxValue::Kind::Null);
    if (a.kind == GfxValue::Kind::Text)
        return a.text.Compare(b.text);
    if (a.kind == GfxValue::Kind::Float || a.kind == GfxValue::Kind::Double)
        return (a.number > b.number) - (a.number < b.number);
    if (a.kind == GfxValue::Kind::Date)
        return (a.date > b.date) - (a.date < b.date);
    return (a.integer > b.integer) - (a.integer < b.integer);
}

} // namespace

CGfxMemoryRecordset::CGfxMemoryRecordset(std::vector<GfxFieldInfo> fields) : m_fields(std::move(fields)) {}

void CGfxMemoryRecordset::AddRecord(std::vector<GfxValue> values) {
    // Short rows are filled up with default values and long ones cut, so a valid field index is
    // valid in each row. The new row goes last whatever the sort, until Requery.
    values.resize(m_fields.size());
    m_records.push_back(std::move(values));
    m_order.push_back(static_cast<int>(m_records.size()) - 1);
    m_counted = std::max(m_counted, 1);
}

const GfxValue& CGfxMemoryRecordset::Value(int record, int field) const {
    return m_records[static_cast<size_t>(m_order[static_cast<size_t>(record)])][static_cast<size_t>(field)];
}

GfxFieldInfo CGfxMemoryRecordset::GetFieldInfo(int field) const {
    return ValidField(field) ? m_fields[static_cast<size_t>(field)] : GfxFieldInfo{};
}

bool CGfxMemoryRecordset::Visit(int position) {
    if (!m_open || position < 0 || position >= static_cast<int>(m_order.size()))
        return false;
    m_current = position;
    // The count grows with the furthest position reached: with ten rows, MoveFirst reports 1 and
    // MoveLast 10.
    m_counted = std::max(m_counted, position + 1);
    m_editing = false;
    return true;
}

bool CGfxMemoryRecordset::MoveFirst() {
    return Visit(0);
}

bool CGfxMemoryRecordset::MoveNext() {
    if (!m_open || IsEOF())
        return false;
    // Stepping off the last of five rows, Visit(5) fails, m_current becomes 5 and IsEOF turns
    // true, yet the step still counts as done; the next call returns false.
    if (!Visit(m_current + 1))
        m_current = static_cast<int>(m_order.size());
    return true;
}

bool CGfxMemoryRecordset::MoveLast() {
    return Visit(static_cast<int>(m_order.size()) - 1);
}

bool CGfxMemoryRecordset::SetAbsolutePosition(int position) {
    return Visit(position);
}

bool CGfxMemoryRecordset::GetFieldValue(int field, GfxValue& value) const {
    if (!m_open || IsEOF() || !ValidField(field))
        return false;
    value = Value(m_current, field);
    return true;
}

bool CGfxMemoryRecordset::Edit() {
    if (!m_open || IsEOF())
        return false;
    m_edited = m_records[static_cast<size_t>(m_order[static_cast<size_t>(m_current)])];
    m_editing = true;
    return true;
}

bool CGfxMemoryRecordset::SetFieldValue(int field, const CString& text) {
    if (!m_editing || !ValidField(field))
        return false;
    const auto value = ValueOfText(m_fields[static_cast<size_t>(field)].type, text);
    if (!value)
        return false;
    m_edited[static_cast<size_t>(field)] = *value;
    return true;
}

bool CGfxMemoryRecordset::Update() {
    if (!m_editing)
        return false;
    m_records[static_cast<size_t>(m_order[static_cast<size_t>(m_current)])] = m_edited;
    m_editing = false;
    return true;
}

bool CGfxMemoryRecordset::Requery() {
    if (!m_open)
        return false;
    CString name = m_sort;
    bool descending = false;
    if (name.GetLength() > 5 && name.Right(5).CompareNoCase(" DESC") == 0) {
        descending = true;
        name = name.Left(name.GetLength() - 5);
    }
    const int field = FindField(name);
    // Starting again from the order of adding makes equal rows keep that order under the stable
    // sort, and an unknown field name leaves the rows in it.
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = static_cast<int>(i);
    if (field >= 0)
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            const int order = CompareValues(m_records[static_cast<size_t>(a)][static_cast<size_t>(field)],
                                            m_records[static_cast<size_t>(b)][static_cast<size_t>(field)]);
            // Both directions use a strict test, as std::stable_sort requires, so equal rows stay
            // unmoved when descending too.
            return descending ? order > 0 : order < 0;
        });
    m_current = 0;
    m_counted = m_order.empty() ? 0 : 1;
    m_editing = false;
    return true;
}

bool CGfxMemoryRecordset::FindFirst(int field, const GfxValue& value) {
    if (!m_open || !ValidField(field))
        return false;
    // The search covers the current order from its start, and equality includes the kind: a Byte 5
    // does not match an Int32 5.
    for (int position = 0; position < static_cast<int>(m_order.size()); ++position)
        if (Value(position, field) == value)
            return Visit(position);
    return false;
}
