#pragma once
// The tagged data a drawing tool hands to the view's line property sheet: each record names what
// its data is (the line, the figure, the pen block, the type key, the fill flag, the period
// flags, ...), points at it and gives its size. Records with null data are skipped.
#include <vector>

class CString;

struct LinePropertyTag {
    enum : int {
        kFigure = 1,
        kPen = 2,
        kTypeKey = 3,
        kLevels = 4,
        kStyleWord = 16,
        kLine = 32,
        kText = 48,
        kTradeTool = 80,
        kFont = 96,
        kFill = 112,
        kPeriodFlags = 128,
        kLevelStates = 144,
        kAlertPrice = 145,
        kPriceDigits = 146,
        kPriceDecimals = 147,
        kLevelColours = 148,
    };
    int tag = 0;
    void* data = nullptr;
    int size = 0;
};

// The modal results of the sheet.
constexpr int kLineSheetOk = 1;
constexpr int kLineSheetCancelled = 2;

using LinePropertyTags = std::vector<LinePropertyTag>;

// The font a line draws its text in, as the sheet's font item edits it.
struct LineFontFields {
    CString* name = nullptr;
    int* size = nullptr;
    int* style = nullptr;
};
