#include "lmr/tools/dialogs/day_tip_line.h"

DayTipTexts SplitDayTipLine(const CString& line) {
    DayTipTexts texts{CString(), kDayTipStandardHeader, CString()};
    const int firstTab = line.Find('\t');
    if (firstTab < 0) {
        texts.tip = line;
        return texts;
    }
    texts.tip = line.Left(firstTab);
    const CString rest = line.Mid(firstTab + 1);
    const int secondTab = rest.Find('\t');
    if (secondTab < 0) {
        texts.header = rest;
        return texts;
    }
    if (secondTab > 0)
        texts.header = rest.Left(secondTab);
    texts.footer = rest.Mid(secondTab + 1);
    texts.footer.TrimRight();
    texts.footer.TrimLeft('\t');
    texts.footer.TrimRight();
    return texts;
}
