#pragma once
// Fixed-width text fields of stored records: zero-padded, without terminator when full.
#include "platform/base/cstring.h"

#include <cstddef>

// The field's text up to its first NUL byte, at most width bytes.
CString FixedFieldText(const char* field, size_t width);
// Fills the field with the first width bytes of text and NUL bytes after a shorter text, so a
// longer text is cut to the field and never written past it.
void SetFixedFieldText(char* field, size_t width, const CString& text);
