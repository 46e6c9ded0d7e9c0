#include "lmr/info/web/status_hyper_strips.h"

#include "lmr/info/web/more_html_view.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/coll_types.h"

#include <algorithm>

namespace {

constexpr COLORREF kRise = 255;
constexpr COLORREF kFall = 0x8000;
constexpr COLORREF kLevel = 0;

struct TickerText {
    char sign = ' ';
    CString shown;
    COLORREF colour = static_cast<COLORREF>(-1);
};

// The sign and the text without it; an empty text keeps the previous item's text.
TickerText ReadTickerText(const IndexTickerItem& item, const CString& previous) {
    TickerText text;
    if (item.text.IsEmpty()) {
        text.shown = previous;
        text.colour = item.colour.value_or(text.colour);
        return text;
    }
    const char first = item.text[0];
    text.sign = first == '+' || first == '-' ? first : ' ';
    text.shown = text.sign == ' ' ? item.text : item.text.Mid(1);
    const COLORREF byDefault = first == '+' ? kRise : first == '-' ? kFall : kLevel;
    text.colour = first == '-' ? kFall : item.colour.value_or(byDefault);
    return text;
}

} // namespace

CString BuildIndexTickerHtml(const std::vector<IndexTickerItem>& items) {
    CString html;
    CString previous;
    const int count = std::min(static_cast<int>(items.size()), kMostTickerItems);
    for (int i = 0; i < count; ++i) {
        const TickerText text = ReadTickerText(items[i], previous);
        previous = text.shown;
        CString part;
        switch (i % 5) {
        case 0:
            part = items[i].text;
            break;
        case 1:
            part.Format(
                "<span style=\"color:#%02lx%02lx%02lx\"> %s", static_cast<unsigned long>(text.colour & 0xFF),
                static_cast<unsigned long>((text.colour >> 8) & 0xFF),
                static_cast<unsigned long>((text.colour >> 16) & 0xFF), static_cast<LPCSTR>(text.shown));
            break;
        case 2:
            part.Format("%s%s</span>",
                        text.sign == '+'   ? "▲"
                        : text.sign == '-' ? "▼"
                                           : "",
                        static_cast<LPCSTR>(text.shown));
            break;
        case 4:
            part = text.shown;
            break;
        default:
            break;
        }
        html += part;
    }
    return html;
}

std::optional<CString> BuildNewsMarqueeText(LPCSTR file) {
    CStringArray sections;
    if (ListIniSections(file, sections) == 0)
        return std::nullopt;
    CString text;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CStringArray keys;
        CStringArray values;
        ListIniKeys(file, sections[i], keys, &values);
        if (values.GetSize() < 2)
            continue;
        text += values[0] + " " + values[1];
        if (values.GetSize() > 2)
            text += " " + values[2];
    }
    return text;
}

int BuildIndexTicker(CMoreHtmlView* view, const std::vector<IndexTickerItem>* items) {
    if (view != nullptr && items != nullptr)
        view->ReplaceElementContent(BuildIndexTickerHtml(*items), "<td id=uo>", "</td>");
    return 0;
}

int BuildNewsMarquee(CMoreHtmlView* view) {
    const std::optional<CString> text =
        BuildNewsMarqueeText(GetUserPath(kUserPathSettings, 0) + kNewsFileName);
    if (!text)
        return 0;
    if (view != nullptr)
        view->ReplaceElementContent(*text, "<MARQUEE", "</MARQUEE>");
    return 1;
}
