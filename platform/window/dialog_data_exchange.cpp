#include "platform/window/dialog_data_exchange.h"

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/name_case.h"
#include "platform/window/message_box.h"
#include "platform/window/dialog_manager.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() {
    throw new CUserException;
}

namespace {

constexpr char kNeedInteger[] = "请输入一个整数。";
constexpr char kNeedUnsigned[] = "请输入一个正整数。";
constexpr char kNeedNumber[] = "请输入一个数字。";

[[noreturn]] void failWith(CDataExchange* pDX, const std::string& message) {
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

std::string controlText(HWND control) {
    int length = GetWindowTextLength(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(control, text.data(), length + 1)));
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text, blanks around it allowed, must be the number.
bool wholeTextParsed(const char* text, const char* end) {
    if (end == text)
        return false;
    while (isBlank(*end))
        ++end;
    return *end == '\0';
}

bool parseSigned(const std::string& text, long long minValue, long long maxValue, long long* out) {
    const char* p = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (errno || !wholeTextParsed(p, end) || v < minValue || v > maxValue)
        return false;
    *out = v;
    return true;
}

bool parseUnsigned(const std::string& text, unsigned long long maxValue, unsigned long long* out) {
    const char* p = text.c_str();
    while (isBlank(*p))
        ++p;
    if (*p == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(p, &end, 10);
    if (errno || !wholeTextParsed(p, end) || v > maxValue)
        return false;
    *out = v;
    return true;
}

bool parseReal(const std::string& text, double* out) {
    const char* p = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(p, &end);
    if (errno || !wholeTextParsed(p, end))
        return false;
    *out = v;
    return true;
}

template <typename T>
void exchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!parseSigned(controlText(control), minValue, maxValue, &v))
            failWith(pDX, kNeedInteger);
        value = static_cast<T>(v);
    } else {
        SetWindowText(control, std::to_string(static_cast<long long>(value)).c_str());
    }
}

template <typename T>
void exchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxValue) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!parseUnsigned(controlText(control), maxValue, &v))
            failWith(pDX, kNeedUnsigned);
        value = static_cast<T>(v);
    } else {
        SetWindowText(control, std::to_string(static_cast<unsigned long long>(value)).c_str());
    }
}

template <typename T> void exchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!parseReal(controlText(control), &v))
            failWith(pDX, kNeedNumber);
        value = static_cast<T>(v);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        SetWindowText(control, text);
    }
}

template <typename T> void checkRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    char message[256];
    std::snprintf(message, sizeof message, format, minVal, maxVal);
    failWith(pDX, message);
}

constexpr char kIntegerRange[] = "请输入一个介于 %lld 和 %lld 之间的整数。";
constexpr char kUnsignedRange[] = "请输入一个介于 %llu 和 %llu 之间的整数。";
constexpr char kRealRange[] = "请输入一个介于 %g 和 %g 之间的数字。";

// A number the control itself keeps (a check state, a selected index): read with one message on
// saving, written with another on loading.
void exchangeByMessages(CDataExchange* pDX, int nIDC, int& value, UINT getMessage, UINT setMessage) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(control, getMessage, 0, 0));
    else
        SendMessage(control, setMessage, static_cast<WPARAM>(value), 0);
}

bool isDropList(HWND combo) {
    return (GetWindowLong(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

CString listText(HWND control, UINT getLength, UINT getText, int index) {
    CString text;
    if (index < 0)
        return text;
    auto length = static_cast<int>(SendMessage(control, getLength, index, 0));
    if (length < 0)
        return text;
    LPTSTR buffer = text.GetBuffer(length + 1);
    SendMessage(control, getText, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = controlText(control).c_str();
    else
        SetWindowText(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        GetWindowText(control, value, nMaxLen);
    else
        SetWindowText(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    exchangeSigned(pDX, nIDC, value, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    exchangeSigned(pDX, nIDC, value, INT64_MIN, INT64_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    exchangeSigned(pDX, nIDC, value, INT16_MIN, INT16_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    exchangeUnsigned(pDX, nIDC, value, UINT32_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    exchangeUnsigned(pDX, nIDC, value, UINT8_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    exchangeReal(pDX, nIDC, value, FLT_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    exchangeReal(pDX, nIDC, value, DBL_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    exchangeByMessages(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = control; button; button = GetWindow(button, GW_HWNDNEXT)) {
        if (button != control && (GetWindowLong(button, GWL_STYLE) & WS_GROUP))
            break;
        if (!(SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (SendMessage(button, BM_GETCHECK, 0, 0) != 0)
                value = index;
        } else {
            SendMessage(button, BM_SETCHECK, index == value, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    exchangeByMessages(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    exchangeByMessages(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

namespace {

// Reads a combo box's text: the selected item of a drop-down list, else the edit field.
void saveComboText(HWND control, CString& value) {
    if (isDropList(control))
        value = listText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                         static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0)));
    else
        value = controlText(control).c_str();
}

void loadComboText(HWND control, const CString& value, UINT findMessage) {
    auto text = reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value));
    LRESULT index = findMessage == CB_SELECTSTRING
                        ? SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), text)
                        : SendMessage(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
    if (findMessage != CB_SELECTSTRING && index != CB_ERR)
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index == CB_ERR && !isDropList(control))
        SetWindowText(control, value);
}

void exchangeComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        saveComboText(control, value);
    else
        loadComboText(control, value, findMessage);
}

void exchangeListString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = listText(control, LB_GETTEXTLEN, LB_GETTEXT,
                         static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0)));
        return;
    }
    auto text = reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value));
    LRESULT index = SendMessage(control, findMessage, static_cast<WPARAM>(-1), text);
    SendMessage(control, LB_SETCURSEL, index == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index),
                0);
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    exchangeComboString(pDX, nIDC, value, CB_SELECTSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    exchangeComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    exchangeListString(pDX, nIDC, value, LB_SELECTSTRING);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    exchangeListString(pDX, nIDC, value, LB_FINDSTRINGEXACT);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control || !rControl.SubclassWindow(control))
        pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (HWND control = pDX->m_hWndLastControl) {
            char className[32];
            GetClassName(control, className, sizeof className);
            bool combo = platform::NamesEqualNoCase(className, WC_COMBOBOX);
            SendMessage(control, combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        }
        return;
    }
    if (value.GetLength() > nChars) {
        char message[128];
        std::snprintf(message, sizeof message, "在此字段中输入的字符不能超过 %d 个。", nChars);
        failWith(pDX, message);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    checkRange<long long>(pDX, value, minVal, maxVal, kIntegerRange);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    checkRange<long long>(pDX, value, minVal, maxVal, kIntegerRange);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    checkRange<long long>(pDX, value, minVal, maxVal, kIntegerRange);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    checkRange<unsigned long long>(pDX, value, minVal, maxVal, kUnsignedRange);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    checkRange<unsigned long long>(pDX, value, minVal, maxVal, kUnsignedRange);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    checkRange<unsigned long long>(pDX, value, minVal, maxVal, kUnsignedRange);
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
    checkRange<double>(pDX, value, minVal, maxVal, kRealRange);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    checkRange<double>(pDX, value, minVal, maxVal, kRealRange);
}
