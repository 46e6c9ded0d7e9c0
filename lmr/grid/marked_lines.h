#pragma once
// Cells of several text lines joined by "\r\n", each line coloured by its leading marker: '+' up,
// '-' down, '?' a volume, anything else level. The order-book cells of the detail and side grids
// are drawn this way.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <initializer_list>
#include <vector>

class CDC;

// The lines of a cell text.
std::vector<CString> SplitMarkedLines(const CString& text);
// The lines joined into one cell text.
CString JoinMarkedLines(std::initializer_list<CString> lines);
// A price line marked by its rise over the reference, and a volume line marked as a volume.
CString MarkedPriceLine(LONG price, LONG reference, int priceUnit, short decimals);
CString MarkedVolumeLine(double volume, int divisor);

struct MarkedLinesStyle {
    // Where the text stands inside the cell.
    int leftInset = 1;
    int rightInset = 1;
    int topInset = 0;
    // The column's mask word: which markers are left out and whether arrow marks are drawn.
    UINT mask = 0;
    // Arrow marks go only beside real values: not for the zero-value text.
    bool zeroValueCell = false;
    // A printed cell is drawn in black.
    bool printing = false;
};

// Draws the lines into the cell with the font selected in dc, one text line's height apart; the
// height of one line.
int DrawMarkedLines(CDC* dc, const RECT& cell, const CString& text, const MarkedLinesStyle& style);
