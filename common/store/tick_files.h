#pragma once
// The per-instrument keyed files of intraday detail beside the bar files.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

// The file of the instrument's 16-byte tick-list items. It sits beside the tick file "TICK\<code>.tik"
// as "TICK\<code>.tkl": the two kinds have different item sizes, so one file cannot hold both.
CString TickListPath(const CodeInfo& code);
