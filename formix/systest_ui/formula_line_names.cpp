/*
 * Collects the names of a formula's output lines, preferring the definition registered under the
 * same name and type to the object passed in. A null formula gives an empty list.
 */
#include "formix/systest_ui/formula_line_names.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

std::vector<CString> FormulaLineNames(CExpression* formula) {
    std::vector<CString> names;
    CExpression* source = formula;
    CValue* found = nullptr;
    if (formula &&
        LookupFormula(GetGlobalTable(kFormulaTable), formula->GetName(), formula->GetType(), found) &&
        found && found->GetExpression())
        source = found->GetExpression();
    if (!source)
        return names;
    CString paramText;
    CFormulaDrawParamArray lines;
    FormulaDrawParamBuilder(source, paramText, lines);
    // The entries belong to this function once built, so each is deleted after its name is copied.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i])
            names.push_back(lines[i]->name);
        delete lines[i];
    }
    return names;
}
