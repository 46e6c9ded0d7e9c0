/*
 * Packs the page's tab lines into one text field and splits them out again.
 */
#include "lmr/grid/report_tab_page_record.h"

#include <cstring>

void ReportTabPageRecord::SplitText(CStringArray& lines) const {
    lines.RemoveAll();
    const CString all(text, static_cast<int>(strnlen(text, kTextSize)));
    int start = 0;
    while (start < all.GetLength()) {
        int end = all.Find("\r\n", start);
        // The last line may lack its CR LF; start then passes the length and ends the loop.
        if (end < 0)
            end = all.GetLength();
        lines.Add(all.Mid(start, end - start));
        start = end + 2;
    }
}

void ReportTabPageRecord::JoinText(const CStringArray& lines) {
    std::memset(text, 0, sizeof(text));
    size_t used = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const size_t length = static_cast<size_t>(line.GetLength());
        // With >= the sum stays at 14401 or less, so the cleared field keeps a zero byte.
        if (used + length + 2 >= sizeof(text))
            break;
        std::memcpy(text + used, static_cast<LPCSTR>(line), length);
        std::memcpy(text + used + length, "\r\n", 2);
        used += length + 2;
    }
}
