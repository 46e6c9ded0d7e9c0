#include "lmr/chart/drawing/figures/text_pieces.h"

std::vector<CString> SplitPieces(const CString& text, char separator) {
    std::vector<CString> pieces;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(separator, start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            pieces.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return pieces;
}
