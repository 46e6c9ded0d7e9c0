#pragma once
// Texts the news-table windows show: titles cut to the width their host gives, the headline of a
// pushed news item, and the times of the lists.
#include "platform/base/cstring.h"

#include <ctime>

// The text up to `maximum` display units (an ASCII byte one, any other byte two, taking the byte after
// it along) followed by "...", or the whole text when it fits.
CString TruncateTextBytes(const CString& text, int maximum);
// A title cut to the width; a width below 1 keeps the whole title.
CString FitTitle(const CString& title, int width);
// The headline of a pushed news text: without blanks, the part in a leading "【...】", else the part
// before the first "；", else the whole text.
CString FlashHeadline(const CString& text);
// Seconds of a list time "year-month-day hour:minute:second" in local time; 0 when it is not one.
std::time_t ListTimeSeconds(const CString& text);
// A list time without its year ("2026-" goes).
CString ListTimeWithoutYear(const CString& text);
// A pushed item's time as "month-day hour:minute:second" in local time.
CString PushedTimeText(std::time_t seconds);
// True when the pushed item's column list holds the column's text.
bool ColumnListHas(const CString& columns, const CString& column);
