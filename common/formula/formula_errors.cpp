#include "common/formula/formula_errors.h"

#include "common/formula/calc_param.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

namespace {

CString* OwnedText(LPCSTR text) {
    return (text && *text) ? new CString(text) : nullptr;
}

CPtrArray*& ErrorList() {
    static CPtrArray* list = nullptr;
    return list;
}

CWnd*& ErrorWindow() {
    static CWnd* window = nullptr;
    return window;
}

} // namespace

nodErrorInfo::nodErrorInfo(int errorCode, int beginOffset, int endOffset, LPCSTR first, LPCSTR second)
    : code(errorCode), begin(beginOffset), end(endOffset), text1(OwnedText(first)), text2(OwnedText(second)) {
}

nodErrorInfo::~nodErrorInfo() {
    delete text1;
    delete text2;
}

CString nodErrorInfo::GetText1() const {
    return text1 ? *text1 : CString();
}

CString nodErrorInfo::GetText2() const {
    return text2 ? *text2 : CString();
}

void ReportError(nodErrorInfo* record) {
    if (!ErrorList())
        ErrorList() = new CPtrArray;
    CWnd* window = ErrorWindow();
    if (window && ::IsWindow(window->GetSafeHwnd()))
        window->SendMessage(WM_FORMULA_ERROR, 0, reinterpret_cast<LPARAM>(record));
    ErrorList()->Add(record);
}

void ClearErrors() {
    CPtrArray* list = ErrorList();
    if (!list)
        return;
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        delete static_cast<nodErrorInfo*>(list->GetAt(i));
    delete list;
    ErrorList() = nullptr;
}

int ErrorCount() {
    return ErrorList() ? static_cast<int>(ErrorList()->GetSize()) : 0;
}

bool HasErrors() {
    return ErrorCount() > 0;
}

nodErrorInfo* GetErrorAt(int position) {
    if (position < 0 || position >= ErrorCount())
        return nullptr;
    return static_cast<nodErrorInfo*>(ErrorList()->GetAt(position));
}

void SetErrorWindow(CWnd* window) {
    ErrorWindow() = window;
}

bool WantsErrorReports(const CalcParam* param) {
    return !param || param->TestFlag(CalcReportErrors);
}

void ReportCalcError(const CalcParam* param, int code) {
    if (WantsErrorReports(param))
        ReportError(new nodErrorInfo(code, -1, -1, "", ""));
}
