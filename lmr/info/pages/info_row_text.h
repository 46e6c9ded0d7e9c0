#pragma once
// The row texts of information lists: an item's title out of its head, and an information-mine row
// ("2024年05月06日09:30:00   title", the day or the time left out when 0).
#include "common/config/info_index.h"
#include "platform/base/cstring.h"

// The zero-terminated title at offset 72 of a head, at most 1024 bytes.
CString HeadTitle(const BYTE* head);
inline CString HeadTitle(const InfoIndex& item) {
    return HeadTitle(reinterpret_cast<const BYTE*>(&item));
}
CString MineDayText(int32_t date);
CString MineTimeText(int32_t time);
// The day and the time, three blanks and the title; the title alone when both are 0.
CString MineRowText(int32_t date, const InfoIndex& item);
