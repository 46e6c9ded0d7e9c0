#pragma once
// One bar's value that a chart figure keeps between repaints.
#include "common/formula/formula_value.h"
#include "platform/base/cstring.h"

struct CachedValue {
    // A missing value without attachment, then Reset.
    void Init();
    // No bar, value -1.
    void Reset();
    // The value belongs to the bar and is a number.
    bool IsValidFor(int bar) const;

    int index = -1;
    FormulaValue value;
};

// A formula parameter that a dialog shows as text.
struct FormulaParamText {
    void Init() {
        text.Empty();
        number = 0;
    }

    CString text;
    LONG number = 0;
};
