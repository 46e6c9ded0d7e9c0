/*
 * Runs a formula's entries in order and writes each result into the line with the same index.
 * CalcFormulaLines prepares the lines and delegates to CalcFormulaEntries, which sends statements
 * through a column run and computes other entries directly. FormulaDrawParamBuilder works
 * separately and evaluates only the attributes of drawn entries.
 */
#include "common/formula/formula_driver.h"

#include "common/formula/calc_param.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/formula_definition.h"
#include "common/formula/output_line.h"
#include "common/formula/owned_records.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "platform/base/exception.h"

#include <memory>

void CalcFormulaEntries(CExpression* formula, CUODataSource* source, CLineProperty* const* lines, int last,
                        FormulaColumnRun* keptRun) {
    CMapVariabile* entries = formula ? formula->varMap : nullptr;
    if (!entries || !lines)
        return;
    if (!source)
        source = CalcParam::GetDataSource(nullptr, formula);
    const int bars = source ? source->barCount : 0;
    // Blocks act on the bars of the computation under way.
    entries->calcBegin = 0;
    entries->calcEnd = static_cast<DWORD>(bars);
    FormulaColumnRun ownRun;
    FormulaColumnRun& columns = keptRun ? *keptRun : ownRun;
    // A computation of only the last bars that a statement cannot finish by columns runs again whole.
    for (bool fromFirstBar : {false, true}) {
        // The first pass may cover just the last bars. If its plan is abandoned, the inner loop
        // stops and the second pass starts again at entry 0 with all bars.
        columns.Begin(formula, bars, fromFirstBar);
        for (int i = 0; i <= last && i < entries->GetOrderCount() && !columns.PlanAbandoned(); ++i) {
            CValue* entry = entries->GetOrderAt(i);
            CLineProperty* line = lines[i];
            if (!entry || !line)
                continue;
            line->name = entry->name;
            line->dataSource = source;
            if (auto* statement = dynamic_cast<CExpValue*>(entry)) {
                columns.ComputeLine(statement, line, bars);
                continue;
            }
            // This entry bypasses the column run, so lines still pending there are written first,
            // as it may read an earlier one.
            columns.WriteLinesLeft();
            line->SetSeriesSize(bars, line->count);
            entry->CalcSeries(line, 0, bars, nullptr, nullptr);
        }
        if (!columns.PlanAbandoned())
            return;
    }
}

int CalcFormulaLines(CExpression* formula, CUODataSource* source, CLinePropertyArray& lines,
                     FormulaColumnRun* keptRun) {
    CMapVariabile* entries = formula ? formula->varMap : nullptr;
    const int count = entries ? static_cast<int>(entries->GetOrderCount()) : 0;
    if (count == 0)
        return 0;
    // The array only grows: with five lines and three entries, the last two lines stay untouched.
    while (lines.GetSize() < count)
        lines.Add(new CLineProperty);
    // The formula refers to the caller's array while it computes, and gets its previous pointer
    // back afterwards.
    CArray<CLineProperty*, CLineProperty*>* previous = formula->outputLines;
    formula->outputLines = &lines;
    CalcFormulaEntries(formula, source, lines.GetData(), count - 1, keptRun);
    formula->outputLines = previous;
    return count;
}

void FreeFormulaLines(CLinePropertyArray& lines) {
    DeleteOwnedRecords(lines);
}

namespace {

constexpr int kDrawNameLength = 256;

} // namespace

int FormulaDrawParamBuilder(CExpression* formula, CString& paramText, CFormulaDrawParamArray& list) {
    CMapVariabile* entries = formula ? formula->varMap : nullptr;
    if (!entries)
        return 0;
    try {
        for (INT_PTR i = 0; i < entries->GetOrderCount(); ++i) {
            CValue* entry = entries->GetOrderAt(i);
            if (!entry)
                continue;
            // This precedes the drawn test, so an undrawn first entry still supplies the parameter
            // text.
            if (i == 0)
                paramText = CExpression::ParamValuesText(entry->GetExpression());
            if (!(entry->flags & EntryDrawn))
                continue;
            // The unique_ptr frees a half-filled record if evaluating an attribute throws.
            auto record = std::make_unique<CFormulaDrawParam>();
            if (!(entry->flags & EntryUnnamed))
                record->name = entry->name.Left(kDrawNameLength);
            record->flags = EntryDrawn;
            // The limit of four protects the three-element values array: attribute 0 goes into the
            // flags and attribute 3 into values[2]. The cast cuts fractions, so 2.9 becomes 2.
            for (INT_PTR a = 0; a < entry->items.GetSize() && a < 4; ++a) {
                CalcParam param;
                const LONG value = static_cast<LONG>(entry->items[a]->GetValue(&param));
                if (a == 0)
                    record->flags |= static_cast<DWORD>(value);
                else
                    record->values[a - 1] = value;
            }
            list.Add(record.release());
        }
    } catch (CException* e) {
        e->Delete();
        // Records appended before the exception remain in the list for the caller to delete.
        return 0;
    } catch (...) {
        return 0;
    }
    // The count includes records that were in the list before the call.
    return static_cast<int>(list.GetSize());
}
