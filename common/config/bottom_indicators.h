#pragma once
// Which indicator tabs a chart page shows under its chart for an instrument: the entries of
// "底部指标列表标签" in "AdvanceFile.cfg" whose key ("<category>-<market word in hex>") matches the
// instrument's market best: the same word, then the same class and kind, then the same market and
// bourse, then the same class. On one level the last key in the file wins.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct StockUserInfo;

inline constexpr const char* kBottomIndicatorSection = "底部指标列表标签";

// 1 (exact) to 4 (class only) for how well a category's market word serves the instrument's; 0
// for none.
int BottomIndicatorMatchLevel(WORD instrument, WORD category);
// The entries (with the empty piece after the last ";"), their count; 0 without an instrument or
// without a matching key. The file is the settings folder's unless one is given.
int GetBottomIndicatorNames(const StockUserInfo* stock, CStringArray& names, LPCTSTR file = nullptr);
