#pragma once
// The JSON texts of the news flash turned into records: the pushed news item (frame 0x202), the
// pushed economic-data release (frame 0x206) and a page of the news-catch service. All arrive as
// UTF-8 and become GBK records; a missing member, or one of another type, reads as 0 or as empty
// text, and a text holding a zero byte is refused.
#include "lmr/info/news/flash/flash_news_item.h"

#include <string_view>
#include <vector>

// 0 when the frame is taken (with or without a record), 1 when it is malformed and the
// connection is to be dropped. `record` is null unless a record was made.
int ReadFlashNewsFrame(std::string_view payload, FlashNewsRecord* record);
// The release's record, or null when the frame is unreadable.
FlashNewsRecord ReadEconomicDataFrame(std::string_view payload);

// The records of one news-catch answer, appended to `records`, and the cursor to continue from:
// the "CreateDate" of the last item. An answer without its text keeps `cursor`, as does one
// without an item list; an unreadable text or an empty list gives "".
CString ReadCatchAnswer(const char* newsJson, const CString& cursor, std::vector<FlashNewsRecord>& records);
