#pragma once
// Keys of the tables that hold whole formulas: one character for the kind followed by the name, so an
// indicator and a trading system may share a name. The operations compare keys exactly and never
// transform names, and never delete a stored value.
#include "common/formula/builtin_impl.h"
#include "platform/base/cstring.h"

class CExpression;
class CMapVariabile;
class CValue;

// The key character of a kind; 0 when the kind gives none.
char KindKeyChar(BYTE kind);
// The key character followed by the name, or the bare name.
CString MakeFormulaKey(LPCSTR name, BYTE kind);

BOOL LookupFormula(CMapVariabile* table, LPCSTR name, BYTE kind, CValue*& out);
BOOL RemoveFormulaKey(CMapVariabile* table, LPCSTR name, BYTE kind);
// With a formula, the key of its kind; without one, the bare name.
BOOL RemoveFormula(CMapVariabile* table, LPCSTR name, CExpression* formula);
// Tries the kinds 1, 4, 2, 8, 17 and 16, then the bare name.
BOOL LookupFormulaAnyKind(CMapVariabile* table, LPCSTR name, CValue*& out);
// Stores the value under its own key (or under the name); null when the key is taken.
CValue* AddFormula(CMapVariabile* table, LPCSTR name, CValue* value);

// The formula's own variable under the upper-cased name, or null.
CValue* FindVariable(CExpression* formula, LPCSTR name);
// The implementation registered in the process-wide function table under the upper-cased name.
BuiltinImpl GetBuiltinImplementation(LPCSTR name);
