#pragma once
// The kind of a news record by its column codes, and the verdict line of an economic-data release
// (its "利多|利空|中性" parts and the level's stars). Pushed and fetched records take the same rules.
#include "platform/base/cstring.h"

// 0 when the columns name 10216, 10218 or 10219; else 1 for 10217; else 2.
int ClassifyColumns(const CString& columns);
// "||" is "影响较小"; otherwise the non-empty parts with their labels.
CString FormatVerdict(const CString& parts);
// " ★★★★★" for level 3, " ★★★☆☆" for 2, " ★☆☆☆☆" for any other.
const char* LevelStars(int level);
// Puts "<br/>" verdict stars "<br/>" in front of the first "实际值" of the text, or at its start.
// The verdict is left out when the parts are "||" and the level is not 1.
void InsertVerdictLine(CString& text, const CString& parts, int level);
