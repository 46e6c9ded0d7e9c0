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

// Width in pixels of text[from, to) as shown, laid out with `from` at the left end of its line (a tab
// reaches the next tab stop measured from there).
using EditMeasure = std::function<int(size_t from, size_t to)>;

// Where the tabs of a multi-line edit stop, in pixels from the line's left end: the stops given, then
// on at the distance between the last two (from the line's start for a single stop).
class EditTabStops {
public:
    EditTabStops() = default;
    // Ascending pixel positions; stops that do not increase are dropped.
    explicit EditTabStops(const std::vector<int>& stops);
    // The first stop beyond x.
    int Next(int x) const;

private:
    std::vector<int> stops_;
    int step_ = 0;
};

// Lays out text[from, to) from x 0 with its tabs at the stops: `run` (when given) hears each stretch
// without tabs and where it starts; returns the width. `runWidth` measures a stretch without tabs.
int EditLayoutRuns(const std::string& text, size_t from, size_t to, const EditTabStops& tabs,
                   const std::function<int(size_t, size_t)>& runWidth,
                   const std::function<void(size_t, size_t, int)>& run = nullptr);

// One line for single-line edits; wrapWidth 0 keeps multi-line text to its hard breaks.
std::vector<EditLine> BreakEditLines(const std::string& text, bool multiLine, int wrapWidth,
                                     const EditMeasure& measure);
// The line that holds byte position `pos` (a position at a soft break belongs to the next line).
size_t EditLineOf(const std::vector<EditLine>& lines, size_t pos);
// The character boundary in the line nearest to x pixels from its left end.
size_t EditPosAtX(const std::string& text, const EditLine& line, int x, const EditMeasure& measure);

} // namespace platform
