// DrawText: lines, word breaks (at blanks and on either side of any Chinese character), alignment,
// "&" prefixes, end ellipsis and DT_CALCRECT, all measured with the same widths TextOut draws.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/gbk.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"

using platform::GbkCharLength;

namespace {

// Measures with the font selected in the DC. The size starts at zero, so a failed call counts as
// no width.
int Width(HDC dc, const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32(dc, s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// "&File" gives "File", "A&&B" gives "A&B", and a lone "&" at the end is dropped. The character
// after an "&" is copied without being tested, which is what keeps the second one of a pair. Going
// by whole characters keeps the second byte of a two-byte one from being tested as "&".
std::string RemovePrefixes(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            if (i + 1 < text.size())
                ++i; // "&&" keeps one "&"; "&x" keeps "x"
            else
                break;
        }
        const size_t n = GbkCharLength(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string ExpandTabs(std::string_view text) {
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\t') {
            // Fills up to the next multiple of eight: in "ab\tc" the column is 2, so six blanks
            // are added and "c" lands in column 8. Columns count bytes, so a two-byte character
            // takes two.
            const size_t spaces = 8 - column % 8;
            out.append(spaces, ' ');
            column += spaces;
            ++i;
            continue;
        }
        if (text[i] == '\n' || text[i] == '\r')
            column = 0;
        const size_t n = GbkCharLength(text, i);
        out.append(text.substr(i, n));
        column += n;
        i += n;
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text, bool single) {
    // Starting with one line means empty text still gives a line, and "a\n" gives two, the second
    // empty.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A single line drops its line breaks without a blank in their place: "a\nb" becomes
            // "ab".
            if (single)
                continue;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        // Keep a two-byte character whole.
        const size_t n = GbkCharLength(text, i);
        lines.back().append(text, i, n);
        // The loop's own increment adds the last byte.
        i += n - 1;
    }
    return lines;
}

void TrimBlanks(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// Breaks one line to the width: after a blank, or on either side of a two-byte character; a word
// longer than the width is cut between characters only for edit controls.
std::vector<std::string> WrapLine(HDC dc, const std::string& line, int width, bool cutWords) {
    std::vector<std::string> out;
    std::string rest = line;
    while (!rest.empty()) {
        if (Width(dc, rest) <= width) {
            out.push_back(rest);
            break;
        }
        // Both are byte offsets into the rest: how much fits, and the last place a break is
        // allowed. Zero means none was found.
        size_t fit = 0, lastBreak = 0;
        for (size_t i = 0; i < rest.size();) {
            const size_t n = GbkCharLength(rest, i);
            // A blank may hang over the edge, since it is trimmed later. With room for three equal
            // characters, "one two" still reaches the break after its blank and gives "one" and
            // "two".
            if (Width(dc, rest.substr(0, i + n)) > width && rest[i] != ' ')
                break;
            const bool wide = n == 2;
            // Allows a break before a two-byte character that does not fit itself.
            const bool nextWide = i + n < rest.size() && GbkCharLength(rest, i + n) == 2;
            if (wide && i > 0)
                lastBreak = std::max(lastBreak, i); // before a Chinese character
            i += n;
            fit = i;
            if (rest[i - 1] == ' ' || wide || nextWide)
                lastBreak = i;
        }
        size_t cut = lastBreak ? lastBreak : (cutWords ? fit : 0);
        if (cut == 0) {
            // A word wider than the line stays whole on a line of its own.
            cut = rest.find(' ');
            cut = cut == std::string::npos ? rest.size() : cut + 1;
        }
        if (cut == 0)
            cut = GbkCharLength(rest, 0);
        std::string head = rest.substr(0, cut);
        TrimBlanks(head);
        out.push_back(head);
        rest.erase(0, cut);
        // Blanks left at the break would indent the next line. If nothing else remains, the rest
        // becomes empty and the loop ends.
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                       : rest.find_first_not_of(' '));
    }
    // An empty line must still take up its height.
    if (out.empty())
        out.emplace_back();
    return out;
}

// Keeps the longest start that fits together with the dots. With characters and dots 10 wide and a
// width of 60, "abcdefgh" becomes "abc...". If not even one character fits, the dots are returned
// alone, however narrow the width.
std::string EndEllipsis(HDC dc, const std::string& line, int width) {
    if (Width(dc, line) <= width)
        return line;
    std::string kept;
    for (size_t i = 0; i < line.size();) {
        const size_t n = GbkCharLength(line, i);
        if (Width(dc, line.substr(0, i + n) + "...") > width)
            break;
        kept = line.substr(0, i + n);
        i += n;
    }
    return kept + "...";
}

} // namespace

int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!text || !rect)
        return 0;
    TEXTMETRIC tm{};
    if (!GetTextMetrics(dc, &tm))
        return 0;
    std::string s = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
    // Done before tabs and wrapping, so that columns and widths count only the characters that are
    // drawn.
    if (!(format & DT_NOPREFIX))
        s = RemovePrefixes(s);
    if (format & DT_EXPANDTABS)
        s = ExpandTabs(s);
    const bool single = format & DT_SINGLELINE;
    const int width = rect->right - rect->left;
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(s, single)) {
        if ((format & DT_WORDBREAK) && !single) {
            for (auto& wrapped : WrapLine(dc, line, width, format & DT_EDITCONTROL))
                lines.push_back(std::move(wrapped));
        } else {
            lines.push_back(line);
        }
    }
    // Comes after wrapping, so each finished line is shortened on its own, and before measuring,
    // so DT_CALCRECT sees the shortened text.
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (auto& line : lines)
            line = EndEllipsis(dc, line, width);
    const int lineHeight = tm.tmHeight;
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, Width(dc, line));
        // The left and top edges stay. Three lines of height 16 put the bottom 48 below the top,
        // and the right edge follows the widest line even when that is narrower than the width
        // given.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    // Vertical placement applies only to a single line: height 16 in a rectangle 40 high starts
    // (40 - 16) / 2 = 12 below the top.
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    // The positions below are top left corners, so another alignment set by the caller would shift
    // the text. It is restored after the loop.
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const auto& line : lines) {
        const int w = Width(dc, line);
        int x = rect->left;
        // Text 60 wide in a width of 100 starts 20 from the left. Wider text gets a negative
        // offset and sticks out on both sides.
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        ExtTextOut(dc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, rect, line.data(),
                   static_cast<UINT>(line.size()), nullptr);
        y += lineHeight;
    }
    SetTextAlign(dc, align);
    // Measured from the rectangle's top, so it includes the space above a centred or bottom line:
    // 12 + 16 = 28 in the case above.
    return y - rect->top;
}
