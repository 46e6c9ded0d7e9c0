#include "lmr/grid/marked_lines.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>

namespace {

constexpr UINT kLinesStripSign = 0x100;
constexpr UINT kLinesSignArrow = 0x200;
constexpr UINT kLinesNumber = 0x400;
constexpr UINT kLinesStripPlus = 0x800;
constexpr int kArrowMarkSize = 10;
constexpr short kLinesRise = 9;
constexpr short kLinesFall = 10;
constexpr short kLinesLevel = 11;
constexpr short kLinesVolume = 13;

COLORREF MarkerColour(char marker) {
    const short id = marker == '+'   ? kLinesRise
                     : marker == '-' ? kLinesFall
                     : marker == '?' ? kLinesVolume
                                     : kLinesLevel;
    return SettingsColour(id);
}

bool IsMarker(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '?';
}

} // namespace

std::vector<CString> SplitMarkedLines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find("\r\n", start);
        if (end < 0) {
            lines.push_back(text.Mid(start));
            return lines;
        }
        lines.push_back(text.Mid(start, end - start));
        start = end + 2;
    }
}

CString JoinMarkedLines(std::initializer_list<CString> lines) {
    CString joined;
    for (const CString& line : lines) {
        if (!joined.IsEmpty())
            joined += "\r\n";
        joined += line;
    }
    return joined;
}

CString MarkedPriceLine(LONG price, LONG reference, int priceUnit, short decimals) {
    return LongValueText(price, reference, priceUnit, decimals);
}

CString MarkedVolumeLine(double volume, int divisor) {
    char text[kFormattedValueSize];
    FormatDoubleValue(volume, 0, divisor, 0, text, 0);
    // The volume marker in place of the sign.
    text[0] = '?';
    return text;
}

int DrawMarkedLines(CDC* dc, const RECT& cell, const CString& text, const MarkedLinesStyle& style) {
    SIZE letter{0, 0};
    GetTextExtentPoint32(*dc, "A", 1, &letter);
    const UINT mask = style.mask;
    const bool strip =
        (mask & (kLinesStripSign | kLinesSignArrow)) || ((mask & kLinesNumber) && !(mask & kLinesStripPlus));
    const bool arrows = (mask & kLinesSignArrow) && !style.zeroValueCell && !text.IsEmpty() && text != " ";
    dc->SetBkMode(TRANSPARENT);
    bool downward = false;
    int line = 0;
    for (CString part : SplitMarkedLines(text)) {
        const int top = static_cast<int>(cell.top) + style.topInset + line * letter.cy;
        ++line;
        if (top >= cell.bottom)
            break;
        const char marker = part.IsEmpty() ? ' ' : part[0];
        downward = downward || marker == '-';
        const COLORREF colour = style.printing ? RGB(0, 0, 0) : MarkerColour(marker);
        dc->SetTextColor(colour);
        if (strip && IsMarker(marker))
            part = part.Mid(1);
        RECT band{cell.left + style.leftInset, top, cell.right - style.rightInset,
                  std::min<LONG>(cell.bottom, top + letter.cy)};
        if (arrows) {
            const int y = top + (letter.cy - kArrowMarkSize) / 2;
            GetPublicData()->DrawArrowMark(dc,
                                           RECT{band.left, y, band.left + kArrowMarkSize, y + kArrowMarkSize},
                                           colour, MAKELONG(downward ? 0 : 1, 0));
            band.left += kArrowMarkSize;
        }
        DrawText(*dc, part, part.GetLength(), &band, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    return letter.cy;
}
