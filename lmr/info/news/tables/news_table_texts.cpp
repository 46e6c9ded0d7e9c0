/*
 * Cuts, splits and converts the texts that news lists show, working on the bytes of double-byte
 * text. The functions keep no state and do not depend on each other, except that FitTitle uses
 * TruncateTextBytes.
 */
#include "lmr/info/news/tables/news_table_texts.h"

#include "lmr/info/web/local_date_time.h"

namespace {
constexpr int kYearPrefix = 5; // "2026-"
}

// The limit is tested before a character is taken, so the result may pass it by one unit: "中文a"
// with 3 goes from 2 to 4 units and gives "中文...".
CString TruncateTextBytes(const CString& text, int maximum) {
    const int length = text.GetLength();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
    int count = 0;
    int at = 0;
    while (at < length && count < maximum) {
        const int step = bytes[at] <= 126 ? 1 : 2;
        count += step;
        at += step;
    }
    // A last byte that begins a pair without its partner moves `at` past the length, hence >=.
    if (at >= length)
        return text;
    return text.Left(at) + "...";
}

CString FitTitle(const CString& title, int width) {
    return width < 1 ? title : TruncateTextBytes(title, width);
}

CString FlashHeadline(const CString& text) {
    CString compact = text;
    compact.Remove(' ');
    compact.Remove('\t');
    if (compact.Find("【") == 0) {
        const int close = compact.Find("】");
        // The opening bracket takes bytes 0 and 1, so the headline starts at 2: in "【央行降息】" the
        // closing one is at 10 and 8 bytes are taken. Without a closing bracket the semicolon rule
        // applies.
        if (close > 0)
            return compact.Mid(2, close - 2);
    }
    const int semicolon = compact.Find("；");
    return semicolon >= 0 ? compact.Left(semicolon) : compact;
}

std::time_t ListTimeSeconds(const CString& text) {
    return ReadLocalDateTime(text.GetString()).GetTime();
}

// Text of five bytes or fewer has nothing after the year and gives an empty string.
CString ListTimeWithoutYear(const CString& text) {
    return text.GetLength() > kYearPrefix ? text.Mid(kYearPrefix) : CString();
}

CString PushedTimeText(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m-%d %H:%M:%S", &local);
    return buffer;
}

bool ColumnListHas(const CString& columns, const CString& column) {
    return !column.IsEmpty() && columns.Find(column) >= 0;
}
