#pragma once
// Small steps the block dialogs take on their lists: a row made the chosen one (selected, focused,
// the selection mark and in view), the rows' texts, a row found by its text, the selected rows.
#include "platform/base/cstring.h"

#include <vector>

class CListCtrl;

void SelectListRow(CListCtrl& list, int row);
std::vector<CString> ListRowTexts(const CListCtrl& list);
// The first row whose first column is exactly the text; -1 when none is.
int FindListRow(const CListCtrl& list, const CString& text);
// The selected rows, top to bottom.
std::vector<int> SelectedListRows(const CListCtrl& list);
