/*
 * Turns parsed kinds into library files, one kind at a time: a tree is created under an unshown
 * parent window, filled with the kind, its groups and their compiled formulas, then saved. The
 * first failure ends the run, and files of kinds saved before it stay on disk. Listing texts are
 * GBK, so names are converted to UTF-8 for messages.
 */
#include "tools/shipped_formulas/shipped_formula_writer.h"

#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/gbk.h"
#include "platform/window/wnd.h"

#include <memory>

namespace {

// The formula as the library stores it, compiled once to prove its source; null with a message when
// it does not compile.
CExpValue* MakeFormula(const ListedFormula& listed, int kind, CMapVariabile* formulas, std::string& error) {
    // Held by unique_ptr so that a failed compile frees it; release() below passes it on only
    // after success.
    auto formula = std::make_unique<CExpression>();
    formula->name = listed.name.c_str();
    formula->description = listed.description.c_str();
    formula->kind = static_cast<BYTE>(kind);
    formula->SetFlags(listed.flags);
    for (const ListedParam& param : listed.params) {
        auto* value = new CNumericValue;
        value->SetCurrent(param.current);
        value->SetMinimum(param.minimum);
        value->SetMaximum(param.maximum);
        formula->AddParam(param.name.c_str(), value);
    }
    // Empties the error list first, so that entry 0 after a failed compile belongs to this formula
    // and not to an earlier one.
    ClearErrors();
    if (formula->Compile(listed.source.c_str()) != 0) {
        nodErrorInfo* record = GetErrorAt(0);
        // The message is built before ClearErrors, while the record is still in the list.
        error = platform::GbkToUtf8(listed.name) + ": " +
                platform::GbkToUtf8(record ? GetErrorText(record->code).GetString() : "does not compile");
        ClearErrors();
        return nullptr;
    }
    // Stored as written: the compiled state is made again when the library loads the file.
    formula->ResetCompiled();
    formula->sourceText = listed.source.c_str();
    auto* value = new CExpValue(formula.release());
    AddFormula(formulas, listed.name.c_str(), value);
    return value;
}

} // namespace

bool WriteShippedFormulas(const std::vector<ListedKind>& kinds, std::string& error) {
    // The writer's own tables, so that nothing of a caller's is written or replaced.
    ScopedFormulaTables tables;
    // Declared after the tables, so the window object, like the trees below, is destroyed before
    // them on every return.
    CWnd parent;
    if (!parent.CreateEx(0, nullptr, "shipped formulas", WS_POPUP, CRect(0, 0, 400, 400), nullptr, 0)) {
        error = "no window for the formula trees";
        return false;
    }
    for (const ListedKind& kind : kinds) {
        CTreeCtrlFormula tree(kind.title.c_str());
        if (!tree.Create(WS_CHILD, CRect(0, 0, 400, 400), &parent, 1000)) {
            error = "no formula tree";
            return false;
        }
        // The cast keeps the low eight bits, so only kinds 1 to 255 keep their value. The kind
        // goes in with its title alone, groups with a name and no value, formulas with both group
        // name and value.
        tree.InsertFormulaItem(kind.title.c_str(), static_cast<BYTE>(kind.kind), "", nullptr, nullptr, 0);
        for (const ListedGroup& group : kind.groups) {
            tree.InsertFormulaItem("", static_cast<BYTE>(kind.kind), group.name.c_str(), nullptr, nullptr, 0);
            for (const ListedFormula& listed : group.formulas) {
                CExpValue* value = MakeFormula(listed, kind.kind, tables[kFormulaTable], error);
                if (!value)
                    return false;
                tree.InsertFormulaItem("", static_cast<BYTE>(kind.kind), group.name.c_str(), value, nullptr, 0);
            }
        }
        // The result is kept so that the tree's window is destroyed whether or not the save
        // succeeded.
        const bool saved = tree.Save() != 0;
        tree.DestroyWindow();
        if (!saved) {
            error = "the files of " + platform::GbkToUtf8(kind.title) + " could not be written";
            return false;
        }
    }
    parent.DestroyWindow();
    return true;
}
