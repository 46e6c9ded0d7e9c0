#include "lmr/info/news/flash/flash_verdict.h"

namespace {

constexpr char kNoParts[] = "||";

// The text before the next bar from `from` on, moving `from` past that bar.
CString NextPart(const CString& text, int& from) {
    const int bar = text.Find('|', from);
    if (bar < 0) {
        CString rest = text.Mid(from);
        from = text.GetLength();
        return rest;
    }
    CString part = text.Mid(from, bar - from);
    from = bar + 1;
    return part;
}

} // namespace

int ClassifyColumns(const CString& columns) {
    for (const char* news : {"10216", "10218", "10219"})
        if (columns.Find(news) >= 0)
            return 0;
    return columns.Find("10217") >= 0 ? 1 : 2;
}

CString FormatVerdict(const CString& parts) {
    if (parts == kNoParts)
        return "影响较小";
    const CString text = parts + "|";
    int from = 0;
    const CString good = NextPart(text, from);
    const CString bad = NextPart(text, from);
    const CString neutral = NextPart(text, from);
    CString verdict;
    if (!good.IsEmpty())
        verdict += "利多: " + good;
    if (!bad.IsEmpty())
        verdict += "  利空: " + bad;
    if (!neutral.IsEmpty())
        verdict += (verdict.IsEmpty() ? "中性: " : "  中性: ") + neutral;
    return verdict;
}

const char* LevelStars(int level) {
    switch (level) {
    case 3:
        return " ★★★★★";
    case 2:
        return " ★★★☆☆";
    default:
        return " ★☆☆☆☆";
    }
}

void InsertVerdictLine(CString& text, const CString& parts, int level) {
    CString verdict = parts == kNoParts && level != 1 ? CString() : FormatVerdict(parts);
    verdict += LevelStars(level);
    const int actual = text.Find("实际值");
    text.Insert(actual < 0 ? 0 : actual, "<br/>" + verdict + "<br/>");
}
