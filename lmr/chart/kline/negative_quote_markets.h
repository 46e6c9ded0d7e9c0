#pragma once
// Markets whose prices may be zero or negative: their changes are measured against the absolute
// previous close. Listed in "InfoTree.ini" of the settings folder, section "板块", key "负数行情板块",
// as decimal market words separated by ";"; read on the first test and kept for the process.
#include "platform/base/win_types.h"

BOOL IsNegativeQuoteBlock(WORD market);
