#pragma once
// The value objects that symbol tables hold: a formula parameter (CNumericValue), a whole formula
// referenced by name (CExpValue) and a built-in function entry (CFunExpresion), all rooted in CValue.
#include "common/formula/builtin_impl.h"
#include "common/formula/symbol_table.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/sync.h"

class CExpression;
class CLineProperty;
class ExpressionNodeList;
struct CalcParam;
struct TavExpress;

// Class bits of CValue::flags, and the further bits.
constexpr DWORD ValueIsExpValue = 0x800000;
constexpr DWORD ValueIsNumeric = 0x1000000;
constexpr DWORD ValueIsFunction = 0x2000000;
constexpr DWORD ExpValueInlineReference = 0x200000;
constexpr DWORD ExpValueConditionForm = 0x8000000;
constexpr DWORD FunVariableArity = 0x10000000;
// Flags of a formula's statement entries: drawn as an output line, and named by default.
constexpr DWORD EntryDrawn = ExpValueInlineReference;
constexpr DWORD EntryUnnamed = 0x400000;

// Search flags of IsMatch: which texts are searched.
constexpr DWORD MatchName = 0x200;
constexpr DWORD MatchNotes = 0x400;
constexpr DWORD MatchHelp = 0x800;

class CValue : public CObject {
    DECLARE_DYNAMIC(CValue)
public:
    CValue() = default;
    CValue(const CValue&) = delete;
    CValue& operator=(const CValue&) = delete;
    // A plain value's payload is a raw block of the plain heap; the kinds free their own payloads.
    ~CValue() override;

    virtual void SetData(void* pointer) { data = pointer; }
    virtual double GetValue(CalcParam*) { return 0; }
    // Evaluates into target over firstBar to endBar - 1 where mask allows; 1 on success.
    virtual int CalcSeries(CLineProperty* target, int firstBar, int endBar, CalcParam* mask, int* spare);
    virtual void Compile() {}
    virtual CExpression* GetExpression() { return nullptr; }
    virtual CExpression* GetCompiledExpression() { return nullptr; }
    virtual void* GetData() { return nullptr; }
    virtual void ResetResult() {}
    virtual void Clear() {}
    virtual CString GetText() { return CString(); }
    virtual CString GetDescribe() { return CString(); }
    virtual int IsMatch(LPCSTR pattern, CString& out, DWORD searchFlags);

    CString name;
    void* data = nullptr;
    // The drawing attributes of an output line's value, owned.
    CArray<CValue*, CValue*> items;
    DWORD flags = 0;
};

// A formula parameter: current value, range, step and prompt, each unset until given.
class CNumericValue : public CValue {
    DECLARE_DYNAMIC(CNumericValue)
public:
    CNumericValue() { flags = ValueIsNumeric; }
    ~CNumericValue() override;

    // Current, maximum, minimum, prompt and step; an unset field is stored as its getter's answer.
    void Serialize(CArchive& ar) override;

    double GetValue(CalcParam* param = nullptr) override;
    virtual double GetMaximum();
    virtual double GetMinimum();
    virtual double GetStep();
    virtual CString GetPrompt();
    // limits[0] minimum, limits[1] maximum, limits[2] current.
    virtual void SetFromFloats(const float* limits);
    // Current, maximum, minimum and step of another parameter; anything else is ignored.
    virtual void CopyValue(CValue* source);

    void SetCurrent(double value);
    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetStep(double value);
    void SetPrompt(LPCSTR text);

    double* maximum = nullptr;
    double* minimum = nullptr;
    double* step = nullptr;
    CString* prompt = nullptr;
};

// A whole formula referenced by name; data is the owned CExpression.
class CExpValue : public CValue {
    DECLARE_DYNAMIC(CExpValue)
public:
    CExpValue() { flags = ValueIsExpValue; }
    // Takes ownership of the formula.
    explicit CExpValue(CExpression* formula) : CExpValue() { data = formula; }
    ~CExpValue() override;

    // Storing writes a marker byte (0 nothing, 1 a formula, 2 a combined condition) and what it
    // announces; loading reads only what follows the marker, which the caller has read.
    void Serialize(CArchive& ar) override;

    double GetValue(CalcParam* param) override;
    int CalcSeries(CLineProperty* target, int firstBar, int endBar, CalcParam* mask, int* spare) override;
    // A table holds its formulas as their texts until one is needed: this compiles the formula when
    // it is not compiled yet.
    void Compile() override;
    CExpression* GetExpression() override;
    CExpression* GetCompiledExpression() override;
    void* GetData() override { return data; }
    void ResetResult() override;
    void Clear() override;
    CString GetText() override;
    int IsMatch(LPCSTR pattern, CString& out, DWORD searchFlags) override;
    virtual void CopyFrom(CExpression* source);
    virtual void ImportFrom(TavExpress* record);

    // 0 nothing done, 1 same name, 2 taken in the table, 3 renamed and also taken in the first
    // process-wide table, 4 not found in the table under the old key, 5 renamed.
    int Rename(LPCSTR newName, CMapVariabile* table);
    // Adds an argument value for the referenced formula, newest first in the order.
    void AddArgument(CValue* value);

    struct LastResult {
        FormulaValue* series = nullptr;
        int firstBar = 0;
        int endBar = 0;
    } lastResult;
    CMapVariabile* arguments = nullptr;
    CMutex mutex;

private:
    CExpression* Formula();
    CExpression* EnsureFormula();
    // The owned formula, or in condition form the owned combined condition.
    void DeletePayload();
};

// A built-in function entry of the function table.
class CFunExpresion : public CValue {
    DECLARE_DYNAMIC(CFunExpresion)
public:
    // The fifth argument is passed by every registration and not kept.
    CFunExpresion(WORD functionId, LPCSTR functionName, WORD arguments, BuiltinImpl function,
                  int unused = -1);
    ~CFunExpresion() override;

    void SetData(void*) override {}
    double GetValue(CalcParam*) override { return 0; }
    CString GetDescribe() override;
    int IsMatch(LPCSTR pattern, CString& out, DWORD searchFlags) override;
    virtual void SetArgCount(WORD arguments) { argCount = arguments; }
    virtual void SetFunName(LPCSTR text);
    virtual void LoadHelpText();

    // Runs the implementation; a negative status means *out holds the result.
    int Invoke(CExpression* expression, ExpressionNodeList* arguments, CalcParam* param, double* out);
    CString GetFunName() const;
    CString GetNoteText();
    CString GetUsageText();
    // The call the editor inserts, and the caret position inside it.
    int BuildCallTemplate(CString& out);

    WORD id;
    int category;
    CString* funName = nullptr;
    WORD argCount;
    CString* helpText = nullptr;
    CString* noteText = nullptr;
    BuiltinImpl implementation;
    // The column evaluator's form of the implementation, when it has one.
    ColumnBuiltinImpl columnImplementation = nullptr;
};
