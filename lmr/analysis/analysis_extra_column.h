#pragma once
// One extra column of an analysis report: its caption, the id the report shows it under and the
// formula that computes it.
#include "common/formula/builtin_impl.h"
#include "platform/base/cstring.h"

#include <vector>

class CExpression;

struct AnalysisExtraColumn {
    // -1 until a calculation assigns one.
    int columnId = -1;
    CString caption;
    // Null when no formula has the name.
    CExpression* formula = nullptr;
    // The constant arguments the formula is called with.
    std::vector<double> parameters;
    // The built-in function of that name, which the run calls directly; null for a formula.
    BuiltinImpl builtin = nullptr;
};
