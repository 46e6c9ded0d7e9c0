#pragma once
// A formula parameter as tests write one: its range, its value now and the step its spin takes.
#include "common/formula/value_kinds.h"

namespace formula_testing {

// A new parameter value for CExpression::AddParam, which takes it over.
inline CNumericValue* NumericParam(double minimum, double maximum, double current, double step) {
    auto* value = new CNumericValue;
    value->SetMinimum(minimum);
    value->SetMaximum(maximum);
    value->SetCurrent(current);
    value->SetStep(step);
    return value;
}

} // namespace formula_testing
