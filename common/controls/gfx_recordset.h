#pragma once
// The records an owner-drawn list can show in place of its own items: a table of typed fields the
// owner opens and keeps alive while the list is bound to it. The list reads a record by position,
// writes an edited value back, has the table sorted by a field and finds lookup values in a second
// table. Errors of the store are answered as false; the list decides what they mean.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <ctime>

enum class GfxFieldType { Bool, Byte, Int16, Int32, Currency, Float, Double, Date, Text };

struct GfxFieldInfo {
    CString name;
    GfxFieldType type = GfxFieldType::Text;
};

// A field's value. Currency is in ten-thousandths; a date is a moment in local time.
struct GfxValue {
    enum class Kind { Null, Byte, Int16, Int32, Float, Double, Currency, Date, Text, Bool };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double number = 0;
    time_t date = 0;
    CString text;

    static GfxValue Int(int32_t value);
    static GfxValue Text(const CString& value);
    static GfxValue Boolean(bool value);
    static GfxValue Real(double value);
    static GfxValue Money(int64_t tenThousandths);
    static GfxValue Moment(time_t value);
    bool operator==(const GfxValue& other) const;
};

// The value as the list shows it: "%d" integers, "%f" reals, currency with four decimals, dates as
// "Tuesday, March 04, 2025", texts as they are, "true"/"false"; false for a null value.
bool GfxValueText(const GfxValue& value, CString& text);

class CGfxRecordset {
public:
    virtual ~CGfxRecordset() = default;
    virtual bool IsOpen() const = 0;
    virtual int GetFieldCount() const = 0;
    virtual GfxFieldInfo GetFieldInfo(int field) const = 0;
    // The index of the field of that name, letter case ignored; -1 when none has it.
    int FindField(const CString& name) const;
    // The records counted so far; complete once the last record was visited.
    virtual int GetRecordCount() const = 0;
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual bool MoveLast() = 0;
    virtual bool IsEOF() const = 0;
    virtual bool SetAbsolutePosition(int position) = 0;
    virtual bool GetFieldValue(int field, GfxValue& value) const = 0;
    // Writing: edit the current record, set values, update.
    virtual bool Edit() = 0;
    virtual bool SetFieldValue(int field, const CString& text) = 0;
    virtual bool Update() = 0;
    // The order the next requery gives: a field name, with " DESC" after it for a descending one.
    virtual void SetSort(const CString& sort) = 0;
    virtual bool Requery() = 0;
    // Makes the first record whose field equals the value the current one; false when none does.
    virtual bool FindFirst(int field, const GfxValue& value) = 0;
};
