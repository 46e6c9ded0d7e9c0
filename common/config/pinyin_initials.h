#pragma once
// Pinyin initials of Chinese text, the keyboard short codes of instrument names.
#include "platform/base/cstring.h"

// The text with every GB2312 Chinese character replaced by the upper-case initial of its reading
// ('[' for the few level-2 characters without one); symbols, other GBK characters and single bytes
// stay as they are.
CString GetPinyinInitials(LPCSTR text);
