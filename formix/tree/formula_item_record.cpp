/*
 * Moves one item record between memory and an archive and settles who owns its value. Loading
 * keeps the value in m_loaded and points the public pointer at it; storing looks only at that
 * pointer, so a value owned elsewhere can be written.
 */
#include "formix/tree/formula_item_record.h"

#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"

#include "platform/base/archive.h"

namespace {

// What a record's value tag announces.
constexpr BYTE kValueNone = 0;
constexpr BYTE kValueFormula = 1;
constexpr BYTE kValueCondition = 2;

std::unique_ptr<CExpValue> ReadRecordValue(CArchive& ar) {
    BYTE tag = 0;
    ar >> tag;
    if (tag == kValueNone)
        return nullptr;
    std::unique_ptr<CExpValue> value;
    if (tag == kValueFormula) {
        value = std::make_unique<CExpValue>(new CExpression);
    } else if (tag == kValueCondition) {
        value = std::make_unique<CExpValue>();
        value->flags = ExpValueConditionForm;
    } else {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    value->Serialize(ar);
    return value;
}

} // namespace

FormulaItemRecord::FormulaItemRecord() = default;
FormulaItemRecord::~FormulaItemRecord() = default;

void FormulaItemRecord::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // No tag is written here for a value: its own Serialize has to put out the tag that
        // loading reads first.
        if (value)
            value->Serialize(ar);
        else
            ar << kValueNone;
        ar << kind << text << level << image << selectedImage;
        return;
    }
    m_loaded = ReadRecordValue(ar);
    value = m_loaded.get();
    // The order must match the storing branch, as the archive holds no field names.
    ar >> kind >> text >> level >> image >> selectedImage;
}

std::unique_ptr<CExpValue> FormulaItemRecord::TakeValue() {
    // Cleared so that the record does not go on pointing at a value the caller now owns.
    value = nullptr;
    return std::move(m_loaded);
}

void FormulaItemRecord::AdoptValue(std::unique_ptr<CExpValue> owned) {
    m_loaded = std::move(owned);
    value = m_loaded.get();
}

CExpression* FormulaOfValue(CExpValue* value) {
    if (!value || (value->flags & ExpValueConditionForm))
        return nullptr;
    return value->GetExpression();
}
