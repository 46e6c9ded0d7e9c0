#include "lmr/info/news/flash/flash_html.h"

#include "platform/base/native_path.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr char kLineBreak[] = "<br/>";

void AppendEscaped(CString& out, const CString& text, int from, int to) {
    out += EscapeHtmlText(std::string_view(text.GetString() + from, static_cast<size_t>(to - from))).c_str();
}

} // namespace

CString FlashTextToHtml(const CString& text) {
    CString html;
    int from = 0;
    for (int at = text.Find(kLineBreak); at >= 0; at = text.Find(kLineBreak, from)) {
        AppendEscaped(html, text, from, at);
        html += kLineBreak;
        from = at + static_cast<int>(sizeof kLineBreak) - 1;
    }
    AppendEscaped(html, text, from, text.GetLength());
    return html;
}

CString FlashPageHead(const FlashPageColours& c, const char* bodyTail) {
    CString head =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\"http://www.w3.org/TR/xhtml1/DTD/"
        "\t\t\t\t\t\txhtml1-strict.dtd\" ><html xmlns=\"http://www.w3.org/1999/xhtml\"><head>\t\t\t\t "
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\t\t\t\t <title>新闻快讯"
        "\t\t\t\t </title><base target=\"_blank\" /><style>\t\t\t\t <!-- #height {height:10000px;}html "
        "{scrollbar-face-color:";
    head += c.face;
    for (const char* edge : {";scrollbar-highlight-color:", ";scrollbar-3dlight-color:",
                             ";scrollbar-darkshadow-color:", ";scrollbar-Shadow-color:"}) {
        head += edge;
        head += c.edges;
    }
    head += ";scrollbar-arrow-color:";
    head += c.arrow;
    head += ";scrollbar-track-color:";
    head += c.track;
    head += ";}-->   </style></head> <body bgcolor=";
    head += c.background;
    head += bodyTail;
    return head;
}

void SaveFlashPage(const CString& path, const CString& page) {
    const std::filesystem::path file = platform::NativePath(static_cast<LPCSTR>(path));
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(page.GetString(), 1, static_cast<size_t>(page.GetLength()), out);
        std::fclose(out);
    }
}
