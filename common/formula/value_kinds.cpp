/*
 * Implements the values a symbol table holds: numbers with optional limits, owned formulas that
 * can be evaluated and renamed, and built-in functions with help text. The base class keeps one
 * untyped payload pointer; number and formula values free it as its real type and null it before
 * the base destructor runs. For a formula value a flag bit decides what the payload is, and most
 * methods reach it through an accessor that gives null for a combined condition. Evaluating a
 * formula here does not call Compile, so a caller holding only source text has to do that first.
 * Function help is read from a settings file on demand.
 */
#include "common/formula/value_kinds.h"

#include "common/config/user_path.h"
#include "common/formula/calc_param.h"
#include "common/formula/category_names.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/output_line.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "platform/base/profile.h"

namespace {

// Kind of the per-user settings folder that holds the help file.
constexpr int kSettingsFolder = 4;
// Help values longer than this are cut.
constexpr int kHelpValueLength = 1023;

// A null pointer stands for "not set", which keeps an unset field distinct from a stored 0 until a
// getter is asked.
double OrDefault(const double* value, double fallback) {
    return value ? *value : fallback;
}

// The value arrives by copy, so a number read from the same field survives the delete. Deleting a
// null field is harmless, so the first assignment needs no special case.
void Replace(double*& field, double value) {
    delete field;
    field = new double(value);
}

} // namespace

IMPLEMENT_DYNAMIC(CValue, CObject)
IMPLEMENT_DYNAMIC(CNumericValue, CValue)
IMPLEMENT_DYNAMIC(CExpValue, CValue)
IMPLEMENT_DYNAMIC(CFunExpresion, CValue)

CValue::~CValue() {
    ::operator delete(data);
    // The attribute values of an output line (colours, styles) belong to the line's value.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        delete items[i];
}

int CValue::CalcSeries(CLineProperty*, int, int, CalcParam*, int*) {
    return 0;
}

int CValue::IsMatch(LPCSTR, CString& out, DWORD) {
    out.Empty();
    return 0;
}

// --- CNumericValue ---

CNumericValue::~CNumericValue() {
    delete static_cast<double*>(data);
    // The base destructor passes data to operator delete as well; without this reset the number
    // would be freed twice.
    data = nullptr;
    delete maximum;
    delete minimum;
    delete step;
    delete prompt;
}

double CNumericValue::GetValue(CalcParam*) {
    return OrDefault(static_cast<double*>(data), 0);
}

double CNumericValue::GetMaximum() {
    return OrDefault(maximum, 0);
}

double CNumericValue::GetMinimum() {
    return OrDefault(minimum, 0);
}

// Both an unset step and a stored 0 give 1, so callers get a nonzero step.
double CNumericValue::GetStep() {
    return step && *step != 0 ? *step : 1;
}

CString CNumericValue::GetPrompt() {
    return prompt ? *prompt : CString();
}

void CNumericValue::SetFromFloats(const float* limits) {
    if (!limits)
        return;
    SetMinimum(limits[0]);
    SetMaximum(limits[1]);
    SetCurrent(limits[2]);
}

// Copies through the getters, so fields unset in the source become set here: a missing maximum
// arrives as 0 and a missing step as 1. The prompt is left as it was.
void CNumericValue::CopyValue(CValue* source) {
    auto* numeric = dynamic_cast<CNumericValue*>(source);
    if (!numeric || !(numeric->flags & ValueIsNumeric))
        return;
    SetCurrent(numeric->GetValue(nullptr));
    SetMaximum(numeric->GetMaximum());
    SetMinimum(numeric->GetMinimum());
    SetStep(numeric->GetStep());
}

void CNumericValue::SetCurrent(double value) {
    // Replace needs a reference to a double pointer, and data is a void pointer, so the swap goes
    // through a local that is stored back afterwards.
    double* current = static_cast<double*>(data);
    Replace(current, value);
    data = current;
}

void CNumericValue::SetMinimum(double value) {
    Replace(minimum, value);
}

void CNumericValue::SetMaximum(double value) {
    Replace(maximum, value);
}

void CNumericValue::SetStep(double value) {
    Replace(step, value);
}

void CNumericValue::SetPrompt(LPCSTR text) {
    delete prompt;
    prompt = new CString(text ? text : "");
}

// --- CExpValue ---

CExpValue::~CExpValue() {
    // Must run while the flags still tell which type data has; it also nulls data, leaving the
    // base destructor nothing to free.
    DeletePayload();
    FreeSymbolTable(arguments, true);
}

// Null means either no payload or a combined condition, so callers that test for null also keep
// condition objects from being used as formulas.
CExpression* CExpValue::Formula() {
    return flags & ExpValueConditionForm ? nullptr : static_cast<CExpression*>(data);
}

void CExpValue::DeletePayload() {
    if (flags & ExpValueConditionForm)
        delete static_cast<UnionSelCondition*>(data);
    else
        delete Formula();
    data = nullptr;
}

// Creates an empty formula on first use. In condition form it returns null, which makes CopyFrom
// and ImportFrom do nothing there.
CExpression* CExpValue::EnsureFormula() {
    if (!data && !(flags & ExpValueConditionForm))
        data = new CExpression(nullptr, nullptr, nullptr);
    return Formula();
}

// Gives -1 for a combined condition and MissingValue when there is no compiled root, so text that
// has not been compiled yet yields MissingValue.
double CExpValue::GetValue(CalcParam* param) {
    if (flags & ExpValueConditionForm)
        return -1.0;
    CExpression* formula = Formula();
    if (!formula || !formula->root)
        return MissingValue;
    return formula->CalcNode(formula->root, param);
}

int CExpValue::CalcSeries(CLineProperty* target, int firstBar, int endBar, CalcParam* mask, int* spare) {
    CExpression* formula = Formula();
    if (!formula)
        return 0;
    // The range is recorded before the outcome is known, so it describes the last attempt, even a
    // failed one.
    lastResult.firstBar = firstBar;
    lastResult.endBar = endBar;
    FormulaColumnRun columns;
    // The column run is tried only without a mask. If it returns 0, the formula's own evaluation
    // takes over with the same arguments, and its result is the one reported.
    const int result = !mask && columns.EvaluateInto(formula, target, firstBar, endBar, spare)
                           ? 1
                           : formula->EvaluateInto(target, firstBar, endBar, mask, spare);
    // Borrowed from the target: ResetResult just drops this pointer and frees nothing through it.
    lastResult.series = target ? target->series : nullptr;
    return result;
}

void CExpValue::Compile() {
    CExpression* formula = Formula();
    if (formula && !GetCompiledExpression() && !formula->sourceText.IsEmpty())
        formula->Compile();
}

CExpression* CExpValue::GetExpression() {
    return static_cast<CExpression*>(data);
}

CExpression* CExpValue::GetCompiledExpression() {
    CExpression* formula = Formula();
    // A cursor of -1 counts as compiled even without a root, so Compile does not run again on such
    // a formula.
    if (formula && (formula->root || formula->cursor == -1))
        return formula;
    return nullptr;
}

void CExpValue::ResetResult() {
    lastResult = LastResult{};
    arguments = FreeSymbolTable(arguments, true);
}

void CExpValue::Clear() {
    DeletePayload();
    ResetResult();
    // The payload is deleted first because DeletePayload reads the condition bit. Afterwards just
    // one bit remains, so a condition value stays in condition form and other flags are dropped.
    flags = flags & ExpValueConditionForm ? ExpValueConditionForm : ValueIsExpValue;
}

CString CExpValue::GetText() {
    if (flags & ExpValueConditionForm) {
        const auto* condition = static_cast<const UnionSelCondition*>(data);
        // The digit 5 is put before the condition's name, so a condition named ABC gives "5ABC".
        return condition ? "5" + condition->name : CString();
    }
    CExpression* formula = Formula();
    return formula ? formula->GetFullName() : CString();
}

int CExpValue::IsMatch(LPCSTR pattern, CString& out, DWORD searchFlags) {
    CExpression* formula = Formula();
    if (!formula)
        return 0;
    return formula->DescribeMatch(FormulaDescribeFilter{pattern, &out, searchFlags});
}

void CExpValue::CopyFrom(CExpression* source) {
    if (CExpression* formula = EnsureFormula())
        formula->CopyFrom(source);
}

void CExpValue::ImportFrom(TavExpress* record) {
    if (CExpression* formula = EnsureFormula())
        formula->ImportFrom(record);
}

// All checks come before the first change, so results 0, 1, 2 and 4 leave the name and table
// untouched. A new name differing only in letter case counts as the same name.
int CExpValue::Rename(LPCSTR newName, CMapVariabile* table) {
    CExpression* formula = Formula();
    if (!formula || !newName || !*newName || !table)
        return 0;
    CString upper(newName);
    upper.MakeUpper();
    if (formula->name.CompareNoCase(upper) == 0)
        return 1;
    CValue* found = nullptr;
    if (LookupFormula(table, upper, formula->GetType(), found))
        return 2;
    // A clash in the global table does not stop the rename; it only turns the result from 5 into
    // 3.
    int result = LookupFormula(GetGlobalTable(kFormulaTable), upper, formula->GetType(), found) ? 3 : 5;
    // The key has to be taken before SetName, because the table entry is filed under the full name
    // and could not be removed by the new one.
    CString oldKey = formula->GetFullName();
    // The entry must be this very object; otherwise another value's entry would be removed.
    if (!table->Lookup(oldKey, found) || found != this)
        return 4;
    formula->SetName(upper);
    table->RemoveKey(oldKey);
    table->SetAt(formula->GetFullName(), this);
    return result;
}

void CExpValue::AddArgument(CValue* value) {
    if (!arguments)
        arguments = new CMapVariabile;
    CString key;
    // The key number is the count before insertion: the first argument becomes PARAM0, the second
    // PARAM1. Inserting at position 0 then puts PARAM1 ahead of PARAM0.
    key.Format("Param%i", static_cast<int>(arguments->GetCount()));
    key.MakeUpper();
    arguments->InsertAt(key, value, 0);
}

// --- CFunExpresion ---

CFunExpresion::CFunExpresion(WORD functionId, LPCSTR functionName, WORD arguments, BuiltinImpl function, int)
    : id(functionId), category(FunctionCategoryOfId(functionId)), argCount(arguments),
      implementation(function) {
    flags = ValueIsFunction;
    SetFunName(functionName);
}

CFunExpresion::~CFunExpresion() {
    delete funName;
    delete helpText;
    delete noteText;
}

namespace {

// One value of the help file: the function's section, key name + suffix.
CString ReadHelpValue(const CString& functionName, LPCSTR suffix) {
    // For a function named MA the section is MA and the keys are MA for the note, MA0 for the
    // description and MA1 for the usage. A missing key gives an empty string.
    if (functionName.IsEmpty())
        return CString();
    CString path = GetUserPath(kSettingsFolder, 0) + "FunctionHelp.cfg";
    char buffer[kHelpValueLength + 1] = {};
    GetPrivateProfileString(functionName, functionName + suffix, "", buffer, sizeof buffer, path);
    return CString(buffer);
}

} // namespace

CString CFunExpresion::GetDescribe() {
    // An empty description is looked up again on the next call, whereas GetNoteText keeps an empty
    // note and reads the file once.
    if (!helpText || helpText->IsEmpty())
        LoadHelpText();
    return helpText ? *helpText : CString();
}

void CFunExpresion::SetFunName(LPCSTR text) {
    delete funName;
    funName = new CString(text ? text : "");
}

void CFunExpresion::LoadHelpText() {
    delete helpText;
    helpText = new CString(ReadHelpValue(GetFunName(), "0"));
}

CString CFunExpresion::GetFunName() const {
    return funName ? *funName : CString();
}

CString CFunExpresion::GetNoteText() {
    if (!noteText)
        noteText = new CString(ReadHelpValue(GetFunName(), ""));
    return *noteText;
}

CString CFunExpresion::GetUsageText() {
    return ReadHelpValue(GetFunName(), "1");
}

int CFunExpresion::Invoke(CExpression* expression, ExpressionNodeList* arguments, CalcParam* param,
                          double* out) {
    if (!implementation)
        return 0;
    // Starts negative, so an implementation that leaves the status alone reports that *out holds
    // the result. Without an implementation the call returns 0 and *out is not written.
    int status = -1;
    FormulaValue result;
    implementation(result, expression, arguments, param, &status);
    if (out)
        *out = result.value;
    // The number is copied out above, before the result gives up what it holds.
    result.Release();
    return status;
}

int CFunExpresion::BuildCallTemplate(CString& out) {
    CString functionName = GetFunName();
    out = functionName;
    if (functionName.IsEmpty())
        return 0;
    CString usage = GetUsageText();
    if (!usage.IsEmpty()) {
        // Usage text from the help file replaces the generated template, whatever the argument
        // count.
        out = usage;
        return functionName.GetLength() + 1;
    }
    if (argCount == 0)
        return functionName.GetLength() + 1;
    out += "( ";
    if (argCount == 1) {
        out += " )";
    } else {
        // Writes one comma fewer than there are arguments: MAX with 3 gives "MAX( , , )".
        for (int i = 1; i < argCount; ++i)
            out += ", ";
        out += ")";
    }
    // Skips the name, the bracket and one space: for ABS with one argument the text is "ABS(  )"
    // and the caret is 5, between the two spaces.
    return functionName.GetLength() + 2;
}

int CFunExpresion::IsMatch(LPCSTR pattern, CString& out, DWORD searchFlags) {
    out.Empty();
    if (!pattern)
        return 0;
    int result = 0;
    if (searchFlags & MatchName) {
        // Only the name is upper-cased, so the pattern must already be in capitals to match it.
        // The note and help searches below compare letter case as written.
        CString upper = GetFunName();
        upper.MakeUpper();
        if (upper.Find(pattern) >= 0) {
            out = GetFunName();
            if (CString note = GetNoteText(); !note.IsEmpty())
                out += "-" + note;
            if (CString help = GetDescribe(); !help.IsEmpty())
                out += "-" + help;
            result = 1;
        }
    }
    // A hit anywhere in the note or help text counts, including one at its very start.
    if (searchFlags & MatchNotes) {
        if (CString note = GetNoteText(); note.Find(pattern) >= 0) {
            // Appends rather than assigns, so the text from a name hit is kept.
            out += note;
            result = 1;
        }
    }
    if (searchFlags & MatchHelp) {
        if (CString help = GetDescribe(); help.Find(pattern) >= 0) {
            out += help;
            result = 1;
        }
    }
    return result;
}
