/*
 * Gives a formula its definition from one of three sources: another formula, a foreign record, or
 * a referenced formula whose parameters may be replaced by arguments. Each route sets kind, flags
 * and texts, then calls ResetDefinition, adds parameters and ends the source with two NULs; only
 * CompileCopyOf goes on to compile. A formula placed inside another borrows the parent's symbol
 * tables and data source link, while it owns its tree, its own tables and any output lines it
 * made. The rest answers searches and builds display texts from the stored fields.
 */
#include "common/formula/formula_definition.h"

#include "common/formula/calc_param.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/tav_express.h"
#include "common/formula/value_kinds.h"
#include "common/stock/fixed_text.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CExpression, CExpressionBase)

void AppendTwoNuls(CString& text) {
    // Added as single characters, because appending a string literal that holds only a NUL would
    // add nothing.
    text += '\0';
    text += '\0';
}

namespace {

// A text of a foreign record: a 32-bit length, then that many bytes.
CString CountedText(const BYTE* lengthAt, const BYTE* textAt) {
    if (!lengthAt)
        return CString();
    LONG length = 0;
    // Copied bytewise because the length may sit at any address within the record.
    std::memcpy(&length, lengthAt, sizeof length);
    if (length <= 0)
        return CString();
    return CString(reinterpret_cast<LPCSTR>(textAt), length);
}

CString BlockText(const BYTE* block) {
    return CountedText(block, block ? block + sizeof(LONG) : nullptr);
}

// The foreign record types and the kind and placement each one gives.
struct ImportKind {
    LONG recordType;
    BYTE kind;
    DWORD flags;
};
// A record type without a row here, such as 2, leaves ImportFrom with FormulaKindNone and flags 0;
// type 4 gives an indicator with FormulaOwnFigure.
constexpr ImportKind kImportKinds[] = {
    {0, FormulaKindCondition, 0},
    {1, FormulaKindSystem, 0},
    {3, FormulaKindIndicator, FormulaOnMainFigure},
    {4, FormulaKindIndicator, FormulaOwnFigure},
    {5, FormulaKindColorKLine, 0},
};

CStringArray& ParamPromptLines() {
    static CStringArray lines;
    return lines;
}

// One text for the whole process, emptied and refilled by GetFirstEntryParamText, which hands its
// callers a copy.
CString& FirstEntryParamText() {
    static CString text;
    return text;
}

// Files the value under the name's key in the map, which is made on first use; a value without a name
// is not filed.
void FileUnderName(CMapVariabile*& map, LPCSTR name, CValue* value) {
    // Refusing before the map is made keeps it null, so GetParamMap still falls back to the
    // parent's parameters.
    if (!name || !*name || !value)
        return;
    if (!map)
        map = new CMapVariabile;
    map->SetAt(NormalizeKey(name), value);
}

} // namespace

CExpression::CExpression() = default;

CExpression::CExpression(void*, void*, void*) : CExpression() {}

// Works bottom up: both children are freed while the node that points to them still exists, and
// null ends the recursion.
void FreeTree(nodElement* node) {
    if (!node)
        return;
    FreeTree(node->left);
    FreeTree(node->right);
    delete node;
}

CExpression::~CExpression() {
    // A count of 0 frees lines this formula made itself and leaves borrowed ones alone.
    EnsureOwnOutputLines(0);
    FreeTree(root);
    varMap = FreeSymbolTable(varMap, true);
    paramMap = FreeSymbolTable(paramMap, true);
    // The parent's tables belong to the enclosing formula, so they are only let go here, not
    // freed.
    parentVarMap = nullptr;
    parentParamMap = nullptr;
    parent = nullptr;
}

// The link points to a slot that holds the source, so formulas sharing the slot all see a new
// source as soon as the slot changes.
CUODataSource* CExpression::GetBoundDataSource() {
    return dataSourceLink ? *dataSourceLink : nullptr;
}

// Frees what the old definition built, so it has to run before new parameters are added. The
// parent links, the output lines and the texts stay as they are.
void CExpression::ResetDefinition() {
    varMap = FreeSymbolTable(varMap, true);
    paramMap = FreeSymbolTable(paramMap, true);
    dataSourceLink = nullptr;
    // A definition taken over a compiled formula must not leak the old tree.
    FreeTree(root);
    root = nullptr;
    cursor = 0;
}

// Parameters and arguments are paired by position in the map's order. With parameters SHORT, LONG
// and MID, the argument at index 1 goes to LONG. Entries that are skipped still use up their
// index, so later pairs stay aligned.
void CExpression::CopyParamsOf(CExpression* source, CExpression* owner, ExpressionNodeList* arguments) {
    CMapVariabile* params = source->GetParamMap();
    if (!params)
        return;
    for (INT_PTR i = 0; i < params->GetOrderCount(); ++i) {
        CValue* entry = params->GetOrderAt(i);
        if (!entry || entry->name.IsEmpty())
            continue;
        // The tree is copied because the new formula takes it over and frees it in its destructor,
        // while the list keeps its own. Without a tree for this position the parameter's value is
        // copied instead.
        if (nodElement* tree = arguments ? CopyTree(arguments->GetAt(static_cast<int>(i))) : nullptr) {
            // The argument is evaluated where it was written: in the owner.
            auto* argument = new CExpression(nullptr, nullptr, nullptr);
            argument->SetFlag(FormulaInstance);
            argument->AttachToParent(owner, tree);
            auto* value = new CExpValue(argument);
            value->flags |= FormulaInstance;
            AddParam(entry->name, value);
            continue;
        }
        auto* copy = new CNumericValue;
        copy->CopyValue(entry);
        AddParam(entry->name, copy);
    }
}

// A source without a name is refused here, whereas CompileCopyOf accepts one.
void CExpression::CopyFrom(CExpression* source) {
    // Copying a formula onto itself would free the parameters it is about to copy.
    if (!source || source == this || source->name.IsEmpty())
        return;
    CopyDefinitionOf(source);
}

int CExpression::CompileCopyOf(CExpression* source) {
    if (!source || source == this)
        return -1;
    CopyDefinitionOf(source);
    return Compile();
}

void CExpression::CopyDefinitionOf(CExpression* source) {
    kind = source->kind;
    flags = source->flags;
    password = source->password;
    sourceText = source->sourceText;
    // A name already set survives the copy: a formula called A that copies B stays A but takes B's
    // kind, flags and texts.
    if (name.IsEmpty())
        name = source->name;
    description = source->description;
    notes = source->notes;
    paramWizard = source->paramWizard;
    extraText = source->extraText;
    disabledPeriods = source->disabledPeriods;
    defaultPeriod = source->defaultPeriod;
    // Must come before CopyParamsOf, or the freshly copied parameters would be freed with the old
    // tables.
    ResetDefinition();
    CopyParamsOf(source);
    AppendTwoNuls(sourceText);
}

void CExpression::ImportFrom(TavExpress* record) {
    if (!record || !record->record)
        return;
    LONG recordType = 0;
    std::memcpy(&recordType, record->record + TavRecordTypeOffset, sizeof recordType);
    kind = FormulaKindNone;
    flags = 0;
    for (const ImportKind& entry : kImportKinds)
        if (entry.recordType == recordType) {
            kind = entry.kind;
            flags = entry.flags;
        }
    password.Empty();
    description = BlockText(record->blockA);
    sourceText = BlockText(record->blockB);
    notes = BlockText(record->blockC);
    // The block is tested before the offsets are added, since null plus an offset is no longer
    // null and would slip past the test in CountedText.
    paramWizard = record->blockD ? CountedText(record->blockD + TavWizardLengthOffset,
                                               record->blockD + TavWizardTextOffset)
                                 : CString();
    extraText.Empty();
    disabledPeriods = 0;
    defaultPeriod = 0;
    ResetDefinition();
    for (INT_PTR i = 0; record->parameters && i < record->parameters->GetSize(); ++i) {
        auto* param = static_cast<const TavParam*>(record->parameters->GetAt(i));
        if (!param)
            continue;
        // The field size bounds the read. The name is checked before the value is allocated,
        // because AddParam does not take over a value with an empty name.
        CString paramName = FixedFieldText(param->name, sizeof param->name);
        if (paramName.IsEmpty())
            continue;
        auto* value = new CNumericValue;
        value->SetCurrent(param->defaultValue);
        value->SetMaximum(param->maximum);
        value->SetMinimum(param->minimum);
        AddParam(paramName, value);
    }
    AppendTwoNuls(sourceText);
}

void CExpression::BuildFromSource(CExpression* owner, CExpression* referenced,
                                  ExpressionNodeList* arguments) {
    if (!owner || !referenced || referenced == this)
        return;
    kind = referenced->kind;
    flags = referenced->flags;
    // Takes the referenced formula's expressionText, not its sourceText as CopyDefinitionOf does.
    sourceText = referenced->expressionText;
    password.Empty();
    description.Empty();
    notes.Empty();
    paramWizard.Empty();
    extraText.Empty();
    disabledPeriods = 0;
    defaultPeriod = 0;
    ResetDefinition();
    CopyParamsOf(referenced, owner, arguments);
    AppendTwoNuls(sourceText);
}

void CExpression::EnsureOwnOutputLines(int count) {
    // Lines already owned in the right number are kept with their present contents.
    if (ownsOutputLines && outputLines && outputLines->GetSize() == count)
        return;
    if (ownsOutputLines && outputLines) {
        for (INT_PTR i = 0; i < outputLines->GetSize(); ++i)
            delete outputLines->GetAt(i);
        delete outputLines;
        outputLines = nullptr;
    }
    // With a count of 0, an outputLines pointer that is not owned stays in place; with a positive
    // count it is replaced without freeing the lines it led to.
    ownsOutputLines = count > 0;
    if (!ownsOutputLines)
        return;
    outputLines = new CArray<CLineProperty*, CLineProperty*>;
    for (int i = 0; i < count; ++i)
        outputLines->Add(new CLineProperty);
}

// Takes ownership of the tree. The parent's table pointers are copied as they stand at this
// moment, so a table the parent makes or replaces later is not picked up by this call.
void CExpression::AttachToParent(CExpression* parentFormula, nodElement* tree) {
    // Passing the tree the formula already holds is allowed; freeing it then would leave root
    // dangling.
    if (root != tree)
        FreeTree(root);
    varMap = FreeSymbolTable(varMap, true);
    paramMap = FreeSymbolTable(paramMap, true);
    if (parentFormula) {
        parentVarMap = parentFormula->varMap;
        parentParamMap = parentFormula->paramMap;
        dataSourceLink = parentFormula->dataSourceLink;
        kind = parentFormula->kind;
    }
    parent = parentFormula;
    root = tree;
}

// Climbs to the outermost formula. One without a parent gets null, not itself.
CExpression* CExpression::GetRootFormula() {
    if (!parent)
        return nullptr;
    CExpression* outer = parent;
    while (outer->parent)
        outer = outer->parent;
    return outer;
}

// A formula's own map hides the parent's completely; the two are not merged.
CMapVariabile* CExpression::GetParamMap() const {
    return paramMap ? paramMap : parentParamMap;
}

int CExpression::GetParamCount() const {
    CMapVariabile* params = GetParamMap();
    return params ? static_cast<int>(params->GetCount()) : 0;
}

CString CExpression::GetFullName() const {
    return MakeFormulaKey(name, kind);
}

void CExpression::AddParam(LPCSTR paramName, CValue* value) {
    FileUnderName(paramMap, paramName, value);
}

void CExpression::AddVariable(LPCSTR variableName, CValue* value) {
    FileUnderName(varMap, variableName, value);
}

namespace {

// The texts a search may look at, in the order they are tried, each upper-cased.
struct SearchText {
    DWORD bit;
    CString text;
};

// Works on copies, so upper-casing leaves the formula's own texts unchanged.
std::vector<SearchText> ChosenTexts(const CExpression& formula, DWORD searchFlags) {
    const SearchText all[] = {
        {SearchName, formula.name},
        {SearchDescription, formula.description},
        {SearchNotes, formula.notes},
        {SearchParamWizard, formula.paramWizard},
        {SearchExpression, formula.expressionText},
    };
    std::vector<SearchText> chosen;
    for (const SearchText& candidate : all)
        if (searchFlags & candidate.bit) {
            chosen.push_back(candidate);
            chosen.back().text.MakeUpper();
        }
    return chosen;
}

} // namespace

// One flag word carries both kind and texts: 0x602 asks for kind 2 and looks at the name (0x200)
// and the description (0x400). The texts are upper-cased but filter.search is used as given, so
// callers pass it in upper case.
bool CExpression::MatchFilter(const FormulaMatchFilter& filter) const {
    if ((filter.flags & 0xFF) != kind || !filter.search)
        return false;
    for (const SearchText& candidate : ChosenTexts(*this, filter.flags)) {
        // The flag is only raised from 0 to 1, so a caller can carry one flag through a run over
        // many formulas.
        if (filter.exactMatch && *filter.exactMatch == 0 && candidate.text.CompareNoCase(filter.search) == 0)
            *filter.exactMatch = 1;
        if (candidate.text.Find(filter.search) >= 0)
            return true;
    }
    return false;
}

// Unlike MatchFilter it ignores the kind bits, and it fills the output whether or not the search
// hits. In that output each label follows the text it belongs to.
bool CExpression::DescribeMatch(const FormulaDescribeFilter& filter) const {
    bool found = false;
    if (filter.search)
        for (const SearchText& candidate : ChosenTexts(*this, filter.flags))
            found = found || candidate.text.Find(filter.search) >= 0;
    if (filter.out)
        *filter.out = GetFullName() + "公式全名" + description + "公式描述" + notes + "公式注释" +
                      paramWizard + "参数精灵" + expressionText + "公式表达式";
    return found;
}

CStringArray& CExpression::GetCalcParamPrompt() {
    CStringArray& lines = ParamPromptLines();
    lines.RemoveAll();
    CMapVariabile* params = GetParamMap();
    if (!params)
        return lines;
    lines.Add(" 请设置计算参数：");
    for (INT_PTR i = 0; i < params->GetOrderCount(); ++i) {
        // Entries that are not CNumericValue get no line but still count, so the numbers shown are
        // map positions and may have gaps.
        auto* param = dynamic_cast<CNumericValue*>(params->GetOrderAt(i));
        if (!param)
            continue;
        CString line;
        line.Format("%sParam#%i(%s-%s)", static_cast<LPCSTR>(param->name + ":"), static_cast<int>(i + 1),
                    static_cast<LPCSTR>(TrimmedFixedText(param->GetMinimum())),
                    static_cast<LPCSTR>(TrimmedFixedText(param->GetMaximum())));
        lines.Add(line);
    }
    return lines;
}

CString CExpression::ParamValuesText(CExpression* formula) {
    CMapVariabile* params = formula ? formula->GetParamMap() : nullptr;
    CString text;
    for (INT_PTR i = 0; params && i < params->GetOrderCount(); ++i) {
        CValue* param = params->GetOrderAt(i);
        if (!param)
            continue;
        // The comma depends on the text so far, not on the index, so a skipped first entry leaves
        // no leading comma.
        if (!text.IsEmpty())
            text += ",";
        text.AppendFormat("%d", static_cast<int>(param->GetValue(nullptr)));
    }
    return text;
}

// Looks only at the first entry of varMap; the result is empty when that entry holds no formula.
CString CExpression::GetFirstEntryParamText() {
    CString& text = FirstEntryParamText();
    text.Empty();
    CValue* first = varMap ? varMap->GetOrderAt(0) : nullptr;
    if (CExpression* formula = first ? first->GetExpression() : nullptr)
        text = ParamValuesText(formula);
    return text;
}

// The separator also follows the last piece: "a b" split at blanks and joined with "," gives
// "a,b,".
CString CExpression::JoinTokens(LPCSTR text, LPCSTR delimiters, LPCSTR separator) {
    CStringArray pieces;
    SplitStringToArray(text, delimiters, pieces);
    CString joined;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        joined += pieces[i];
        if (separator)
            joined += separator;
    }
    return joined;
}

// A null text gives 0 without a comparison; otherwise upper and lower case count as different.
int CExpression::CheckPassword(LPCSTR text) const {
    return text && password == text ? 1 : 0;
}

int CExpression::FlagCode() const {
    return flags & 0x1 ? 3 : 4;
}

int KindCode(BYTE kind) {
    switch (kind) {
    case FormulaKindCondition:
        return 3;
    case FormulaKindSystem:
        return 4;
    case FormulaKindColorKLine:
        return 8;
    case FormulaKindFurther16:
        return 27;
    case FormulaKindFurther17:
        return 9;
    // Indicators and FormulaKindNone both end up here.
    default:
        return 7;
    }
}
