#pragma once
// One cell of a numeric edit: a digit, placeholder or decimal point of the value, or one character
// the formatted display adds around it (group symbol, prefix, suffix, spacer, negative mark).
#include "platform/base/runtime_class.h"

class CVqNumericData : public CObject {
    DECLARE_DYNCREATE(CVqNumericData)
public:
    enum Kind {
        kDecimalPoint = 0,
        kGroupSymbol,
        kPlaceholder,
        kDigit,
        kPrefix,
        kSuffix,
        kSpacer,
        kNegativeMark
    };

    CVqNumericData() = default;
    CVqNumericData(int kind, char character) : m_kind(kind), m_character(character) {}

    bool IsKind(int kind) const { return m_kind == kind; }
    // A placeholder takes '#', a digit cell takes a digit; the other kinds take nothing.
    bool Accepts(char character) const;
    void CopyFrom(const CVqNumericData& other) {
        m_kind = other.m_kind;
        m_character = other.m_character;
    }
    // Cells holding a character of the number itself, as opposed to its decoration.
    bool HoldsValueChar() const {
        return m_kind == kDecimalPoint || m_kind == kPlaceholder || m_kind == kDigit;
    }

    int m_kind = kDigit;
    char m_character = 0;
};
