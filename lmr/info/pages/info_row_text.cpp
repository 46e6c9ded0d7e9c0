/*
 * Builds the text of information rows from dates and times packed as decimal digits and from a
 * title at a fixed place in the head. A zero date or time gives no text.
 */
#include "lmr/info/pages/info_row_text.h"

#include "common/config/info_list_entry.h"

#include <cstring>

namespace {
constexpr size_t kTitleOffset = 72;
constexpr size_t kTitleWidth = 1024;
static_assert(kTitleOffset + kTitleWidth <= InfoListEntry::kHeadSize);
} // namespace

CString HeadTitle(const BYTE* head) {
    const char* title = reinterpret_cast<const char*>(head + kTitleOffset);
    // The length stops at the field's width, so a title without a terminator is not read past it.
    return CString(title, static_cast<int>(strnlen(title, kTitleWidth)));
}

CString MineDayText(int32_t date) {
    CString text;
    if (date != 0)
        text.Format("%04d年%02d月%02d日", date / 10000, date / 100 % 100, date % 100);
    return text;
}

CString MineTimeText(int32_t time) {
    CString text;
    if (time != 0)
        text.Format("%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
    return text;
}

CString MineRowText(int32_t date, const InfoIndex& item) {
    const CString stamp = MineDayText(date) + MineTimeText(item.lSecondKey);
    return stamp.IsEmpty() ? HeadTitle(item) : stamp + "   " + HeadTitle(item);
}
