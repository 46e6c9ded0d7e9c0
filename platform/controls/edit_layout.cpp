/*
 * Splits edit text into lines and maps between byte positions and pixels, keeping neither text nor
 * font: callers hand in the text and a measuring callback. BreakEditLines builds the line table
 * that EditLineOf searches, and EditPosAtX turns an x within one of its entries into a position.
 * EditLayoutRuns walks a stretch for drawing or measuring and asks EditTabStops where each tab
 * leads. Wrapping and hit testing step with NextChar, so they stop only between characters.
 */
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
    // A '\r' before `from` belongs to earlier text and is not taken into the break.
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
        // A break at the very end still opens an empty line: "ab\r\n" gives {0, 2, 4} and then {4,
        // 4, 4}.
        lines.push_back({lineStart, hard, hard + breakLength});
        if (breakLength == 0)
            break;
        start = hard + breakLength;
    }
    return lines;
}

EditTabStops::EditTabStops(const std::vector<int>& stops) {
    for (int stop : stops)
        if (stop > (stops_.empty() ? 0 : stops_.back()))
            stops_.push_back(stop);
    if (!stops_.empty())
        step_ = stops_.size() == 1 ? stops_[0] : stops_.back() - stops_[stops_.size() - 2];
}

int EditTabStops::Next(int x) const {
    for (int stop : stops_)
        if (stop > x)
            return stop;
    // With no stops step_ is 0, so a tab has no width, and back() below never meets an empty
    // vector.
    if (step_ <= 0)
        return x;
    // x is at or beyond the last stop here: stops 12 and 40 with x 70 give 40 + (30 / 28 + 1) * 28
    // = 96.
    int last = stops_.back();
    return last + ((x - last) / step_ + 1) * step_;
}

int EditLayoutRuns(const std::string& text, size_t from, size_t to, const EditTabStops& tabs,
                   const std::function<int(size_t, size_t)>& runWidth,
                   const std::function<void(size_t, size_t, int)>& run) {
    int x = 0;
    while (from < to) {
        size_t tab = text.find('\t', from);
        size_t end = tab == std::string::npos || tab > to ? to : tab;
        if (end > from) {
            if (run)
                run(from, end, x);
            x += runWidth(from, end);
        }
        // Reaching `to` ends the walk before a tab standing there is counted.
        if (end == to)
            break;
        x = tabs.Next(x);
        from = end + 1;
    }
    return x;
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
        // The middle rounds up: for a character from 0 to 7 it is 4, so x 3 gives its start and x
        // 4 its end.
        if (x < (left + right + 1) / 2)
            return i;
        best = i = next;
    }
    return best;
}

} // namespace platform
