#include "platform/controls/edit_layout.h"

#include "platform/controls/control_support.h"

namespace platform {

namespace {

// Where a hard break starts at or after `from`, and how long it is.
size_t findBreak(const std::string& text, size_t from, size_t* length) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) {
        *length = 0;
        return text.size();
    }
    bool crlf = nl > from && text[nl - 1] == '\r';
    *length = crlf ? 2 : 1;
    return crlf ? nl - 1 : nl;
}

} // namespace

std::vector<EditLine> BreakEditLines(const std::string& text, bool multiLine, int wrapWidth,
                                     const EditMeasure& measure) {
    if (!multiLine)
        return {{0, text.size(), text.size()}};
    std::vector<EditLine> lines;
    size_t start = 0;
    for (;;) {
        size_t breakLength;
        size_t hard = findBreak(text, start, &breakLength);
        size_t lineStart = start;
        while (wrapWidth > 0 && lineStart < hard && measure(lineStart, hard) > wrapWidth) {
            size_t fit = lineStart, blank = 0;
            for (size_t i = lineStart; i < hard;) {
                size_t next = NextChar(text, i);
                if (measure(lineStart, next) > wrapWidth)
                    break;
                if (text[i] == ' ')
                    blank = next;
                fit = i = next;
            }
            if (fit == lineStart)
                fit = NextChar(text, lineStart); // one character wider than the line still takes a line
            size_t cut = blank > lineStart ? blank : fit;
            lines.push_back({lineStart, cut, cut});
            lineStart = cut;
        }
        lines.push_back({lineStart, hard, hard + breakLength});
        if (breakLength == 0)
            break;
        start = hard + breakLength;
    }
    return lines;
}

size_t EditLineOf(const std::vector<EditLine>& lines, size_t pos) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (pos < lines[i].next || i + 1 == lines.size())
            return i;
    return 0;
}

size_t EditPosAtX(const std::string& text, const EditLine& line, int x, const EditMeasure& measure) {
    size_t best = line.start;
    for (size_t i = line.start; i < line.end;) {
        size_t next = NextChar(text, i);
        int left = measure(line.start, i), right = measure(line.start, next);
        if (x < (left + right + 1) / 2)
            return i;
        best = i = next;
    }
    return best;
}

} // namespace platform
