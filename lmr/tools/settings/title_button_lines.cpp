/*
 * Cuts and rebuilds separated text lines with one splitter, which keeps empty pieces for button
 * fields and drops them for label rows.
 */
#include "lmr/tools/settings/title_button_lines.h"

namespace {

std::vector<CString> Split(const CString& line, char separator, bool keepEmpty) {
    std::vector<CString> pieces;
    int start = 0;
    for (;;) {
        // Past the last separator Find gives -1 and the rest of the line is the final piece. With
        // empties kept, "a,,b" gives three pieces and an empty line gives one.
        const int end = line.Find(separator, start);
        const CString piece = line.Mid(start, (end < 0 ? line.GetLength() : end) - start);
        if (keepEmpty || !piece.IsEmpty())
            pieces.push_back(piece);
        if (end < 0)
            return pieces;
        start = end + 1;
    }
}

} // namespace

std::vector<CString> SplitButtonLine(const CString& line) {
    return Split(line, ',', true);
}

CString ButtonLineField(const std::vector<CString>& fields, int n) {
    return n >= 1 && static_cast<size_t>(n) <= fields.size() ? fields[static_cast<size_t>(n) - 1] : CString();
}

CString MakeButtonLine(const std::vector<CString>& source, const CString& market, const CString& name,
                       bool eightFields) {
    CString line;
    // Each field brings its comma even when the source is too short, so the market stays fifth.
    for (int n = 1; n <= 4; ++n)
        line += ButtonLineField(source, n) + ",";
    line += market + "," + name + "," + name;
    if (eightFields)
        line += "," + name;
    return line;
}

std::vector<CString> SplitLabelRows(const CString& line) {
    return Split(line, ';', false);
}
