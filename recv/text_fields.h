#pragma once
// Texts typed into the dialogs, put into the fixed-width character fields of the records they edit.
#include "platform/base/cstring.h"

#include <cstddef>

// Puts the text into the field: at most its width less a terminator, the rest zeroes.
void PutTextInField(char* field, size_t width, const CString& text);
