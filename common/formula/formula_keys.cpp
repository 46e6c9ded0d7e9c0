/*
 * Builds the keys of the formula table and finds formulas, variables and built-in functions by
 * name. A formula's key is a character for its kind followed by the name, so an indicator A ("1A")
 * and a system A ("2A") can share one table. Formula names are used as given, while variable and
 * built-in names are put in upper case first.
 */
#include "common/formula/formula_keys.h"

#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

namespace {


CString UpperName(LPCSTR name) {
    CString upper(name ? name : "");
    upper.MakeUpper();
    return upper;
}

// A key stored with a null value counts as found, so callers must be ready for a null out.
BOOL LookupKey(CMapVariabile* table, LPCSTR key, CValue*& out) {
    CValue* found = nullptr;
    if (!table || !table->Lookup(key, found))
        return FALSE;
    out = found;
    return TRUE;
}

} // namespace

char KindKeyChar(BYTE kind) {
    switch (kind) {
    case FormulaKindIndicator:
        return '1';
    case FormulaKindCondition:
        return '3';
    case FormulaKindSystem:
        return '2';
    case FormulaKindColorKLine:
        return '4';
    case FormulaKindFurther16:
        return '6';
    case FormulaKindFurther17:
        return '5';
    default:
        // Other kinds serve as their own character; kind 0 thus gives no prefix, and
        // MakeFormulaKey returns the bare name.
        return static_cast<char>(kind);
    }
}

CString MakeFormulaKey(LPCSTR name, BYTE kind) {
    CString key;
    if (char keyChar = KindKeyChar(kind))
        key += keyChar;
    key += name ? name : "";
    return key;
}

BOOL LookupFormula(CMapVariabile* table, LPCSTR name, BYTE kind, CValue*& out) {
    return LookupKey(table, MakeFormulaKey(name, kind), out);
}

BOOL RemoveFormulaKey(CMapVariabile* table, LPCSTR name, BYTE kind) {
    return table && table->RemoveKey(MakeFormulaKey(name, kind));
}

BOOL RemoveFormula(CMapVariabile* table, LPCSTR name, CExpression* formula) {
    if (formula)
        return RemoveFormulaKey(table, name, formula->GetType());
    // Without a formula to tell the kind, name must already be the complete key.
    return table && table->RemoveKey(name ? name : "");
}

// The order decides between formulas of the same name: the indicator wins, and the bare name is
// tried last.
BOOL LookupFormulaAnyKind(CMapVariabile* table, LPCSTR name, CValue*& out) {
    if (name && *name) {
        static const BYTE kOrder[] = {FormulaKindIndicator,  FormulaKindSystem,    FormulaKindCondition,
                                      FormulaKindColorKLine, FormulaKindFurther17, FormulaKindFurther16};
        for (BYTE kind : kOrder)
            if (LookupFormula(table, name, kind, out))
                return TRUE;
    }
    return LookupKey(table, name ? name : "", out);
}

CValue* AddFormula(CMapVariabile* table, LPCSTR name, CValue* value) {
    if (!table)
        return nullptr;
    CString key = name && *name && value ? value->GetText() : CString(name ? name : "");
    CValue* existing = nullptr;
    // An existing entry is not replaced: null comes back and value stays with the caller.
    if (table->Lookup(key, existing))
        return nullptr;
    table->SetAt(key, value);
    return value;
}

CValue* FindVariable(CExpression* formula, LPCSTR name) {
    CValue* found = nullptr;
    if (!formula || !LookupKey(formula->varMap, UpperName(name), found))
        return nullptr;
    return found;
}

BuiltinImpl GetBuiltinImplementation(LPCSTR name) {
    CValue* found = nullptr;
    if (!LookupKey(GetGlobalTable(kFunctionTable), UpperName(name), found))
        return nullptr;
    auto* function = dynamic_cast<CFunExpresion*>(found);
    return function ? function->implementation : nullptr;
}
