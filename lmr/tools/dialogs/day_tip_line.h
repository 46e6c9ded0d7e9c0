#pragma once
// A line of the tips file: the tip, then, after tabs, a header and a footer of its own
// ("tip<TAB>header<TAB>footer"). Every part after the tip may be left out.
#include "platform/base/cstring.h"

struct DayTipTexts {
    CString tip;
    CString header;
    CString footer;
};

// The header a line gives no header of its own.
inline constexpr LPCTSTR kDayTipStandardHeader = "您是否知道...";

// The texts of the line. An empty header before a footer keeps the standard header; the footer
// loses the blanks around it and the tabs before it.
DayTipTexts SplitDayTipLine(const CString& line);
