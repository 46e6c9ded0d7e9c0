#pragma once
// The engine's error records and the process-wide list they are collected in. The compiler clears
// the list before each compilation; an error window (the formula editor's error dialog) may ask to
// see every record the moment it is reported.
#include "platform/base/win_types.h"

class CString;
class CWnd;
struct CalcParam;

// Error codes of the compiler and the evaluator.
enum FormulaErrorCode {
    ErrMissingNode = -1000,
    ErrDivideByZero = -1001,
    ErrUndefinedVariable = -1003,
    ErrCopyFailed = -1007,
    ErrNoFunction = -1009,
    ErrUnknownName = -1010,
    ErrLoneNot = -1011,
    ErrArguments = -1012,
    ErrUnrecognised = -1013,
    ErrAfterPlus = -1014,
    ErrAfterMinus = -1015,
    ErrAfterTimes = -1016,
    ErrAfterDivide = -1017,
    ErrAfterPower = -1018,
    ErrCloseParen = -1021,
    ErrCloseBar = -1023,
    ErrAfterComparison = -1024,
    ErrAfterComma = -1025,
    ErrAfterOr = -1026,
    ErrAfterAnd = -1027,
    ErrAfterAssign = -1028,
    ErrAfterDefine = -1029,
    ErrAfterNot = -1030,
    ErrNameExists = -1031,
    ErrUnnamedNode = -1032,
    ErrNoStatement = -1034,
    ErrNoClosingQuote = -1036,
    ErrReference = -1037,
    ErrPeriodName = -1038,
    ErrBlockBraces = -1039,
    ErrElseBrace = -1040,
    ErrParamRange = -1041,
    ErrNestingTooDeep = -1042,
};

// The text shown for an error code; empty for a code without one.
CString GetErrorText(int code);

// The message the error window receives: wParam 0, lParam the nodErrorInfo record.
constexpr UINT WM_FORMULA_ERROR = 1125;

struct nodErrorInfo {
    int code;
    int begin;
    int end;
    CString* text1;
    CString* text2;

    // An empty text is kept as none.
    nodErrorInfo(int errorCode, int beginOffset, int endOffset, LPCSTR first, LPCSTR second);
    nodErrorInfo(const nodErrorInfo&) = delete;
    nodErrorInfo& operator=(const nodErrorInfo&) = delete;
    ~nodErrorInfo();

    CString GetText1() const;
    CString GetText2() const;
};

// The list is kept per thread: the batch calculation compiles and evaluates on worker threads while
// the user interface compiles in the editor.
// Shows the record to the error window when one is registered and alive, then keeps it in the list
// (which takes ownership; a null record is kept as null).
void ReportError(nodErrorInfo* record);
void ClearErrors();
int ErrorCount();
bool HasErrors();
// Null for a position outside the list.
nodErrorInfo* GetErrorAt(int position);
void SetErrorWindow(CWnd* window);
CWnd* GetErrorWindow();

// While it lives, reports go to a list of their own, which is dropped afterwards and the list of the
// enclosing compile is back in place: a formula compiled on demand inside another compile.
class NestedErrorList {
public:
    NestedErrorList();
    NestedErrorList(const NestedErrorList&) = delete;
    NestedErrorList& operator=(const NestedErrorList&) = delete;
    ~NestedErrorList();

private:
    void* m_saved;
};

// Operators and built-ins report only when the caller asks for reports or gives no record at all.
bool WantsErrorReports(const CalcParam* param);
// Reports code without position or text when param wants reports.
void ReportCalcError(const CalcParam* param, int code);
