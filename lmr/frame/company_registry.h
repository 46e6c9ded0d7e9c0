#pragma once
// The program's values in the registry store under HKEY_LOCAL_MACHINE "software\<company>\<product>",
// one sub-key per topic. Every helper closes each key it opened; a key that cannot be opened or
// made is a failure (0 or null), never an exception.
#include "platform/base/cstring.h"
#include "platform/base/registry.h"

// The product's key, made when missing, with read, create-sub-key and set-value rights; null when
// it cannot be opened.
HKEY OpenCompanyKey(LPCTSTR company, LPCTSTR product);
// A sub-key of the product's key, made when missing; null when it cannot be opened.
HKEY OpenCompanySubKey(LPCTSTR company, LPCTSTR product, LPCTSTR section);
// Writes a string value of the sub-key; without data the value is deleted, without a value name
// the sub-key itself. 0 on failure.
BOOL WriteCompanyValue(LPCTSTR company, LPCTSTR product, LPCTSTR section, LPCTSTR name, LPCTSTR data);
// A string value of the sub-key, or the default when the key or value is missing.
CString ReadCompanyValue(LPCTSTR company, LPCTSTR product, LPCTSTR section, LPCTSTR name,
                         LPCTSTR defaultValue);
