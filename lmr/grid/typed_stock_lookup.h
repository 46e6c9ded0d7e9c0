#pragma once
// The instrument a text typed into the keyboard wizard names, as the pages beside a table read it.
#include "platform/base/cstring.h"

struct StockUserInfo;

// A code first, then a pinyin abbreviation, then a name, in any market; null when none matches.
StockUserInfo* FindTypedStock(const CString& typed);
