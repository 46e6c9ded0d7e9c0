#pragma once
// The side columns of the comprehensive page (the quote list on the left, the small panel on the
// right), switched together from a list in the page and remembered in "UserSeting.ini".
#include "platform/base/win_types.h"

class CViewCutPage;

// A page with its main view, right view and left list; false (nothing done) for any other.
bool IsCompleteComprehensivePage(const CViewCutPage* page);
// Writes "左侧报价" and "右小图" of "综合界面" as "1" or "0", shows or hides both side columns and lets
// the main view take the width; false when the page is not complete.
bool ShowComprehensiveSideColumns(CViewCutPage* page, BOOL show);
