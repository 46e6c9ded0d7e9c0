#pragma once
// The lines of a multi-line edit control: hard breaks at "\r\n" (or a lone "\n"), soft breaks where a
// line grows wider than the formatting rectangle, after the last blank when there is one.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct EditLine {
    size_t start = 0;
    size_t end = 0;  // where the line's own characters stop (before its break)
    size_t next = 0; // where the next line starts
};

// Width in pixels of text[from, to) as shown.
using EditMeasure = std::function<int(size_t from, size_t to)>;

// One line for single-line edits; wrapWidth 0 keeps multi-line text to its hard breaks.
std::vector<EditLine> BreakEditLines(const std::string& text, bool multiLine, int wrapWidth,
                                     const EditMeasure& measure);
// The line that holds byte position `pos` (a position at a soft break belongs to the next line).
size_t EditLineOf(const std::vector<EditLine>& lines, size_t pos);
// The character boundary in the line nearest to x pixels from its left end.
size_t EditPosAtX(const std::string& text, const EditLine& line, int x, const EditMeasure& measure);

} // namespace platform
