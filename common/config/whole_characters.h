#pragma once
// GBK texts cut to a byte limit of a field or buffer: the cut falls before a character that would
// not fit whole, so no lone lead byte is left at the end.
#include "platform/base/cstring.h"

CString LeftWholeCharacters(const CString& text, int count);
