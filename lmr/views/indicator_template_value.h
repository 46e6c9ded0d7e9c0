#pragma once
// The value of an indicator template in "AdvanceFile.cfg": the page's group text, "|", then
// "n,market,code" where n holds the type (low 16 bits: 0 general, 1 stock-specific) and a flag (high
// 16 bits), market the market word and code the instrument's code (6 characters count). The file is
// user-editable: a value without "|", with fewer than three pieces or a non-numeric type is no
// template.
#include "platform/base/cstring.h"

#include <optional>

struct TemplateValue {
    int type = 0;
    int flag = 0;
    WORD market = 0;
    CString code;
};

std::optional<TemplateValue> ParseTemplateValue(const CString& value);
// Reads the key of the section of the file and parses it.
std::optional<TemplateValue> ReadTemplateValue(LPCSTR section, LPCSTR key, LPCSTR file);
// A template name is a key of the settings file: "=", "[", "]", "|" and control characters would
// end or split the key (or the value's scope part), so such a name is not stored.
BOOL IsStorableTemplateName(const CString& name);
