#pragma once
// Texts in the fixed-width character fields of the stored records the dialogs edit.
#include "platform/base/cstring.h"

#include <cstddef>

// The field's text: up to its first zero byte or its width.
CString TextOfField(const char* field, size_t width);
// Puts the text into the field: at most its width less a terminator, the rest zeroes.
void PutTextInField(char* field, size_t width, const CString& text);
