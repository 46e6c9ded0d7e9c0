// Statement evaluation: the dispatch of one tree node, name look-ups, statement entries, definitions,
// comma attributes, built-in calls, calls on another instrument's data and references to lines of
// other formulas. The blocks are in formula_blocks.cpp.
#include "common/formula/calc_param.h"
#include "common/formula/char_class.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/lexer.h"
#include "common/formula/node_payloads.h"
#include "common/formula/output_line.h"
#include "common/formula/statement_handlers.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "platform/base/exception.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// The cast is unchecked, so a handler must be passed a formula that really is a CExpression.
CExpression* AsFormula(CExpressionBase* formula) {
    return static_cast<CExpression*>(formula);
}

// A key stored with a null value counts as absent here, and out keeps its old value on failure, so
// Lookup can go on to the next table with the same variable.
bool LookupIn(CMapVariabile* table, const CString& key, CValue*& out) {
    CValue* found = nullptr;
    if (!table || !table->Lookup(key, found) || !found)
        return false;
    out = found;
    return true;
}

// COLOR0000FF: "color" and six hexadecimal digits, any case.
bool IsColourName(const CString& name) {
    if (name.GetLength() != 11 || name.Left(5).CompareNoCase("COLOR") != 0)
        return false;
    // The cast to unsigned char is needed because a name may hold double-byte text, whose bytes
    // can be negative as char, and std::isxdigit is undefined for those.
    for (int i = 5; i < 11; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

// Tries three readings of a node in turn: a statement handler from the table, an operator, then a
// name. A null node that no operator takes ends in EvaluateName, which reports ErrUnnamedNode.
// Exceptions are turned into MissingValue for the name step alone; those from a handler or an
// operator pass to the caller.
double CExpression::CalcNode(nodElement* node, CalcParam* param) {
    if (node) {
        if (OperatorHandler handler = StatementHandlers::Get(node->op))
            return RunOperatorHandler(handler, this, node, param);
    }
    double value = MissingValue;
    if (DispatchOperatorNode(this, node, param, &value))
        return value;
    try {
        return EvaluateName(node, param);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return MissingValue;
}

// With a formulaKind other than -1 just the formula table is searched, under the key for that
// kind, and foundKind becomes 1. With -1 the first hit wins in the order of tables below, so a
// name in a shared table hides a variable of the same name, and the formula's own variables hide
// those of the outer one. foundKind stays 0 when null is returned.
CValue* CExpression::Lookup(LPCSTR lookupName, int& foundKind, int formulaKind) {
    CString key(lookupName ? lookupName : "");
    key.MakeUpper();
    foundKind = 0;
    CValue* value = nullptr;
    if (formulaKind != -1) {
        if (!LookupFormula(GetGlobalTable(kFormulaTable), key, static_cast<BYTE>(formulaKind), value))
            return nullptr;
        foundKind = 1;
        return value;
    }
    CExpression* outer = GetRootFormula();
    for (CExpression* formula : {this, outer}) {
        if (!formula)
            continue;
        // The shared tables are the same for the outer formula: a name not in them the first time
        // is not in them the second.
        const bool first = formula == this;
        const std::pair<CMapVariabile*, int> tables[] = {
            {first ? GetGlobalTable(kSecondTable) : nullptr, 2},
            {first ? GetGlobalTable(kFunctionTable) : nullptr, 3},
            {formula->varMap, 4},
            {formula->paramMap, 6},
        };
        for (const auto& [table, kind] : tables)
            if (LookupIn(table, key, value)) {
                foundKind = kind;
                return value;
            }
    }
    // Reached after the tables have failed, so a variable called COLOR0000FF would win over the
    // colour. The entry handed back is the general COLOR function; the digits stay in the node's
    // name.
    if (!outer && IsColourName(key) && LookupIn(GetGlobalTable(kFunctionTable), "COLOR", value)) {
        foundKind = 3;
        return value;
    }
    return nullptr;
}

// Variables (kind 4) are not computed here: their last result is read, so the entry must have been
// calculated before any statement that uses it. Other kinds compute their value through GetValue.
double CExpression::EvaluateName(nodElement* node, CalcParam* param) {
    CString* name = node ? node->GetName() : nullptr;
    if (!name) {
        ReportCalcError(param, ErrUnnamedNode);
        return MissingValue;
    }
    int kind = 0;
    CValue* value = Lookup(*name, kind, -1);
    if (!value) {
        ReportCalcError(param, ErrUndefinedVariable);
        return MissingValue;
    }
    if (kind != 4)
        return value->GetValue(param);
    auto* entry = dynamic_cast<CExpValue*>(value);
    if (!entry || !(entry->flags & ValueIsExpValue) || !entry->lastResult.series || !param)
        return MissingValue;
    const int count = entry->lastResult.endBar;
    // In single-bar mode the answer is one number: with 5 bars and index 3 it is the fourth bar's
    // value. An index outside 0 to 4 goes on to the lending below.
    if (param->TestFlag(CalcSingleBar) && param->index >= 0 && param->index < count)
        return entry->lastResult.series[param->index].value;
    // The series is lent, not copied: param points into the entry's last result and must not
    // outlive it. SeriesResult tells the caller to read param->series instead of the returned
    // number.
    param->BorrowSeries(entry->lastResult.series, count);
    return SeriesResult;
}

void CExpression::RegisterStatementEntry(nodElement* tree) {
    static const BYTE definitions[] = {OpAssign, OpDefineLine};
    // A statement such as X:=C gets its entry from DeclareDefinition, so registering it here too
    // would add a second one. Inside the blocks marked by the two flags the tree is registered
    // even when it holds a definition.
    if (!tree || (ContainsOp(tree, definitions, 2) && !TestFlag(FormulaAfterElseOrWhile | FormulaAfterIf)))
        return;
    auto* statement = new CExpression(nullptr, nullptr, nullptr);
    statement->AttachToParent(this, CopyTree(tree));
    auto* entry = new CExpValue(statement);
    entry->flags |= EntryDrawn | EntryUnnamed;
    if (!varMap)
        varMap = new CMapVariabile;
    CExpression* outer = GetRootFormula();
    // Uniqueness is checked against the outer formula's variables when there is one, and against
    // this formula's otherwise. C;O; gives DEFAULTDRAWLINE and DEFAULTDRAWLINE(1).
    CString entryName = MakeUniqueName("", "DEFAULTDRAWLINE", outer ? outer->varMap : varMap);
    // Control statements go by their keyword instead of the numbered name, without a check for
    // uniqueness: two IF statements are both added as IF.
    for (LPCSTR keyword : {"IF", "ELSE", "CONTINUE", "BREAK"})
        if (CString* top = tree->GetName(); top && top->CompareNoCase(keyword) == 0)
            entryName = keyword;
    AddVariable(entryName, entry);
}

// Works by its side effect, a new entry in the variable map; the returned number is MissingValue
// on every path.
double CExpression::DeclareDefinition(nodElement* node, CalcParam* param) {
    CString* typed = node->left ? node->left->GetName() : nullptr;
    if (!typed)
        return MissingValue;
    CString upper(*typed);
    upper.MakeUpper();
    int kind = 0;
    // The check applies to outputs (X:C) and not to assignments (X:=C), which may repeat a name
    // and are then computed in order. Lookup also covers shared tables and parameters, so an
    // output cannot take the name of a built-in function either.
    if (node->op == OpDefineLine && Lookup(upper, kind, -1)) {
        if (WantsErrorReports(param)) {
            const int start = FormulaScanner(sourceText, cursor).StatementStart();
            ReportError(new nodErrorInfo(ErrNameExists, start, cursor, upper, ""));
        }
        return MissingValue;
    }
    nodElement* copy = CopyTree(node->right);
    if (!copy) {
        ReportCalcError(param, ErrCopyFailed);
        return MissingValue;
    }
    auto* definition = new CExpression(nullptr, nullptr, nullptr);
    definition->AttachToParent(this, copy);
    auto* value = new CExpValue(definition);
    // This flag separates X:C, which is drawn, from X:=C, which is computed but is no output.
    if (node->op == OpDefineLine)
        value->flags |= EntryDrawn;
    AddVariable(upper, value);
    return MissingValue;
}

// --- handlers ---

double StatementHandlers::Definition(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                                     double*, CalcParam*, CalcParam*) {
    // Definitions add entries just for nodes marked for evaluation at compile time. Without this
    // test, calculating the tree again would add the same entry again.
    if (!(node->nodeFlags & NodeCompileEval))
        return MissingValue;
    return AsFormula(formula)->DeclareDefinition(node, result);
}

namespace {

// Appends the drawing attributes written after an output's value: from the last comma element back
// to the second, each a sub-formula of a copy of its tree.
void AttachAttributes(CExpression* self, nodElement* comma, CValue* entry, CalcParam* param) {
    // Commas nest to the left: C,COLORRED,LINETHICK2 is ((C,COLORRED),LINETHICK2), so the walk
    // adds LINETHICK2, then COLORRED, and stops at C, which is no comma. If a copy fails, the
    // attributes added so far stay.
    for (; comma && comma->op == OpSeparator; comma = comma->left) {
        nodElement* copy = CopyTree(comma->right);
        if (!copy) {
            ReportCalcError(param, ErrCopyFailed);
            return;
        }
        auto* attribute = new CExpression(nullptr, nullptr, nullptr);
        attribute->AttachToParent(self, copy);
        entry->items.Add(new CExpValue(attribute));
    }
}

} // namespace

// Has two meanings. In a formula that already has entries, the comma hangs attributes on the
// newest entry, so that entry must be registered before its comma is evaluated. In a formula
// without entries, such as a statement's own sub-formula, it computes a value from its operands.
double StatementHandlers::Comma(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                                double* right, CalcParam* leftParam, CalcParam* rightParam) {
    CExpression* self = AsFormula(formula);
    if (self->varMap && self->varMap->GetOrderCount() > 0) {
        CValue* entry = self->varMap->GetOrderAt(self->varMap->GetOrderCount() - 1);
        if (!entry || !(entry->flags & ValueIsExpValue))
            return MissingValue;
        // An unnamed statement keeps its commas in its own copied tree, so the walk starts at that
        // root. A named output is given attributes just when its name occurs under this node,
        // which keeps a comma from another statement off it.
        if (entry->flags & EntryUnnamed) {
            CExpression* statement = entry->GetExpression();
            AttachAttributes(self, statement ? statement->root : nullptr, entry, result);
        } else if (FindNamedNode(node, entry->name)) {
            AttachAttributes(self, node, entry, result);
        }
        return MissingValue;
    }
    *left = self->CalcNode(node->left, leftParam);
    *right = self->CalcNode(node->right, rightParam);
    // Two plain numbers give the first unless it is missing: 1,2 gives 1 and (1/0),2 gives 2.
    if (!leftParam->series && !rightParam->series)
        return IsMissing(*left) ? *right : *left;
    if (!result)
        return MissingValue;
    CalcParam* source = leftParam->series ? leftParam : rightParam;
    // The result is as long as the longer operand, but the values come from one series, the left
    // if there is one. Bars past the end of that series keep the empty FormulaValue.
    result->SetResult(std::max(leftParam->count, rightParam->count), FormulaValue());
    for (int i = 0; result->series && i < source->count && i < result->count; ++i)
        result->series[i].Assign(&source->series[i]);
    result->AddFlag(source->TestFlag(CalcDrawResult));
    if (const LONG mark = KLineMarkOf(leftParam->index, rightParam->index))
        result->index = mark;
    return SeriesResult;
}

namespace {

double InvokeCall(CExpression* self, nodElement* call, CalcParam* param) {
    auto* function = call ? dynamic_cast<FunctionParam*>(call->callData) : nullptr;
    if (!function || !function->function) {
        ReportError(new nodErrorInfo(ErrNoFunction, -1, -1, "", ""));
        return MissingValue;
    }
    double out = MissingValue;
    const int status = function->function->Invoke(self, function->arguments, param, &out);
    // A negative status from Invoke means that out holds the value; zero or more gives
    // MissingValue.
    return status < 0 ? out : MissingValue;
}

} // namespace

double StatementHandlers::Call(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                               double*, CalcParam*, CalcParam*) {
    return InvokeCall(AsFormula(formula), node, result);
}

// Evaluates the call in node->right on the source held by the node: for "600000$CLOSE" the node is
// named 600000 and its right child is the call of CLOSE.
double StatementHandlers::OtherData(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                                    double*, CalcParam*, CalcParam*) {
    if (!node->right)
        return MissingValue;
    CExpression* self = AsFormula(formula);
    auto* holder = dynamic_cast<DataSourceHolder*>(node->callData);
    CUODataSource* callerSource = result ? result->dataSource : nullptr;
    if (holder && holder->source) {
        // The host is set first because the load on the next line aligns to it.
        holder->source->SetHostSource(callerSource);
        holder->source->LoadAlignedToHost("");
    }
    // For the call the formula reads the other instrument's source; the caller's own comes back after.
    if (result)
        result->dataSource = nullptr;
    // The old link is saved and put back, not simply cleared, so that a call nested inside another
    // one of this kind leaves the outer link in place.
    CUODataSource** previousLink = self->dataSourceLink;
    self->SetDataSourceLink(holder ? &holder->source : nullptr);
    const double value = InvokeCall(self, node->right, result);
    self->SetDataSourceLink(previousLink);
    if (result)
        result->dataSource = callerSource;
    return value;
}

double StatementHandlers::Reference(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                                    double*, CalcParam*, CalcParam*) {
    auto* reference = dynamic_cast<FormulaReference*>(node->callData);
    CExpression* instance = reference && reference->target ? reference->target->GetExpression() : nullptr;
    CMapVariabile* entries = instance ? instance->varMap : nullptr;
    if (!entries || entries->GetOrderCount() == 0) {
        ReportError(new nodErrorInfo(ErrReference, -1, -1, "", ""));
        return MissingValue;
    }
    // Without a line name the last entry is the one wanted. With a name, the search runs back from
    // there: for X:C+1;Y:X*2 and the name X it starts at 1, finds Y, and ends at 0.
    int target = static_cast<int>(entries->GetOrderCount()) - 1;
    CValue* named = nullptr;
    if (!reference->lineName.IsEmpty()) {
        if (!entries->Lookup(NormalizeKey(reference->lineName), named) || !named) {
            ReportError(new nodErrorInfo(ErrReference, -1, -1, "", ""));
            return MissingValue;
        }
        while (target > 0 && entries->GetOrderAt(target) != named)
            --target;
    }
    CUODataSource* source = CalcParam::GetDataSource(result, formula);
    // One temporary line for each entry from 0 to target, since a later entry may read the earlier
    // ones. The first vector owns the lines; the second lends plain pointers to
    // CalcFormulaEntries.
    std::vector<std::unique_ptr<CLineProperty>> lines;
    std::vector<CLineProperty*> pointers;
    for (int i = 0; i <= target; ++i) {
        lines.push_back(std::make_unique<CLineProperty>());
        pointers.push_back(lines.back().get());
    }
    CalcFormulaEntries(instance, source, pointers.data(), target);
    // The temporary lines go; no entry may keep pointing at them.
    for (int i = 0; i <= target; ++i)
        if (auto* entry = dynamic_cast<CExpValue*>(entries->GetOrderAt(i)))
            entry->lastResult = CExpValue::LastResult{};
    // Just the entries' pointers were reset above; the line still holds its series until this
    // function returns. That is why the bars are copied into result instead of lent.
    CLineProperty* line = pointers[static_cast<size_t>(target)];
    if (!result || !line->series)
        return MissingValue;
    // The line's series is the node's value.
    result->SetResult(line->count, FormulaValue());
    for (int i = 0; result->series && i < line->count; ++i)
        result->series[i].Assign(&line->series[i]);
    return SeriesResult;
}

// The table is built once, on the first call, and the language makes that safe when several
// threads arrive together. It has 256 slots, so no BYTE can index outside it; an operator without
// a handler yields null and CalcNode goes on to the next step.
OperatorHandler StatementHandlers::Get(BYTE op) {
    static const std::array<OperatorHandler, 256> table = [] {
        std::array<OperatorHandler, 256> t{};
        t[OpSeparator] = Comma;
        t[OpAssign] = Definition;
        t[OpDefineLine] = Definition;
        t[OpCall] = Call;
        t[OpFormulaRef] = Reference;
        t[OpOtherData] = OtherData;
        t[OpIf] = IfBlock;
        t[OpWhile] = WhileBlock;
        return t;
    }();
    return table[op];
}
