#pragma once
// What a page keeps of its report tabs: the index of the current tab and the tab lines (caption,
// "=", definition), each ended by CR LF, in a text field of fixed size.
#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

struct ReportTabPageRecord {
    static constexpr int kTextSize = 14402;

    // The lines of the text; an empty text gives none.
    void SplitText(CStringArray& lines) const;
    // Only whole lines that fit with their CR LF and a terminator are written: a line cut short
    // would be read back as another tab.
    void JoinText(const CStringArray& lines);

    WORD currentTab = 0;
    char text[kTextSize] = {};
};
