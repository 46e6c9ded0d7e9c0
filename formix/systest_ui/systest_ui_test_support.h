#pragma once
// Helpers of the test windows' tests: the report's text cut into lines and coloured runs.
#include "formix/systest_ui/rich_edit_ctrl_ex.h"

#include <string>
#include <utility>
#include <vector>

namespace systest_ui_testing {

// One run of equally coloured text (GBK) with its colour.
struct ColourRun {
    std::string text;
    COLORREF colour;
    bool operator==(const ColourRun&) const = default;
};

inline std::string WholeText(CRichEditCtrl& edit) {
    CString text;
    edit.GetWindowText(text);
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The lines of the text, without their line ends.
inline std::vector<std::string> Lines(CRichEditCtrl& edit) {
    std::vector<std::string> lines;
    const std::string text = WholeText(edit);
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Every run of the text in order, neighbours of one colour joined.
inline std::vector<ColourRun> Runs(CRichEditCtrl& edit) {
    const std::string text = WholeText(edit);
    std::vector<ColourRun> runs;
    long character = 0;
    for (size_t at = 0; at < text.size(); ++character) {
        const size_t width = static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
        edit.SetSel(character, character + 1);
        CHARFORMAT format{};
        format.cbSize = sizeof format;
        edit.GetSelectionCharFormat(format);
        if (runs.empty() || runs.back().colour != format.crTextColor)
            runs.push_back({"", format.crTextColor});
        runs.back().text += text.substr(at, width);
        at += width;
    }
    return runs;
}

// The runs cut into lines; each line's "\r\n" stays in the run that ends it.
inline std::vector<std::vector<ColourRun>> RunLines(CRichEditCtrl& edit) {
    std::vector<std::vector<ColourRun>> lines(1);
    for (const ColourRun& run : Runs(edit)) {
        size_t from = 0;
        while (from < run.text.size()) {
            const size_t end = run.text.find("\r\n", from);
            const size_t stop = end == std::string::npos ? run.text.size() : end + 2;
            lines.back().push_back({run.text.substr(from, stop - from), run.colour});
            if (end != std::string::npos)
                lines.emplace_back();
            from = stop;
        }
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

// The runs of the first line whose text, spaces before it left out, starts with lineStart.
inline std::vector<ColourRun> RunsOfLine(CRichEditCtrl& edit, const std::string& lineStart) {
    for (const std::vector<ColourRun>& line : RunLines(edit)) {
        std::string text;
        for (const ColourRun& run : line)
            text += run.text;
        const size_t first = text.find_first_not_of(' ');
        if (first != std::string::npos && text.compare(first, lineStart.size(), lineStart) == 0)
            return line;
    }
    return {};
}

// "%18s" and "%-18s" as the report pads them.
inline std::string Right18(const std::string& text) {
    return text.size() >= 18 ? text : std::string(18 - text.size(), ' ') + text;
}
inline std::string Left18(const std::string& text) {
    return text.size() >= 18 ? text : text + std::string(18 - text.size(), ' ');
}

} // namespace systest_ui_testing
