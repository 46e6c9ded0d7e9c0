/*
 * Collects formula errors in a separate list for each thread and translates error codes into
 * display texts. The list is created by the first report, owns its records and disappears in
 * ClearErrors, so a null list means no errors. One window shared by all threads can be notified of
 * each report. NestedErrorList sets the current list aside for the duration of a scope.
 */
#include "common/formula/formula_errors.h"

#include "common/formula/calc_param.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

namespace {

// Null and empty texts are both stored as null; the getters turn that back into an empty string.
CString* OwnedText(LPCSTR text) {
    return (text && *text) ? new CString(text) : nullptr;
}

// Returning a reference to the pointer lets callers create, swap or reset the list of their own
// thread.
CPtrArray*& ErrorList() {
    static thread_local CPtrArray* list = nullptr;
    return list;
}

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {-1001, "被 0 除"},
    {-1002, "未知错误"},
    {-1003, "变量未定义"},
    {-1004, "log 参数错"},
    {-1005, "变量已经存在"},
    {-1006, "函数已经存在"},
    {-1007, "操作单元复制失败"},
    {-1008, "无效变量"},
    {-1009, "函数不存在"},
    {-1010, "变量不存在"},
    {-1011, "操作符错误"},
    {-1012, "函数参数错误"},
    {-1013, "不能识别的字符"},
    {-1014, "+加号右边错误"},
    {-1015, "-减号右边错误"},
    {-1016, "+乘号右边错误"},
    {-1017, "-除号右边错误"},
    {-1018, "^乘方右边错误"},
    {-1019, "(左括号错误"},
    {-1021, ")右括号错误"},
    {-1022, "| |绝对值左边错误"},
    {-1023, "| |绝对值右边错误"},
    {-1024, "逻辑操作符右边错误(< > = == >= <= <> !=)"},
    {-1025, "逗号右边错误"},
    {-1026, "or || 逻辑或右边错误"},
    {-1027, "and && 逻辑并且右边错误"},
    {-1028, ":=赋值表达式右边错误"},
    {-1029, ":绘图操作符右边错误"},
    {-1030, "!取反右边错误"},
    {-1031, "标识符已经存在"},
    {-1032, "标识符未定义"},
    {-1033, "注释错误/**/ //"},
    {-1034, "至少需要一个表达式"},
    {-1035, "至少需要一个绘图表达式"},
    {-1036, "缺少引用符号"},
    {-1037, "缺少引用参数"},
    {-1038, "不能识别的周期"},
    {-1039, "while/if/else 后缺少大括号包含的语句块"},
    {-1040, "else if 条件有误"},
};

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
    // SendMessage returns only after the window has handled the message. The record is not in the
    // list yet, so a handler on the same thread sees a count without it, and must not delete it
    // because the list takes it over next.
    if (window && ::IsWindow(window->GetSafeHwnd()))
        window->SendMessage(WM_FORMULA_ERROR, 0, reinterpret_cast<LPARAM>(record));
    ErrorList()->Add(record);
}

void ClearErrors() {
    CPtrArray* list = ErrorList();
    if (!list)
        return;
    // The pointer array does not delete what it points to, so the records go first.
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

CWnd* GetErrorWindow() {
    return ErrorWindow();
}

CString GetErrorText(int code) {
    for (const ErrorText& entry : kErrorTexts)
        if (entry.code == code)
            return CString(entry.text);
    // Codes without an entry, such as -1020, give an empty text.
    return CString();
}

NestedErrorList::NestedErrorList() : m_saved(ErrorList()) {
    ErrorList() = nullptr;
}

NestedErrorList::~NestedErrorList() {
    // The inner errors must be cleared before the saved list returns; in the opposite order the
    // outer errors would be deleted.
    ClearErrors();
    ErrorList() = static_cast<CPtrArray*>(m_saved);
}

bool WantsErrorReports(const CalcParam* param) {
    // Without a parameter object reporting is on; otherwise its flag decides.
    return !param || param->TestFlag(CalcReportErrors);
}

void ReportCalcError(const CalcParam* param, int code) {
    if (WantsErrorReports(param))
        ReportError(new nodErrorInfo(code, -1, -1, "", ""));
}
