// The compiler: recursive descent over the formula text into a tree of nodElement nodes, resolving
// every name while it goes. Each completed statement is handed to the statement layer, which makes
// it an entry of the formula's varMap.
#include "common/formula/calc_param.h"
#include "common/formula/char_class.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/lexer.h"
#include "common/formula/node_payloads.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Any one of these flags says that a block has just closed. ParseStatements tests them together
// and clears them together.
constexpr DWORD kPendingSeparators = FormulaAfterElseOrWhile | FormulaAfterIf | FormulaPendingSeparator;
// The request type of a built-in called on another instrument's data.
constexpr WORD kOtherDataRequest = 0x0412;

// Makes a heap node that takes over the given children. The result is either hung into a larger
// tree or given to FreeTree.
nodElement* MakeNode(BYTE op, nodElement* left = nullptr, nodElement* right = nullptr) {
    auto* node = new nodElement;
    node->op = op;
    node->left = left;
    node->right = right;
    return node;
}

nodElement* MakeNumber(double value) {
    nodElement* node = MakeNode(OpNumber);
    node->SetNumber(value);
    return node;
}

// A definition name node made by the primary, still waiting for its value.
bool IsDefinitionName(const nodElement* node) {
    // The test for missing children matters: ParseDefinition builds the finished definition with
    // the same op, and that one has both children and must not be taken for a name still waiting.
    return node && (node->op == OpAssign || node->op == OpDefineLine) && !node->left && !node->right;
}

CString Upper(LPCSTR text) {
    CString upper(text ? text : "");
    upper.MakeUpper();
    return upper;
}

// The arguments of a call: the left-leaning chain of comma nodes read into its elements.
void SplitArguments(nodElement* tree, std::vector<nodElement*>& list) {
    // Walks from the last argument to the first. For a,b,c the tree is ((a,b),c), so the walk
    // collects c, b, a and the reversed copy restores the order. A null tree gives an empty list.
    std::vector<nodElement*> reversed;
    nodElement* node = tree;
    for (; node && node->op == OpSeparator; node = node->left)
        reversed.push_back(node->right);
    if (node)
        reversed.push_back(node);
    list.assign(reversed.rbegin(), reversed.rend());
}

// The list only borrows the nodes; they stay part of the tree, which is freed separately. Without
// split the whole tree counts as one argument, commas included.
void FillArguments(ExpressionNodeList* list, nodElement* tree, bool split) {
    std::vector<nodElement*>& nodes = list->GetArray();
    if (split)
        SplitArguments(tree, nodes);
    else if (tree)
        nodes.push_back(tree);
}

// A data source for another instrument or period: its request names the code or period text.
nodElement* MakeDataSourceHolder(const CString& codeText, bool functionCall) {
    // Starts zeroed, so a code shorter than the field is followed by zeros.
    DataSourceRequest request{};
    if (functionCall)
        request.head.type = kOtherDataRequest;
    // A text longer than the field is cut to its size, and one that fills it exactly leaves no
    // room for a terminating zero.
    std::memcpy(request.code.code, codeText.GetString(),
                std::min<size_t>(static_cast<size_t>(codeText.GetLength()), sizeof request.code.code));
    nodElement* node = MakeNode(OpOtherData);
    node->SetName(codeText);
    // The flag set after this goes with the pointer: it marks the holder as the node's own.
    node->callData = new DataSourceHolder(new CUODataSource(&request));
    node->nodeFlags |= NodeOwnsDataSourceHolder;
    return node;
}

// Puts the nesting count back as it was when the parse level that counted it ends, also when a scan
// error unwinds it.
class NestingRestore {
public:
    // Remembers the value instead of counting steps, because one level may raise the counter many
    // times, as the loop in ParseJoined does.
    explicit NestingRestore(int& depth) : m_depth(depth), m_saved(depth) {}
    NestingRestore(const NestingRestore&) = delete;
    NestingRestore& operator=(const NestingRestore&) = delete;
    ~NestingRestore() { m_depth = m_saved; }

private:
    int& m_depth;
    int m_saved;
};

// The formulas whose compile (or whose instance's compile) is under way on this thread: a formula
// that refers to itself, directly or through others, would otherwise compile without end.
class ReferenceGuard {
public:
    // Guards have to end in the reverse order of their creation, since the destructor removes
    // whatever was added last. Keeping them as local objects ensures this.
    explicit ReferenceGuard(CExpression* formula) : m_formula(formula) { Active().push_back(formula); }
    ReferenceGuard(const ReferenceGuard&) = delete;
    ReferenceGuard& operator=(const ReferenceGuard&) = delete;
    ~ReferenceGuard() { Active().pop_back(); }
    static bool IsActive(CExpression* formula) {
        return std::find(Active().begin(), Active().end(), formula) != Active().end();
    }
    // A chain of formulas each referring to the next is nesting too, one compile inside the other.
    static bool IsTooDeep() { return Active().size() >= static_cast<size_t>(kMaxFormulaNesting); }

private:
    static std::vector<CExpression*>& Active() {
        // One list per thread, so compiles on different threads do not see each other's formulas.
        static thread_local std::vector<CExpression*> active;
        return active;
    }
    CExpression* m_formula;
};

// A referenced formula compiles on demand; its errors are its own and do not join this compile's.
CExpression* CompiledFormula(CValue* value) {
    // Gives null when the value holds no formula, when the formula is already being compiled, when
    // the chain is too deep, or when the compile fails. Callers cannot tell these apart and report
    // a single reference error.
    CExpression* formula = value ? value->GetExpression() : nullptr;
    // Comes before the question for a compiled form, so that a formula still under way is not
    // handed out half built.
    if (!formula || ReferenceGuard::IsActive(formula) || ReferenceGuard::IsTooDeep())
        return nullptr;
    if (CExpression* compiled = value->GetCompiledExpression())
        return compiled;
    if (formula->sourceText.IsEmpty())
        return nullptr;
    NestedErrorList nested;
    // Compile returns the number of errors, so 0 means success.
    return formula->Compile() == 0 ? value->GetCompiledExpression() : nullptr;
}

} // namespace

// --- entries ---

int CExpression::Compile(LPCSTR text) {
    // Returns the error count, not the parse result: 0 is success. The other overload compiles the
    // text already held, and CompileText stores its text without the padding done here.
    ClearErrors();
    sourceText = FormulaScanner::PadSource(text);
    ParseSource();
    return ErrorCount();
}

int CExpression::Compile() {
    ClearErrors();
    ParseSource();
    return ErrorCount();
}

int CExpression::CompileText(LPCSTR text) {
    // A null text is taken as empty, which ParseSource accepts without an error.
    sourceText = text ? text : "";
    return Compile();
}

void CExpression::ResetCompiled() {
    FreeTree(root);
    root = nullptr;
    varMap = FreeSymbolTable(varMap, true);
    ifRegister.clear();
    cursor = 0;
}

int CExpression::TextLength() const {
    // Counts up to the first NUL and never past the string's own length: "X:C;" followed by two
    // NULs has length 4, although the string holds 6 characters.
    return static_cast<int>(strnlen(sourceText.GetString(), static_cast<size_t>(sourceText.GetLength())));
}

// Begin and end are offsets into sourceText. The block errors pass -1 for both instead of a range.
void CExpression::ReportAt(int code, int begin, int end, LPCSTR text) {
    ReportError(new nodErrorInfo(code, begin, end, text, ""));
}

void CExpression::SkipBlanks() {
    FormulaScanner(sourceText, cursor).SkipBlanks();
}

// Returns -1 after success, 0 for an empty text, and otherwise the position where the parse
// stopped. Callers in this class go by the error count instead.
int CExpression::ParseSource() {
    if (TextLength() == 0)
        return 0;
    CMapVariabile* params = paramMap;
    for (INT_PTR i = 0; params && i < params->GetOrderCount(); ++i) {
        auto* param = dynamic_cast<CNumericValue*>(params->GetOrderAt(i));
        if (!param)
            continue;
        CString text;
        const double current = param->GetValue(nullptr);
        // With a maximum of 100 and a minimum of 1, the value 5 passes, 101 brings the first
        // message and 0 the second.
        if (param->GetMaximum() < current)
            text.Format("%s参数,超过最大值", param->name.GetString());
        else if (param->GetMinimum() > current)
            text.Format("%s参数,小于最小值", param->name.GetString());
        if (!text.IsEmpty())
            ReportAt(ErrParamRange, 0, 0, text);
    }
    // The entries of an earlier compile hold copies that point into the old tree, so they go with it.
    ResetCompiled();
    // From here on a reference back to this formula is refused by CompiledFormula instead of
    // starting another compile.
    ReferenceGuard guard(this);
    try {
        root = ParseStatements();
        SkipBlanks();
        // Text may remain after a good statement: in "X:C)" the parse ends at the bracket. The
        // remainder is reported and the finished tree is thrown away, so no partly compiled
        // formula is kept.
        if (sourceText[cursor] != '\0') {
            ReportAt(ErrUnrecognised, cursor, TextLength(), sourceText.Mid(cursor, TextLength() - cursor));
            FreeTree(root);
            root = nullptr;
        }
    } catch (const FormulaScanError&) {
        FreeTree(root);
        root = nullptr;
    }
    if (root) {
        if (!varMap && root->op != OpSequence)
            RegisterStatementEntry(root);
        // -1 in the cursor stands for a finished compile; any other value is where the parse
        // stopped.
        cursor = -1;
        return -1;
    }
    // Limits the position to the text, so that the length given to Mid cannot become negative.
    const int stop = std::min(cursor, TextLength());
    ReportAt(ErrNoStatement, stop, TextLength(), sourceText.Mid(stop, TextLength() - stop));
    return cursor;
}

nodElement* CExpression::ParseStatementTree() {
    SkipBlanks();
    nodElement* tree = ParseStatements();
    SkipBlanks();
    return tree;
}

// Evaluates the statement without computing bars for blocks: IF and WHILE see the compile flag in
// their preparation and return at once. The result is dropped; the call serves to report errors.
void CExpression::CompilePassEval(nodElement* statement) {
    CalcParam param;
    param.Init(CalcReportErrors | CalcCompilePass);
    CalcNode(statement, &param);
}

// --- statements and blocks ---

nodElement* CExpression::ParseStatements() {
    if (HasErrors())
        return nullptr;
    // Null can mean an error or simply no statement, as after the last semicolon or in an empty
    // block. Callers ask HasErrors to tell the two apart.
    nodElement* tree = ParseCommaList();
    if (!tree)
        return nullptr;
    for (;;) {
        SkipBlanks();
        const int semicolon = TokenLengthAt(TokenSemicolon, sourceText, cursor);
        const bool pending = TestFlag(kPendingSeparators) != 0;
        if (!semicolon && !pending) {
            // A block whose one statement has no separator still needs its entry ("{BREAK}").
            if (tree->op != OpSequence && !varMap)
                RegisterStatementEntry(tree);
            return tree;
        }
        // Sequences lean to the left. "A:=C;B:A;" first gives (A, B), and the last semicolon wraps
        // this into a second sequence whose right side stays null.
        nodElement* sequence = MakeNode(OpSequence, tree);
        // Only the first statement arrives here unregistered. Once the tree is a sequence, its
        // newest statement was registered further down in the previous round.
        if (tree->op != OpSequence) {
            RegisterStatementEntry(tree);
            CompilePassEval(tree);
        }
        if (pending) {
            // A block's closing brace separates, and a semicolon written after it is the same
            // separator (stored sources always end with one); an ELSE IF leaves one separator too.
            ClearFlag(kPendingSeparators);
            if (semicolon)
                cursor += semicolon;
        } else {
            cursor += semicolon;
        }
        nodElement* next = ParseCommaList();
        // Also taken after an error; the statements read so far are returned so that the caller
        // can free them.
        if (!next)
            return sequence;
        sequence->right = next;
        // The entry is made before the following statement is parsed and before the trial
        // evaluation.
        RegisterStatementEntry(next);
        CompilePassEval(next);
        tree = sequence;
    }
}

// Leaves the cursor on the closing brace, which MakeBlock checks and consumes. An empty block
// returns null without an error.
nodElement* CExpression::ParseBlock() {
    if (HasErrors())
        return nullptr;
    SkipBlanks();
    // 0 means no brace, 1 an opening and 2 a closing one.
    const int brace = BraceKind(sourceText[cursor]);
    if (brace == 0) {
        ReportAt(ErrBlockBraces, -1, -1, "");
        return nullptr;
    }
    ++cursor;
    if (brace != 1) {
        ReportAt(ErrBlockBraces, -1, -1, "");
        return nullptr;
    }
    nodElement* statements = ParseStatements();
    if (HasErrors()) {
        FreeTree(statements);
        return nullptr;
    }
    SkipBlanks();
    // Accepts a brace of either kind; that it closes the block is checked by MakeBlock.
    if (BraceKind(sourceText[cursor]) == 0) {
        ReportAt(ErrBlockBraces, -1, -1, "");
        FreeTree(statements);
        return nullptr;
    }
    return statements;
}

// The block's statements are compiled by a sub-formula of its own, which keeps the block's entries.
nodElement* CExpression::MakeBlock(BYTE op, LPCSTR keyword, nodElement* condition, DWORD pendingFlag) {
    // Takes over the condition: on failure it is freed here, and on success it becomes the left
    // child of the new node.
    auto block = std::make_shared<CExpression>(nullptr, nullptr, nullptr);
    block->AttachToParent(this, nullptr);
    // The sub-formula gets the whole text and not just the block, so its cursor and error
    // positions are offsets into the same source and can be copied back unchanged.
    block->sourceText = sourceText;
    block->cursor = cursor;
    // Passes the depth on; otherwise each block inside a block would start counting from zero and
    // the limit would not hold.
    block->nestingDepth = nestingDepth;
    nodElement* statements = block->ParseNested(&CExpression::ParseBlock);
    // Copied back before the checks, since the brace test below reads at the position where the
    // block stopped.
    cursor = block->cursor;
    if (HasErrors()) {
        FreeTree(statements);
        FreeTree(condition);
        return nullptr;
    }
    if (BraceKind(sourceText[cursor]) != 2) {
        ReportAt(op == OpIf && !condition ? ErrElseBrace : ErrBlockBraces, -1, -1, "");
        FreeTree(statements);
        FreeTree(condition);
        return nullptr;
    }
    ++cursor;
    // Tells ParseStatements that the closing brace ends the statement, so no semicolon is needed
    // after it.
    SetFlag(pendingFlag);
    // With a condition the statements are on the right; a plain ELSE has them on the left.
    nodElement* node = condition ? MakeNode(op, condition, statements) : MakeNode(op, statements);
    node->SetName(keyword);
    node->callData = new BlockPayload(std::move(block));
    node->nodeFlags |= NodeOwnsBlock;
    return node;
}

nodElement* CExpression::ParseElse() {
    SkipBlanks();
    if (BraceKind(sourceText[cursor]) == 1)
        return MakeBlock(OpIf, "ELSE", nullptr, FormulaAfterElseOrWhile);
    // Parses the IF that follows as an ordinary primary, which comes back as a complete IF block.
    nodElement* inner = ParseNested(&CExpression::ParsePrimary);
    // Anything else after ELSE is refused: the result has to be a block whose condition is a call
    // named IF.
    if (!inner || inner->op != OpIf || !TestFlag(FormulaAfterIf) || !NodeNameIs(inner->left, "IF")) {
        FreeTree(inner);
        if (!HasErrors())
            ReportAt(ErrBlockBraces, -1, -1, "");
        return nullptr;
    }
    // ELSE IF: the IF block is the condition; its sub-formula moves up to the ELSE node.
    inner->SetName("ELSE");
    // The result is an ELSE node over an ELSE node over the IF call. IfBlock recognises ELSE IF by
    // exactly this shape.
    nodElement* node = MakeNode(OpIf, inner);
    node->SetName("ELSE");
    node->callData = inner->callData;
    node->nodeFlags |= NodeOwnsBlock;
    // Pointer and ownership flag leave the inner node together, so that only the outer node
    // releases the sub-formula.
    inner->callData = nullptr;
    inner->nodeFlags &= ~NodeOwnsBlock;
    // The flag of the IF is still set as well; both are cleared together and count as one
    // separator.
    SetFlag(FormulaAfterElseOrWhile);
    return node;
}

// --- operator levels ---

nodElement* CExpression::ParseCommaList() {
    return ParseJoined(&CExpression::ParseDefinition, [this](JoinedOp& found) {
        // A length of 0 means no comma, and then the cursor does not move. ParseJoined ignores
        // what is written to found in that case.
        const int comma = TokenLengthAt(TokenComma, sourceText, cursor);
        cursor += comma;
        found = {OpSeparator, ErrAfterComma, CString(static_cast<char>(OpSeparator))};
        return comma != 0;
    });
}

nodElement* CExpression::ParseDefinition() {
    if (HasErrors())
        return nullptr;
    // For "X:CLOSE" this returns only the name X with its colon consumed, because the operator
    // levels stop at a definition name. The value is parsed next.
    nodElement* operand = ParseOr();
    if (!IsDefinitionName(operand))
        return operand;
    SkipBlanks();
    // A plus directly after the definition is skipped and leaves no node.
    if (const int plus = TokenLengthAt(TokenPlus, sourceText, cursor))
        cursor += plus;
    // Makes a minus at the start of the value count as a sign. The first operand clears it; the
    // reset after the call covers a value that ends before reaching an operand.
    signAfterDefinition = true;
    nodElement* value = ParseOr();
    signAfterDefinition = false;
    if (!value) {
        const bool assign = operand->op == OpAssign;
        ReportAt(assign ? ErrAfterAssign : ErrAfterDefine, cursor, TextLength(), assign ? ":=" : ":");
        FreeTree(operand);
        return nullptr;
    }
    nodElement* node = MakeNode(operand->op, operand, value);
    // The flag marks this one evaluation and is removed straight after it, so later calculations
    // of the node do not see it.
    node->nodeFlags |= NodeCompileEval;
    CalcNode(node, nullptr);
    node->nodeFlags &= ~NodeCompileEval;
    return node;
}

// The common loop of the binary levels: next parses the tighter level, and match recognises an
// operator, consumes it and describes it. Operators of one level group from the left, so A-B-C is
// (A-B)-C and 2^3^2 is (2^3)^2 = 64.
template <class Match> nodElement* CExpression::ParseJoined(nodElement* (CExpression::*next)(), Match match) {
    if (HasErrors())
        return nullptr;
    nodElement* tree = (this->*next)();
    // Gives back the levels counted in the loop once the chain is complete. A chain of three
    // operands counts two while it is being read.
    NestingRestore restore(nestingDepth);
    while (tree && !IsDefinitionName(tree)) {
        SkipBlanks();
        JoinedOp found;
        if (!match(found))
            break;
        // Every operator joined on makes the tree one level deeper, and the evaluator follows it.
        if (!EnterNestingLevel()) {
            FreeTree(tree);
            return nullptr;
        }
        nodElement* right = (this->*next)();
        // An operator without a right operand is an error, reported with the operator's own code
        // and text.
        if (!right) {
            ReportAt(found.error, cursor, TextLength(), found.shown);
            FreeTree(tree);
            return nullptr;
        }
        tree = MakeNode(found.op, tree, right);
    }
    return tree;
}

// The loosest operator level. Each function that follows binds tighter, so in A||B&&C the && is
// joined first.
nodElement* CExpression::ParseOr() {
    return ParseJoined(&CExpression::ParseAnd, [this](JoinedOp& found) {
        found = {OpOr, ErrAfterOr, "||"};
        return FormulaScanner(sourceText, cursor).MatchOrOperator();
    });
}

nodElement* CExpression::ParseAnd() {
    return ParseJoined(&CExpression::ParseComparison, [this](JoinedOp& found) {
        found = {OpAnd, ErrAfterAnd, "&&"};
        return FormulaScanner(sourceText, cursor).MatchAndOperator();
    });
}

nodElement* CExpression::ParseComparison() {
    return ParseJoined(&CExpression::ParseAdditive, [this](JoinedOp& found) {
        LPCSTR text = sourceText;
        int length = 0;
        // Looks behind the part matched so far: length is captured by reference and already holds
        // the first token's size.
        auto second = [&](FormulaToken token) { return TokenLengthAt(token, text, cursor + length); };
        BYTE op = 0;
        if ((length = TokenLengthAt(TokenLess, text, cursor)) != 0) {
            // "<=" and "<>" are tried before the plain "<"; a missing second token adds 0 to the
            // length.
            const int equals = second(TokenEquals);
            const int greater = equals ? 0 : second(TokenGreater);
            op = equals ? OpLessEqual : greater ? OpNotEqual : OpLess;
            length += equals + greater;
        } else if ((length = TokenLengthAt(TokenGreater, text, cursor)) != 0) {
            const int equals = second(TokenEquals);
            op = equals ? OpGreaterEqual : OpGreater;
            // ">>" reads as ">": the second one is consumed.
            length += equals ? equals : second(TokenGreater);
        } else if ((length = TokenLengthAt(TokenEquals, text, cursor)) != 0) {
            op = OpEqual;
            const int equals = second(TokenEquals);
            length += equals ? equals : second(TokenGreater);
        } else if ((length = TokenLengthAt(TokenNot, text, cursor)) != 0) {
            const int equals = second(TokenEquals);
            // A "!" without "=" in operator position gets an op of its own, while "!" in front of
            // an operand is handled by ParseNot.
            op = equals ? OpNotEqual : OpLoneNot;
            length += equals;
        } else {
            return false;
        }
        cursor += length;
        found = {op, ErrAfterComparison, CString(static_cast<char>(op))};
        return true;
    });
}

namespace {

// Pairs a token with the operator it stands for, so that levels with simple tokens need only a
// table.
struct BinaryToken {
    FormulaToken token;
    CExpression::JoinedOp op;
};

// The first of the tokens found at the cursor, consumed.
template <size_t N>
bool MatchToken(const BinaryToken (&tokens)[N], const CString& text, int& cursor,
                CExpression::JoinedOp& found) {
    for (const BinaryToken& t : tokens) {
        // Length 0 means the token is not there. The first match in table order wins.
        if (const int length = TokenLengthAt(t.token, text, cursor)) {
            cursor += length;
            found = t.op;
            return true;
        }
    }
    return false;
}

} // namespace

nodElement* CExpression::ParseAdditive() {
    // Static, which lets the lambda use the table without capturing it and builds it only once.
    static const BinaryToken tokens[] = {{TokenPlus, {OpAdd, ErrAfterPlus, "+"}},
                                         {TokenMinus, {OpSubtract, ErrAfterMinus, "-"}}};
    return ParseJoined(&CExpression::ParseMultiplicative,
                       [this](JoinedOp& found) { return MatchToken(tokens, sourceText, cursor, found); });
}

nodElement* CExpression::ParseMultiplicative() {
    static const BinaryToken tokens[] = {{TokenTimes, {OpMultiply, ErrAfterTimes, "*"}},
                                         {TokenDivide, {OpDivide, ErrAfterDivide, "/"}}};
    return ParseJoined(&CExpression::ParsePower,
                       [this](JoinedOp& found) { return MatchToken(tokens, sourceText, cursor, found); });
}

// Only the ASCII '^' raises to a power.
nodElement* CExpression::ParsePower() {
    return ParseJoined(&CExpression::ParseNot, [this](JoinedOp& found) {
        found = {OpPower, ErrAfterPower, "^"};
        if (sourceText[cursor] != '^')
            return false;
        ++cursor;
        return true;
    });
}

nodElement* CExpression::ParseNot() {
    if (HasErrors())
        return nullptr;
    SkipBlanks();
    if (sourceText[cursor] != '!')
        return ParseSignedOrGrouped();
    ++cursor;
    // Calls itself, so "!!A" works, with each "!" counted as a nesting level. As "^" lies one
    // level above, "!A^B" is (!A)^B.
    nodElement* operand = ParseNested(&CExpression::ParseNot);
    if (!operand) {
        ReportAt(ErrAfterNot, cursor, TextLength(), "!");
        return nullptr;
    }
    // The operand goes to the right and the left stays null, unlike the absolute value, which
    // keeps its operand on the left.
    return MakeNode(OpNot, nullptr, operand);
}

nodElement* CExpression::ParseSignedOrGrouped() {
    if (HasErrors())
        return nullptr;
    SkipBlanks();
    FormulaScanner scanner(sourceText, cursor);
    int sign = scanner.SignLengthAt();
    if (!sign && signAfterDefinition)
        sign = TokenLengthAt(TokenMinus, sourceText, cursor);
    // Cleared before anything nested is parsed, so the permission holds for the first operand only
    // and not for one inside brackets.
    signAfterDefinition = false;
    if (sign) {
        // The sign covers the whole additive expression after it.
        cursor += sign;
        // With A = 2 and B = 3, "-A+B" is -1*(2+3) = -5. In "-A>B" the sign ends before the
        // comparison, which is a looser level.
        nodElement* operand = ParseNested(&CExpression::ParseAdditive);
        return operand ? MakeNode(OpMultiply, MakeNumber(-1.0), operand) : nullptr;
    }
    if (const int open = TokenLengthAt(TokenOpenParen, sourceText, cursor)) {
        cursor += open;
        // Brackets may hold a whole comma list and leave no node of their own. The arguments of a
        // call arrive this way as one tree.
        nodElement* inner = ParseNested(&CExpression::ParseCommaList);
        if (!inner)
            return nullptr;
        SkipBlanks();
        if (const int close = TokenLengthAt(TokenCloseParen, sourceText, cursor)) {
            cursor += close;
            return inner;
        }
        ReportAt(ErrCloseParen, cursor, TextLength(), "(");
        FreeTree(inner);
        return nullptr;
    }
    if (const int bar = TokenLengthAt(TokenBar, sourceText, cursor)) {
        // Two bars side by side are the OR operator, not the start of an absolute value.
        // ParsePrimary finds no operand there and returns null.
        if (TokenLengthAt(TokenBar, sourceText, cursor + bar))
            return ParsePrimary();
        cursor += bar;
        nodElement* inner = ParseNested(&CExpression::ParseCommaList);
        if (!inner)
            return nullptr;
        SkipBlanks();
        if (const int close = TokenLengthAt(TokenBar, sourceText, cursor)) {
            cursor += close;
            return MakeNode(OpAbsolute, inner);
        }
        ReportAt(ErrCloseBar, cursor, TextLength(), "|");
        FreeTree(inner);
        return nullptr;
    }
    return ParsePrimary();
}

// Raises the counter even when it refuses, so callers hold a NestingRestore around it.
bool CExpression::EnterNestingLevel() {
    if (++nestingDepth <= kMaxFormulaNesting)
        return true;
    // Reports only the first failure, so that the levels unwinding after it do not add the same
    // message again.
    if (!HasErrors()) {
        CString message;
        message.Format("嵌套超过%d层", kMaxFormulaNesting);
        ReportAt(ErrNestingTooDeep, cursor, TextLength(), message);
    }
    return false;
}

// The entry for each recursive step: counts one level, runs the inner parser and puts the count
// back. Null can also mean that the limit was reached.
nodElement* CExpression::ParseNested(nodElement* (CExpression::*inner)()) {
    NestingRestore restore(nestingDepth);
    return EnterNestingLevel() ? (this->*inner)() : nullptr;
}

// --- primaries ---

nodElement* CExpression::ParsePrimary() {
    // Returns null without a report when no operand starts here; the operator level above then
    // reports what is missing.
    if (HasErrors())
        return nullptr;
    SkipBlanks();
    const int start = cursor;
    LPCSTR text = sourceText;
    const char c = text[cursor];
    if (c == '\0')
        return nullptr;
    FormulaScanner scanner(sourceText, cursor);
    if (IsNumberChar(c, text, cursor) || IsDigit(c)) {
        const double value = scanner.ScanNumber();
        const CString number = sourceText.Mid(start, cursor - start);
        const int numberEnd = cursor;
        SkipBlanks();
        // "5:C" would define a line named 5, so a number directly before a colon is refused with a
        // message of its own.
        if (TokenLengthAt(TokenColon, sourceText, cursor)) {
            CString message;
            message.Format("\" %s \"为非法字符! (\" %s \"前面必须有字母)", number.GetString(),
                           number.GetString());
            ReportAt(ErrArguments, start, cursor, message);
            return nullptr;
        }
        // Steps back over the blanks skipped just to look for the colon.
        cursor = numberEnd;
        return MakeNumber(value);
    }
    if (TokenLengthAt(TokenDoubleQuote, text, cursor))
        return ParseQuotedReference(start);
    if (const int quote = TokenLengthAt(TokenSingleQuote, text, cursor)) {
        int end = cursor + quote;
        while (text[end] != '\0' && !TokenLengthAt(TokenSingleQuote, text, end))
            ++end;
        // Without a closing quote the cursor stays on the opening one, so an error reported by the
        // caller points there.
        if (text[end] == '\0')
            return nullptr;
        nodElement* node = MakeNode(OpName);
        // The text between the quotes is kept as written, without the upper-casing applied to
        // names. The flag tells it apart from a name.
        node->SetName(sourceText.Mid(cursor + quote, end - cursor - quote));
        node->nodeFlags |= NodeIsText;
        cursor = end + TokenLengthAt(TokenSingleQuote, text, end);
        return node;
    }
    if (!IsLetter(c) && !IsNameLetter(c, text, cursor))
        return nullptr;
    const CString raw = scanner.ScanName();
    const int nameEnd = cursor;
    const CString key = NormalizeNameText(Upper(raw));
    // These words are operators and not names. The cursor goes back so that ParseOr or ParseAnd
    // can match them.
    if (key == "AND" || key == "OR" || key == "并且" || key == "或") {
        cursor = start;
        return nullptr;
    }
    if (key == "ELSE")
        return ParseElse();
    SkipBlanks();
    if (const int colon = TokenLengthAt(TokenColon, sourceText, cursor)) {
        cursor += colon;
        // Blanks may stand between the colon and the equals sign, so "X : = C" is an assignment as
        // well.
        SkipBlanks();
        BYTE op = OpDefineLine;
        if (const int equals = TokenLengthAt(TokenEquals, sourceText, cursor)) {
            cursor += equals;
            op = OpAssign;
        }
        nodElement* node = MakeNode(op);
        // Stores the spelling of the source, not the upper-cased key used for lookups.
        node->SetName(raw);
        SkipBlanks();
        return node;
    }
    // No colon followed, so the blanks skipped while looking for it are given back.
    cursor = nameEnd;
    return ResolveKey(key, -1, start, nameEnd, nullptr, CString(), key);
}

// Takes over the holder: each path either passes it on or frees it. The lookup's result code picks
// the path, with 3 for a built-in function, 1 for another formula, and the rest for a plain name
// node.
nodElement* CExpression::ResolveKey(const CString& key, int lookupKind, int start, int nameEnd,
                                    nodElement* holder, const CString& lineName, const CString& formulaName) {
    int found = 0;
    CValue* value = Lookup(key, found, lookupKind);
    if (!value) {
        FreeTree(holder);
        ReportAt(ErrUnknownName, start, nameEnd, key);
        return nullptr;
    }
    if (found == 3) {
        if (auto* entry = dynamic_cast<CFunExpresion*>(value))
            return MakeBuiltinCall(entry, key, start, nameEnd, holder);
    }
    if (found == 1)
        return MakeFormulaReference(value, key, formulaName, lineName, start, nameEnd, holder);
    FreeTree(holder);
    nodElement* node = MakeNode(OpName);
    node->SetName(key);
    return node;
}

nodElement* CExpression::MakeBuiltinCall(CFunExpresion* entry, CString key, int start, int nameEnd,
                                         nodElement* holder) {
    nodElement* tree = nullptr;
    if (entry->GetFunName().CompareNoCase("COLOR") == 0) {
        // Only the colour-name form: COLORFF0000 calls COLOR with the text FF0000.
        tree = MakeNode(OpNumber);
        tree->SetName(key.Mid(5, 6));
        tree->nodeFlags |= NodeIsText | NodeOwnsFunctionParam;
        key = "COLOR";
    } else {
        // Reads the arguments as one bracketed operand. Null without an error means a call without
        // arguments, which is why the check asks HasErrors.
        tree = ParseNested(&CExpression::ParseSignedOrGrouped);
        if (HasErrors()) {
            FreeTree(tree);
            FreeTree(holder);
            return nullptr;
        }
    }
    const bool variable = (entry->flags & FunVariableArity) != 0;
    auto* call = new FunctionParam(entry);
    const bool single = !variable && key == "IF" && tree && tree->op != OpSeparator;
    // A function of one argument gets its tree unsplit. One that takes none but is given an
    // operand counts 1 against 0 and is refused below.
    FillArguments(call->arguments, tree, !single && (variable || entry->argCount > 1));
    const int count = call->arguments->GetCount();
    // For a variable number of arguments argCount is the minimum, otherwise the exact number.
    const bool countOk = variable ? count >= entry->argCount : count == entry->argCount;
    // IF with just a condition is let through although the function wants more, because it may be
    // the head of a block.
    if (!countOk && !(key == "IF" && count == 1)) {
        CString message;
        message.Format("\" %s \"函数参数错误! %s", key.GetString(), entry->GetDescribe().GetString());
        ReportAt(ErrArguments, start, nameEnd, message);
        // The call and the tree are freed separately, as the argument list only borrows the nodes.
        delete call;
        FreeTree(tree);
        FreeTree(holder);
        return nullptr;
    }
    nodElement* node = MakeNode(OpCall, tree);
    node->SetName(key);
    node->callData = call;
    node->nodeFlags |= NodeOwnsFunctionParam;
    if (holder) {
        // The call runs on another instrument's data: the holder node carries the arguments and the call.
        holder->left = tree;
        // The arguments now hang under the holder. Leaving them here too would give the tree two
        // owners.
        node->left = nullptr;
        holder->right = node;
        return holder;
    }
    // The call itself becomes the block's condition, and the text after it has to be a block in
    // braces.
    if (key == "WHILE")
        return MakeBlock(OpWhile, "WHILE", node, FormulaAfterElseOrWhile);
    // "IF(A>B)" with one argument opens a block, unless the flag forbids it; "IF(A>B,1,0)" stays
    // an ordinary call.
    if (key == "IF" && count == 1 && !TestFlag(FormulaIfWithoutBlock))
        return MakeBlock(OpIf, "IF", node, FormulaAfterIf);
    return node;
}

nodElement* CExpression::MakeFormulaReference(CValue* found, const CString& key, const CString& formulaName,
                                              const CString& lineName, int start, int nameEnd,
                                              nodElement* holder) {
    // Null covers a formula with errors as well as one that refers back to a formula being
    // compiled; both give the same message.
    CExpression* referenced = CompiledFormula(found);
    CString message;
    if (!referenced) {
        message.Format("公式\" %s \"里有错误,具体到\" %s \"查看! ", key.GetString(), key.GetString());
    } else if (!lineName.IsEmpty() && !FindVariable(referenced, lineName)) {
        message.Format("公式\" %s \"里无\" %s \"变量! %s", formulaName.GetString(), lineName.GetString(),
                       referenced->GetNotes().GetString());
    }
    if (!message.IsEmpty()) {
        FreeTree(holder);
        ReportAt(ErrReference, start, nameEnd, message);
        return nullptr;
    }
    nodElement* tree = ParseNested(&CExpression::ParseSignedOrGrouped);
    if (HasErrors()) {
        FreeTree(tree);
        FreeTree(holder);
        return nullptr;
    }
    ExpressionNodeList arguments;
    // Split only if the formula has parameters. The list is local and borrows its nodes from tree,
    // which the reference node keeps.
    FillArguments(&arguments, tree, referenced->GetParamCount() > 0);
    // Each reference gets its own instance, so two uses of one formula with different arguments do
    // not share a compiled form.
    auto* instance = new CExpression(nullptr, nullptr, nullptr);
    instance->SetName(key);
    auto* target = new CExpValue(instance);
    instance->BuildFromSource(this, referenced, &arguments);
    bool compiled = false;
    {
        // Guards the original, not the instance: the instance is a different object, and its text
        // may refer back to the original, which would start the same compile again. The guard ends
        // with this scope.
        ReferenceGuard guard(referenced);
        compiled = CompiledFormula(target) != nullptr;
    }
    if (!compiled) {
        delete target;
        FreeTree(tree);
        FreeTree(holder);
        ReportAt(ErrReference, start, cursor, " 公式引用失败! ");
        return nullptr;
    }
    auto* reference = new FormulaReference;
    reference->target = target;
    reference->lineName = lineName;
    // The arguments go to the left and the data source to the right, which stays null for a
    // reference on the formula's own data.
    nodElement* node = MakeNode(OpFormulaRef, tree, holder);
    node->SetName(key);
    node->callData = reference;
    node->nodeFlags |= NodeOwnsFormulaRef;
    return node;
}

// Cuts the quoted text into parts, each kept with the separator that ended it, and then assigns
// the roles. "MACD.DIF" gives MACD with '.' and DIF with -1, hence formula MACD and line DIF.
nodElement* CExpression::ParseQuotedReference(int start) {
    LPCSTR text = sourceText;
    cursor += TokenLengthAt(TokenDoubleQuote, text, cursor);
    std::vector<InExternal> parts;
    CString current;
    int partStart = cursor;
    for (;;) {
        const char c = text[cursor];
        if (c == '\0') {
            ReportAt(ErrNoClosingQuote, partStart, cursor, "");
            return nullptr;
        }
        if (const int quote = TokenLengthAt(TokenDoubleQuote, text, cursor)) {
            cursor += quote;
            break;
        }
        char separator = 0;
        int length = 0;
        if ((length = TokenLengthAt(TokenPoint, text, cursor)) != 0)
            separator = '.';
        else if ((length = TokenLengthAt(TokenDollar, text, cursor)) != 0)
            separator = '$';
        else if ((length = TokenLengthAt(TokenHash, text, cursor)) != 0)
            separator = '#';
        if (separator) {
            // The separator belongs to the part before it. Two separators in a row therefore store
            // an empty part.
            parts.push_back(InExternal{current, separator});
            current.Empty();
            cursor += length;
            partStart = cursor;
            continue;
        }
        // A byte above 7F is taken together with the next one, so that the second half of a
        // two-byte character is not mistaken for a separator. At the end of the text it stays
        // single and the NUL is not skipped.
        const int width = (static_cast<unsigned char>(c) > 0x7F && text[cursor + 1] != '\0') ? 2 : 1;
        current += sourceText.Mid(cursor, width);
        cursor += width;
    }
    if (!current.IsEmpty())
        parts.push_back(InExternal{current, -1});

    int keywordKind = 0;
    bool funKeyword = false;
    bool dollar = false;
    bool hash = false;
    CString formulaName, lineName, code, period;
    // The first name is the formula and a later one the line; a further one replaces the line.
    auto nameOrLine = [&](const CString& part) {
        if (formulaName.IsEmpty())
            formulaName = part;
        else
            lineName = part;
    };
    for (const InExternal& part : parts) {
        const CString key = NormalizeKey(part.text);
        switch (part.separator) {
        case '.':
            if (key == "TECH")
                keywordKind = FormulaKindIndicator;
            else if (key == "SYSTEM")
                keywordKind = FormulaKindSystem;
            else if (key == "EXPLORER")
                keywordKind = FormulaKindCondition;
            else if (key == "KCOLOR")
                keywordKind = FormulaKindColorKLine;
            else if (key == "FUN")
                funKeyword = dollar = true;
            else
                nameOrLine(key);
            break;
        case '$':
            // The part before '$' is the instrument's code. "ABC$MACD.DIF" gives code ABC, formula
            // MACD and line DIF.
            code = key;
            dollar = true;
            break;
        case '#':
            // What stands before '#' is still a name; the period follows it. "MACD.DIF#WEEK" gives
            // line DIF and period WEEK.
            nameOrLine(key);
            hash = true;
            break;
        default:
            // The last part has no separator to tell its role, so it takes the first one still
            // open: period after a '#', then formula, then line, then code.
            if (hash)
                period = key;
            else if (formulaName.IsEmpty())
                formulaName = key;
            else if (lineName.IsEmpty())
                lineName = key;
            else
                code = key;
            break;
        }
    }
    // Without a keyword the name is looked up as an indicator, unless '$' or FUN opens the lookup
    // with -1.
    int lookupKind = keywordKind ? keywordKind : FormulaKindIndicator;
    if (dollar)
        lookupKind = (!keywordKind || funKeyword) ? -1 : FormulaKindIndicator;
    else if (hash)
        lookupKind = FormulaKindIndicator;
    // Also catches a '#' with nothing after it, since the period is then empty.
    if (hash && !IsPeriodName(period)) {
        ReportAt(ErrPeriodName, partStart, cursor, period);
        return nullptr;
    }
    nodElement* holder = nullptr;
    // A plain quoted reference gets no holder. If both separators occur, the period text is the
    // one used.
    if (dollar || hash)
        holder = MakeDataSourceHolder(hash ? period : code, lookupKind == -1);
    // The cursor is already behind the closing quote, so an error marks the whole quoted
    // reference. The holder passes to ResolveKey here.
    return ResolveKey(formulaName, lookupKind, start, cursor, holder, lineName, formulaName);
}
