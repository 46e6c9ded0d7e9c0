#include "lmr/views/indicator_template_value.h"

#include "common/config/ini_file.h"
#include "common/formula/formula_text.h"

#include <cstdlib>

namespace {

bool ReadLong(const CString& text, long* number) {
    char* end = nullptr;
    *number = std::strtol(text, &end, 10);
    return end != text.GetString();
}

} // namespace

std::optional<TemplateValue> ParseTemplateValue(const CString& value) {
    const int bar = value.Find('|');
    if (bar < 0)
        return std::nullopt;
    CStringArray pieces;
    if (SplitStringToArray(value.Mid(bar + 1), ",", pieces) < 3)
        return std::nullopt;
    long n = 0;
    long market = 0;
    if (!ReadLong(pieces[0], &n) || !ReadLong(pieces[1], &market))
        return std::nullopt;
    TemplateValue parsed;
    parsed.type = static_cast<int>(n & 0xFFFF);
    parsed.flag = static_cast<int>((n >> 16) & 0xFFFF);
    parsed.market = static_cast<WORD>(market);
    parsed.code = pieces[2].Left(6);
    return parsed;
}

std::optional<TemplateValue> ReadTemplateValue(LPCSTR section, LPCSTR key, LPCSTR file) {
    CString value;
    ReadIniString(section, key, value, file, "");
    return ParseTemplateValue(value);
}

BOOL IsStorableTemplateName(const CString& name) {
    if (name.IsEmpty())
        return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The second byte of a double-byte character may look like any of them: it is skipped.
        if (c >= 0x81 && c != 0xFF && i + 1 < name.GetLength()) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == '=' || c == '[' || c == ']' || c == '|')
            return FALSE;
    }
    return TRUE;
}
