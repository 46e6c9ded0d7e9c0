#pragma once
// One formula of the formula language (indicator, selection condition, trading system, colour K-line
// rule) with its definition: name, kind, texts, parameters, periods and flag word, plus the links an
// evaluation needs. The engine also uses the class for the sub-formulas it makes for itself (statement
// entries, blocks, instances of referenced formulas), linked to their enclosing formula.
#include "common/formula/expression_base.h"
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <vector>

class CFunExpresion;
class CLineProperty;
class ExpressionNodeList;
class CMapVariabile;
class CNumericValue;
class CUODataSource;
class CValue;
struct FormulaValue;
struct TavExpress;
struct nodElement;

// Formula kinds.
constexpr BYTE FormulaKindNone = 0;
constexpr BYTE FormulaKindIndicator = 1;
constexpr BYTE FormulaKindCondition = 2;
constexpr BYTE FormulaKindSystem = 4;
constexpr BYTE FormulaKindColorKLine = 8;
// Two further kinds that only the callers give a meaning.
constexpr BYTE FormulaKindFurther16 = 16;
constexpr BYTE FormulaKindFurther17 = 17;

// Period bits of disabledPeriods and defaultPeriod.
constexpr WORD PeriodTicks = 1;
constexpr WORD PeriodMinute1 = 2;
constexpr WORD PeriodMinute5 = 4;
constexpr WORD PeriodMinute15 = 8;
constexpr WORD PeriodMinute30 = 16;
constexpr WORD PeriodMinute60 = 32;
constexpr WORD PeriodDay = 64;
constexpr WORD PeriodWeek = 128;
constexpr WORD PeriodMonth = 256;
constexpr WORD PeriodMultiDay = 512;

// Bits of the flag word that the engine sets or tests.
constexpr DWORD FormulaOnMainFigure = 8;
constexpr DWORD FormulaOwnFigure = 16;
constexpr DWORD FormulaAfterElseOrWhile = 0x200;
constexpr DWORD FormulaAfterIf = 0x800;
constexpr DWORD FormulaPendingSeparator = 0x2000;
// IF with one argument is an ordinary call and opens no block.
constexpr DWORD FormulaIfWithoutBlock = 0x1000;
constexpr DWORD FormulaInstance = 0x4000000;

// The deepest nesting a formula text may have: formula texts come from users and foreign formula
// files, and the compiler descends once per level.
constexpr int kMaxFormulaNesting = 200;

// Which texts a search looks at.
constexpr DWORD SearchName = 0x200;
constexpr DWORD SearchDescription = 0x400;
constexpr DWORD SearchNotes = 0x800;
constexpr DWORD SearchParamWizard = 0x1000;
constexpr DWORD SearchExpression = 0x2000;

// A search of the formula library: the low 8 bits of flags are the kind wanted.
struct FormulaMatchFilter {
    LPCSTR search;
    int* exactMatch;
    DWORD flags;
};

// A search that also builds the display text of a hit.
struct FormulaDescribeFilter {
    LPCSTR search;
    CString* out;
    DWORD flags;
};

// A compiled or loaded source ends in two NUL characters, which the parser reads as its end.
void AppendTwoNuls(CString& text);

class CExpression : public CExpressionBase {
    DECLARE_DYNCREATE(CExpression)
public:
    CExpression();
    // The three arguments are accepted for the callers' sake and not used.
    CExpression(void* unused1, void* unused2, void* unused3);
    CExpression(const CExpression&) = delete;
    CExpression& operator=(const CExpression&) = delete;
    ~CExpression() override;

    // The stored formula record: the definition and the parameters, not the compiled state.
    void Serialize(CArchive& ar) override;
    CUODataSource* GetBoundDataSource() override;
    nodElement* GetRootNode() override { return root; }
    int RunCommand(WORD, WORD, LPCSTR, WORD) override { return 0; }

    // Takes a definition from another formula; the symbol tables start afresh.
    virtual void CopyFrom(CExpression* source);
    // Becomes a compiled formula of its own with source's definition and current parameter values,
    // named or not, for a thread that evaluates beside others: it shares no evaluation state with
    // source. The compile's error count; -1 without a source.
    int CompileCopyOf(CExpression* source);
    // Takes a definition from an imported foreign formula; the name is left as it is.
    virtual void ImportFrom(TavExpress* record);
    // Makes this formula an instance of referenced for the owner: a parameter with an argument at its
    // position takes that argument, evaluated in the owner; the others are copied.
    virtual void BuildFromSource(CExpression* owner, CExpression* referenced,
                                 ExpressionNodeList* arguments = nullptr);

    // One part of a quoted reference and the character that ended it ('.', '$', '#'; -1 for the last).
    struct InExternal {
        CString text;
        char separator;
    };

    // The operator a two-operand level found: its node op, and the error and text for a missing
    // right operand.
    struct JoinedOp {
        BYTE op = 0;
        int error = 0;
        CString shown;
    };

    // The compile entries; each clears the error list first and returns the number of errors.
    int Compile(LPCSTR text);
    int Compile();
    int CompileText(LPCSTR text);
    // -1 when a tree was built, else the cursor where the compile stopped (0 for an empty text).
    int ParseSource();
    // Drops the tree and the statement entries.
    void ResetCompiled();
    // The statement tree alone, without the checks and registration of a whole compile.
    nodElement* ParseStatementTree();

    double CalcNode(nodElement* node, CalcParam* param) override;
    // The value of a name and in kind where it was found: 1 a formula (only with a formula kind other
    // than -1), 2 the second shared table, 3 a built-in function, 4 a variable or statement entry, 6 a
    // parameter; 0 and null when nowhere.
    CValue* Lookup(LPCSTR lookupName, int& foundKind, int formulaKind);
    // Makes the statement an entry of varMap (see the statement layer).
    void RegisterStatementEntry(nodElement* tree);
    // Makes outputLines count new lines that this formula owns (a block's lines), none for 0.
    void EnsureOwnOutputLines(int count);

    // Becomes a block, statement entry or instance inside parent with the given tree.
    void AttachToParent(CExpression* parentFormula, nodElement* tree);
    CExpression* GetRootFormula();
    CMapVariabile* GetParamMap() const;
    int GetParamCount() const;
    void SetDataSourceLink(CUODataSource** slot) { dataSourceLink = slot; }

    CString GetName() const { return name; }
    CString GetDescribe() const { return description; }
    CString GetNotes() const { return notes; }
    CString GetParamWizard() const { return paramWizard; }
    CString GetExpressionText() const { return expressionText; }
    void SetName(LPCSTR text) { name = text; }
    BOOL IsType(BYTE wanted) const { return kind == wanted; }
    BYTE GetType() const { return kind; }
    DWORD TestFlag(DWORD mask) const { return flags & mask; }
    void SetFlag(DWORD mask) { flags |= mask; }
    void ClearFlag(DWORD mask) { flags &= ~mask; }
    DWORD GetFlags() const { return flags; }
    void SetFlags(DWORD value) { flags = value; }
    // The formula's key in a table of formulas: its kind character and its name.
    CString GetFullName() const;

    // Store the value under the normalised name; the formula owns it from then on. An empty name or a
    // missing value adds nothing and the value stays with the caller.
    void AddParam(LPCSTR paramName, CValue* value);
    void AddVariable(LPCSTR variableName, CValue* value);

    bool MatchFilter(const FormulaMatchFilter& filter) const;
    bool DescribeMatch(const FormulaDescribeFilter& filter) const;
    // The prompt lines for the parameters, in one process-wide list that each call refills.
    CStringArray& GetCalcParamPrompt();
    // "12,26,9": the current values of the parameters truncated to integers.
    static CString ParamValuesText(CExpression* formula);
    CString GetFirstEntryParamText();
    // The pieces of text between the delimiter characters, each followed by the separator if given.
    static CString JoinTokens(LPCSTR text, LPCSTR delimiters, LPCSTR separator);
    int CheckPassword(LPCSTR text) const;
    // 3 when flag bit 0x1 is set, else 4.
    int FlagCode() const;

    CMapVariabile* varMap = nullptr;
    CMapVariabile* paramMap = nullptr;
    CMapVariabile* parentVarMap = nullptr;
    CMapVariabile* parentParamMap = nullptr;
    CExpression* parent = nullptr;
    CArray<CLineProperty*, CLineProperty*>* outputLines = nullptr;
    FormulaValue* loopMask = nullptr;
    CString sourceText;
    int cursor = 0;
    nodElement* root = nullptr;
    CString expressionText;
    CString name;
    CString description;
    CString notes;
    CString paramWizard;
    CString password;
    CString extraText;
    WORD disabledPeriods = 0;
    WORD defaultPeriod = PeriodDay;
    BYTE kind = FormulaKindNone;
    DWORD flags = FormulaOwnFigure;
    CUODataSource** dataSourceLink = nullptr;
    // The condition of the most recent IF block among this formula's statements, bar by bar: the bars
    // where it is 0 are the ones a following ELSE acts on.
    std::vector<double> ifRegister;
    // Whether the column evaluator takes this formula's tree (column_evaluator.h), as found for the
    // root it was found for.
    struct ColumnForm {
        const nodElement* root = nullptr;
        bool taken = false;
    } columnForm;

private:
    // One two-operand level: operands of next joined left to right while match finds (and consumes)
    // an operator at the cursor.
    template <class Match> nodElement* ParseJoined(nodElement* (CExpression::*next)(), Match match);
    // Parse levels, loosest first; each starts at the cursor and gives a subtree or null.
    nodElement* ParseStatements();
    nodElement* ParseBlock();
    nodElement* ParseCommaList();
    nodElement* ParseDefinition();
    nodElement* ParseOr();
    nodElement* ParseAnd();
    nodElement* ParseComparison();
    nodElement* ParseAdditive();
    nodElement* ParseMultiplicative();
    nodElement* ParsePower();
    nodElement* ParseNot();
    nodElement* ParseSignedOrGrouped();
    nodElement* ParsePrimary();
    nodElement* ParseElse();
    nodElement* ParseQuotedReference(int start);
    // One nesting level deeper; past kMaxFormulaNesting it reports the error (once) and answers false.
    bool EnterNestingLevel();
    // Runs inner one nesting level deeper, or gives null past the limit.
    nodElement* ParseNested(nodElement* (CExpression::*inner)());
    nodElement* ResolveKey(const CString& key, int lookupKind, int start, int nameEnd, nodElement* holder,
                           const CString& lineName, const CString& formulaName);
    nodElement* MakeBuiltinCall(CFunExpresion* entry, CString key, int start, int nameEnd,
                                nodElement* holder);
    nodElement* MakeBlock(BYTE op, LPCSTR keyword, nodElement* condition, DWORD pendingFlag);
    nodElement* MakeFormulaReference(CValue* found, const CString& key, const CString& formulaName,
                                     const CString& lineName, int start, int nameEnd, nodElement* holder);
    void CompilePassEval(nodElement* statement);
    void SkipBlanks();
    // The length of the source up to its terminating NUL.
    int TextLength() const;
    void ReportAt(int code, int begin, int end, LPCSTR text);

    // Evaluates a definition in declaration mode: enters the name into the tables.
    double DeclareDefinition(nodElement* node, CalcParam* param);
    double EvaluateName(nodElement* node, CalcParam* param);
    friend struct StatementHandlers;

    bool ownsOutputLines = false;
    // Set by a definition name so that a minus directly after it reads as a sign.
    bool signAfterDefinition = false;
    // The nesting levels (brackets, signs, negations, calls, blocks, operators joined in a row) the
    // compile is inside; a block's sub-formula starts from its parent's.
    int nestingDepth = 0;

    // Drops the tables and links before a new definition is taken.
    void ResetDefinition();
    // Takes source's definition and parameters; the symbol tables start afresh.
    void CopyDefinitionOf(CExpression* source);
    // Copies each parameter of source's parameter map into a new parameter of this formula; with
    // arguments, a parameter with an argument at its position takes the argument instead.
    void CopyParamsOf(CExpression* source, CExpression* owner = nullptr,
                      ExpressionNodeList* arguments = nullptr);
};

// Frees both subtrees, then the node with what it owns itself.
void FreeTree(nodElement* node);

// The code the formula library's lists use for a kind.
int KindCode(BYTE kind);
