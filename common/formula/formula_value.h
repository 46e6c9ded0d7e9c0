#pragma once
// The value every formula, operator and built-in function hands on: a double with a flag word and an
// optional owned attachment, and the attachment itself. All series and attachment memory comes from
// the host through two process-wide callbacks, so a formula library and the program that loaded it
// never free each other's memory with the wrong heap.
#include "platform/base/win_types.h"

#include <concepts>
#include <type_traits>

class CString;
struct ValueAttachment;

// Marker values, compared with a value's double exactly.
constexpr LONG MissingValue = 0x7FFFFFFF;
constexpr LONG SeriesResult = 0x5FFFFFFF;
constexpr LONG LowestValue = static_cast<LONG>(0x80000000u);
constexpr LONG BreakSignal = 0x1FFFFFFF;
constexpr LONG ContinueSignal = 0x2FFFFFFF;

// Kinds of host objects. The engine uses 3, 4 and 6; the others are the host's own.
enum HostObjectKind {
    HostBytes = 0,
    HostAttachment = 3,
    HostSeries = 4,
    HostEmptyText = 5,
    HostTextCopy = 6,
};

// argument: a size, a count or a pointer to the object to copy, as the kind says.
typedef void* (*HostAllocProc)(INT_PTR argument, int kind);
typedef void (*HostFreeProc)(void* object, int kind);

// Installed by the main frame before any formula runs; null until then.
extern HostAllocProc HostAlloc;
extern HostFreeProc HostFree;

// True when value is the missing marker.
inline bool IsMissing(double value) {
    return value == static_cast<double>(MissingValue);
}

struct FormulaValue {
    double value;
    LONG flags;
    ValueAttachment* attachment;

    FormulaValue() : value(MissingValue), flags(MissingValue), attachment(nullptr) {}
    FormulaValue(double number) : value(number), flags(MissingValue), attachment(nullptr) {}
    // The attachment belongs to one value only: a copy starts without one.
    FormulaValue(const FormulaValue& other) : value(other.value), flags(other.flags), attachment(nullptr) {}
    // Takes value and flags; this value's own attachment is released, never shared.
    FormulaValue& operator=(const FormulaValue& other) {
        if (this != &other) {
            Release();
            value = other.value;
            flags = other.flags;
        }
        return *this;
    }
    ~FormulaValue() { Release(); }

    // Series elements rarely carry an attachment: the test stays inline, the release does not.
    void Release() {
        if (attachment)
            ReleaseAttachment();
    }
    // Replaces the attachment by a deep copy of source, or by a fresh one when force is set.
    ValueAttachment* Attach(const ValueAttachment* source, BOOL force);
    // Value, flags and a deep copy of the source's attachment.
    void Assign(const FormulaValue* source) {
        if (!source || source == this)
            return;
        value = source->value;
        flags = source->flags;
        if (attachment || source->attachment)
            Attach(source->attachment, FALSE);
    }

    double GetDouble() const { return value; }
    void SetDouble(double number) {
        value = number;
        flags = MissingValue;
    }
    int ToInt() const { return static_cast<int>(value); }
    bool IsMissing() const { return ::IsMissing(value); }

    // Sets count elements to fill's value and flags, without attachments.
    static void FillSeries(FormulaValue* series, int count, const FormulaValue& fill);

private:
    void ReleaseAttachment();
};

// Per-bar extras of drawing and text functions.
struct ValueAttachment {
    BYTE kind;
    BYTE param1;
    BYTE param2;
    BYTE param3;
    double number;
    CString* text;
    LONG extra;
    LONG count;
    FormulaValue* series;

    ValueAttachment() { Init(); }
    ValueAttachment(const ValueAttachment&) = delete;
    ValueAttachment& operator=(const ValueAttachment&) = delete;

    void Init();
    void ClearText();
    void ClearSeries();
    void Clear() {
        ClearText();
        ClearSeries();
    }
    CString* SetText(LPCSTR source);
    FormulaValue* AllocSeries(int elements);
    // Bytes, number, text, extra and the series element by element.
    void CopyFrom(const ValueAttachment* source);
};

// The operators work on the doubles alone and never look for the missing marker: callers do.
template <class T>
concept FormulaOperand = std::same_as<std::remove_cvref_t<T>, FormulaValue> || std::is_arithmetic_v<T>;
template <class A, class B>
concept FormulaOperands = FormulaOperand<A> && FormulaOperand<B> &&
    (std::same_as<A, FormulaValue> || std::same_as<B, FormulaValue>);

inline double OperandValue(const FormulaValue& v) {
    return v.value;
}
template <class T>
requires std::is_arithmetic_v<T>
inline double OperandValue(T v) {
    return static_cast<double>(v);
}

#define LMR_FORMULA_OPERATOR(op, result_type)                                                                \
    template <class A, class B>                                                                              \
    requires FormulaOperands<A, B>                                                                           \
    inline result_type operator op(const A& a, const B& b) {                                                 \
        return result_type(OperandValue(a) op OperandValue(b));                                              \
    }
LMR_FORMULA_OPERATOR(+, FormulaValue)
LMR_FORMULA_OPERATOR(-, FormulaValue)
LMR_FORMULA_OPERATOR(*, FormulaValue)
LMR_FORMULA_OPERATOR(/, FormulaValue)
LMR_FORMULA_OPERATOR(==, bool)
LMR_FORMULA_OPERATOR(!=, bool)
LMR_FORMULA_OPERATOR(<, bool)
LMR_FORMULA_OPERATOR(<=, bool)
LMR_FORMULA_OPERATOR(>, bool)
LMR_FORMULA_OPERATOR(>=, bool)
LMR_FORMULA_OPERATOR(&&, bool)
LMR_FORMULA_OPERATOR(||, bool)
#undef LMR_FORMULA_OPERATOR

inline bool operator!(const FormulaValue& v) {
    return v.value == 0;
}
