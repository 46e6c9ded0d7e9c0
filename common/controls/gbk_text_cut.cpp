/*
 * Shortens GBK text to a byte limit by stepping over whole characters.
 */
#include "common/controls/gbk_text_cut.h"

#include "platform/base/gbk.h"

std::string CutGbkText(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end + platform::GbkCharLength(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    return std::string(text.substr(0, end));
}

CString ShortButtonCaption(const CString& caption) {
    constexpr int kLongestWhole = 10;
    constexpr size_t kKept = 8;
    if (caption.GetLength() <= kLongestWhole)
        return caption;
    // Seven ASCII letters and then a two-byte character would make 9 bytes, so only the seven are
    // kept and the result is 9 bytes with the dots.
    const std::string cut =
        CutGbkText(std::string_view(caption, static_cast<size_t>(caption.GetLength())), kKept);
    return CString(cut.c_str()) + "..";
}
