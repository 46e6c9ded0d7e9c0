#include "formix/library/formula_recompile.h"

#include "formix/library/formix_state.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include <memory>

namespace {

// Kept on a formula the main program recompiled.
constexpr DWORD kFormulaRecompiled = 0x10;

} // namespace

int RecompileFormula(CExpression* formula, LPCSTR source) {
    CMapVariabile* map = Formix().formulaMap;
    if (!map || !formula || !source)
        return 0;
    // The given formula may be the very one the entry releases: its name and kind are read first.
    const CString name = formula->name;
    const BYTE kind = formula->kind;
    CValue* entry = nullptr;
    if (!LookupFormula(map, name, kind, entry) || !entry || !(entry->flags & ValueIsExpValue) ||
        (entry->flags & ExpValueConditionForm))
        return 0;
    auto compiled = std::make_unique<CExpression>();
    compiled->name = name;
    compiled->kind = kind;
    if (compiled->Compile(source) != 0)
        return 0;
    auto* value = static_cast<CExpValue*>(entry);
    value->ResetResult();
    CExpression* old = value->GetExpression();
    value->SetData(compiled.release());
    delete old;
    CExpression* taken = value->GetExpression();
    taken->name = name;
    taken->SetFlag(kFormulaRecompiled);
    return 1;
}
