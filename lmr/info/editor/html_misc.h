#pragma once
// The editor's text utilities. HTML crosses between the browser's UTF-16 strings and the program's
// GBK strings escaped: every code unit above 126 is written as the reference "&#x%04X;", so escaped
// text is pure ASCII and loses nothing; the browser's parser turns the references back.
#include "lmr/info/editor/html_editor_types.h"
#include "platform/base/cstring.h"
#include "platform/window/html_edit_engine.h"

#include <string>

// A search for the text between two delimiters. The editor searches in kInnermostNoCase mode: the
// innermost pair (the last opening delimiter before the first closing one), letters without regard
// to case.
class CHtmlEditorTypes::cDelimitedSearch {
public:
    static constexpr DWORD kInnermostNoCase = 0x20001;

    CString m_strOpen;
    CString m_strClose;
    int m_nFoundStart = -1;
    int m_nFoundEnd = -1;
    int m_nStart = 0;
    DWORD m_dwMode = 0xFFFFFFFF;

    bool IsValid() const;
};

class CHtmlEditorTypes::cMisc {
public:
    static CString BstrToEscaped(const std::u16string& bstr);
    // count: code units to read in, read out; size: target bytes in, written out (without the
    // terminator).
    static void EscapeWide(const char16_t* source, int* count, char* target, int* size);
    // length: bytes to read in, read out; capacity: code units in, written out (without the
    // terminator).
    static void UnescapeToWide(const char* source, int* length, char16_t* target, int* capacity);
    static CString UnescapeToAnsi(const CString& text);
    static int HexDigitValue(char character);
    // Percent decoding of an address: "+" stays a "+".
    static CString UrlDecode(const CString& text);
    static bool ExtractBetween(const CString& text, cDelimitedSearch& search, CString& result);
    static CString StripOuterTag(const CString& html, const CString& tag);
    static CString StripAffix(const CString& text, const CString& affix, bool atEnd);
    static CString VariantToString(const platform::EditValue& variant);

    // The direct conversions between GBK and the browser's strings ("plain" text).
    static std::u16string ToWide(const CString& text);
    static CString ToAnsi(const std::u16string& text);
};
