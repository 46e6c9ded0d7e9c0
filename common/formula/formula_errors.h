#pragma once
// The engine's error records and the process-wide list they are collected in. The compiler clears
// the list before each compilation; an error window (the formula editor's error dialog) may ask to
// see every record the moment it is reported.
#include "platform/base/win_types.h"

class CString;
class CWnd;
struct CalcParam;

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

// Shows the record to the error window when one is registered and alive, then keeps it in the list
// (which takes ownership; a null record is kept as null).
void ReportError(nodErrorInfo* record);
void ClearErrors();
int ErrorCount();
bool HasErrors();
// Null for a position outside the list.
nodErrorInfo* GetErrorAt(int position);
void SetErrorWindow(CWnd* window);

// Operators and built-ins report only when the caller asks for reports or gives no record at all.
bool WantsErrorReports(const CalcParam* param);
// Reports code without position or text when param wants reports.
void ReportCalcError(const CalcParam* param, int code);
