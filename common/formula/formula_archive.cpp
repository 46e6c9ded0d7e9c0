// The stored forms of a formula, of a formula parameter and of a table value that holds a formula or
// a combined condition.
#include "common/formula/formula_definition.h"
#include "common/formula/formula_text.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/archive.h"

#include <memory>

namespace {

// The most parameters a stored formula may announce.
constexpr int kMaxStoredParams = 32767;
// The formula flag that keeps a formula out of the stored tables.
constexpr DWORD FormulaNotStored = 0x8000;

// A source is stored ending in a statement separator, so that texts joined later stay apart. The
// NULs that loading appended are the parser's end mark, not part of the text.
CString StoredSourceText(const CString& source) {
    int length = source.GetLength();
    while (length > 0 && source[length - 1] == '\0')
        --length;
    CString text = source.Left(length);
    EnsureTrailingSemicolon(text);
    return text;
}

} // namespace

void CExpression::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << 1 << kind << name << password << StoredSourceText(sourceText) << description << notes
           << paramWizard << extraText << disabledPeriods << defaultPeriod << flags;
        const INT_PTR count = paramMap ? paramMap->GetOrderCount() : 0;
        ar << static_cast<int>(count);
        for (INT_PTR i = 0; i < count; ++i) {
            CValue* value = paramMap->GetOrderAt(i);
            ar << value->name;
            value->Serialize(ar);
        }
        return;
    }
    int version = 0;
    ar >> version >> kind >> name >> password >> sourceText >> description >> notes >> paramWizard >>
        extraText >> disabledPeriods >> defaultPeriod >> flags;
    ResetDefinition();
    int count = 0;
    ar >> count;
    if (count < 0 || count > kMaxStoredParams)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        auto value = std::make_unique<CNumericValue>();
        CString paramName;
        ar >> paramName;
        value->Serialize(ar);
        // A stored name may begin with a NUL byte: as a C text it is empty and AddParam refuses it.
        if (!paramName.IsEmpty() && paramName[0] != '\0')
            AddParam(paramName, value.release());
    }
    AppendTwoNuls(sourceText);
}

void CNumericValue::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << GetValue() << GetMaximum() << GetMinimum() << GetPrompt() << GetStep();
        return;
    }
    double current = 0;
    double maximumValue = 0;
    double minimumValue = 0;
    double stepValue = 0;
    CString promptText;
    ar >> current >> maximumValue >> minimumValue >> promptText >> stepValue;
    SetCurrent(current);
    SetMaximum(maximumValue);
    SetMinimum(minimumValue);
    SetPrompt(promptText);
    SetStep(stepValue);
}

void CExpValue::Serialize(CArchive& ar) {
    if (flags & ExpValueConditionForm) {
        auto* condition = static_cast<UnionSelCondition*>(data);
        if (ar.IsStoring()) {
            ar << static_cast<BYTE>(condition ? 2 : 0);
            if (condition)
                condition->Serialize(ar);
            return;
        }
        if (!condition)
            data = condition = new UnionSelCondition;
        condition->Serialize(ar);
        return;
    }
    if (ar.IsStoring()) {
        CExpression* formula = Formula();
        if (!formula || formula->TestFlag(FormulaNotStored)) {
            ar << static_cast<BYTE>(0);
            return;
        }
        ar << static_cast<BYTE>(1);
        formula->Serialize(ar);
        return;
    }
    EnsureFormula()->Serialize(ar);
}
