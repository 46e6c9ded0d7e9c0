/*
 * Fills the combo boxes that describe one condition and turns their state back into a
 * SingleSelCondition. The line list is filled either with a formula's output lines or with
 * dictionary fields, and the item data tells ReadInto which it is looking at: a field carries its
 * id, a formula line carries 0. The line list has to be filled and selected before
 * OfferOtherLines, which copies from it. For the comparison the list position itself is the stored
 * code.
 */
#include "formix/picking/condition_editor.h"

#include "formix/picking/condition_field_names.h"
#include "formix/tree/host_field_dictionary.h"

#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

namespace {

constexpr char kFieldListSeparator[] = "---------------";
constexpr WORD kFieldsLeftOut[] = {10047, 10058, 10068, 10073, 10074, 10125};
// A separator's item data: no field.
constexpr DWORD_PTR kNoField = static_cast<DWORD_PTR>(-1);

bool IsFieldLeftOut(WORD id) {
    for (WORD leftOut : kFieldsLeftOut)
        if (leftOut == id)
            return true;
    return false;
}

// An unknown group adds nothing. The id is attached at the index AddString returns, because a
// sorting list may place the entry somewhere other than the end.
void AddFieldsOfGroup(CComboBox& list, LPCSTR groupName) {
    const CMapWordToPtr* group = FindFieldGroup(groupName);
    if (!group)
        return;
    POSITION position = group->GetStartPosition();
    while (position) {
        WORD id = 0;
        void* record = nullptr;
        group->GetNextAssoc(position, id, record);
        if (!record || IsFieldLeftOut(id))
            continue;
        const int index = list.AddString(FieldRecordName(record));
        list.SetItemData(index, id);
    }
}

bool KeepsNoLine(LONG kind) {
    return kind == 2 || kind == 4 || kind == 8;
}

} // namespace

ConditionEditor::ConditionEditor(CComboBox* periods, CComboBox& lines, CComboBox& compares,
                                 CComboBox& firstValues, CComboBox& secondValues)
    : m_periods(periods), m_lines(lines), m_compares(compares), m_firstValues(firstValues),
      m_secondValues(secondValues) {}

// Only the low four bits of the type are kept: a type of 0x12 gives kind 2 and so comparison 8.
// For other kinds the comparison stays as it was until ReadInto takes it from the list.
void ConditionEditor::TakeFormula(SingleSelCondition& condition, CExpression* formula) {
    condition.type = formula->GetType() & 0x0F;
    condition.formulaName = formula->GetName();
    FillCompares(kAllCompareKinds);
    switch (condition.type) {
    case 2:
        condition.compare.kind = 8;
        break;
    case 4:
        condition.compare.kind = 9;
        break;
    case 8:
        condition.compare.kind = 10;
        break;
    default:
        break;
    }
}

// The count is capped by the number of names known. ReadInto stores the selected index as the
// comparison kind, so the entries must stay in the order of the codes; index 3, for example, is
// kBetweenCompare.
void ConditionEditor::FillCompares(int count) {
    m_compares.ResetContent();
    int known = 0;
    const LPCSTR* names = GetCompareKindNames(known);
    for (int i = 0; i < count && i < known; ++i)
        m_compares.AddString(names[i]);
    m_compares.SetCurSel(0);
}

void ConditionEditor::FillLines(CExpression* formula) {
    m_lines.ResetContent();
    // The lines come from the formula's definition in the shared map, compiled there on first use.
    CValue* value = nullptr;
    CMapVariabile* formulas = GetGlobalTable(kFormulaTable);
    CExpression* compiled = nullptr;
    if (formula && formulas && LookupFormula(formulas, formula->GetName(), formula->GetType(), value) &&
        value) {
        value->Compile();
        compiled = value->GetCompiledExpression();
    }
    CFormulaDrawParamArray lines;
    CString parameters;
    if (compiled)
        FormulaDrawParamBuilder(compiled, parameters, lines);
    if (lines.GetSize() == 0 || (lines.GetSize() == 1 && lines[0]->name.IsEmpty()))
        m_lines.AddString(kFirstLineEntry);
    else
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            m_lines.AddString(lines[i]->name);
    // The builder's entries are released here, after their names have been copied into the list
    // box.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        delete lines[i];
    m_lines.SetCurSel(m_lines.GetCount() - 1);
}

void ConditionEditor::FillFields(bool withQuoteFields) {
    m_lines.ResetContent();
    for (LPCSTR group : kFinanceFieldGroups)
        AddFieldsOfGroup(m_lines, group);
    if (withQuoteFields) {
        m_lines.SetItemData(m_lines.AddString(kFieldListSeparator), kNoField);
        AddFieldsOfGroup(m_lines, kQuoteFieldGroup);
    }
    // The search waits until both kinds of fields are in, since later insertions could shift the
    // index. If the id is not listed, nothing is selected.
    for (int i = 0; i < m_lines.GetCount(); ++i)
        if (m_lines.GetItemData(i) == kFirstSelectedField)
            m_lines.SetCurSel(i);
}

// With lines A, B and C and C selected, A and B are offered, so a line is not compared with
// itself. With no selection the index is -1, which matches no entry, and every line is offered.
void ConditionEditor::OfferOtherLines(bool toFirstValues) {
    m_firstValues.ResetContent();
    m_secondValues.ResetContent();
    const int selected = m_lines.GetCurSel();
    for (int i = 0; i < m_lines.GetCount(); ++i) {
        if (i == selected)
            continue;
        CString line;
        m_lines.GetLBText(i, line);
        if (toFirstValues)
            m_firstValues.AddString(line);
        m_secondValues.AddString(line);
    }
}

// The call is made for the index, not the name; an index left at -1 clears the list's selection.
void ConditionEditor::SelectPeriod(int code) {
    int index = -1;
    PeriodNameFromCode(code, &index);
    if (m_periods)
        m_periods->SetCurSel(index);
}

void ConditionEditor::ReadInto(SingleSelCondition& condition) const {
    if (m_periods) {
        CString period;
        if (m_periods->GetCurSel() >= 0)
            m_periods->GetLBText(m_periods->GetCurSel(), period);
        condition.period = static_cast<WORD>(PeriodCodeFromName(period));
    }
    const int line = m_lines.GetCurSel();
    const DWORD_PTR field = line >= 0 ? m_lines.GetItemData(line) : 0;
    // A field is stored by number, so the entry with data 11151 becomes the text "11151"; a
    // formula line has data 0 and is stored by its displayed name.
    if (field != 0 && field != kNoField)
        condition.lineName.Format("%i", static_cast<int>(field));
    else if (line >= 0)
        m_lines.GetLBText(line, condition.lineName);
    else
        condition.lineName.Empty();
    if (condition.lineName == kFirstLineEntry)
        condition.lineName.Empty();
    // Returning here keeps the comparison 8, 9 or 10 that TakeFormula set; going on would
    // overwrite it with the list's index.
    if (KeepsNoLine(condition.type)) {
        condition.lineName.Empty();
        condition.compare.operand1.Empty();
        condition.compare.operand2.Empty();
        return;
    }
    condition.compare.kind = static_cast<BYTE>(m_compares.GetCurSel());
    // The window text is read rather than the selection, so a typed number is taken as well as a
    // line picked from the list.
    m_firstValues.GetWindowText(condition.compare.operand1);
    m_secondValues.GetWindowText(condition.compare.operand2);
}
