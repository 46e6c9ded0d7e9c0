/*
 * Converts texts between GBK, UTF-8 and UTF-16, either in place or into new arrays that the caller
 * then owns.
 */
#include "common/config/text_codepage.h"

#include <cstring>
#include <string>

#include "platform/base/gbk.h"
#include "platform/base/text_conversion.h"

namespace {

char* copyOf(const std::string& text) {
    char* copy = new char[text.size() + 1];
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

void Utf8ToAnsi(CString& strText) {
    strText = platform::Utf8ToGbk(strText.str());
}

void AnsiToUtf8(CString& strText) {
    strText = platform::GbkToUtf8(strText.str());
}

char* WideToUtf8(const WCHAR* pszWide) {
    // Checked first because building the view scans for the terminating zero and cannot start from
    // null.
    if (!pszWide)
        return nullptr;
    return copyOf(platform::Utf16ToUtf8(std::u16string_view(pszWide)));
}

char* AnsiToUtf8Copy(LPCSTR lpszAnsi) {
    if (!lpszAnsi)
        return nullptr;
    return copyOf(platform::GbkToUtf8(lpszAnsi));
}
