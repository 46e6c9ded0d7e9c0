/*
 * Puts together a modal property sheet from the blocks a LineSheetRequest carries and copies the
 * edits back on OK. Each block flag decides whether its page is added; the page is filled from the
 * request first, and after DoModal the same flags decide what is read back. An alert price takes a
 * sheet of its own and the other blocks are then ignored. The label font page is the exception to
 * the copying, as it works on the request through pointers.
 */
#include "lmr/tools/chart/line_sheet.h"

#include "common/stock/stock_user_info.h"

#include "lmr/tools/chart/dlg_set_lfont.h"
#include "lmr/tools/chart/dlg_set_ltype.h"
#include "lmr/tools/chart/dlg_set_stall.h"
#include "lmr/tools/chart/fill_range_dlg.h"
#include "lmr/tools/chart/line_stat_page.h"
#include "lmr/tools/chart/set_l_warning.h"
#include "lmr/tools/chart/text_and_font.h"

#include "common/controls/uo_property_sheet_base.h"

#include <algorithm>

namespace {

// The alert line's sheet has its price page and nothing else.
int RunAlertPriceSheet(LineSheetRequest& request) {
    CUOPropertySheetBase sheet(request.caption, request.parent);
    CSetLWarning page;
    page.price = request.alertPrice;
    page.scale = static_cast<unsigned int>(request.priceScale);
    page.decimals = request.priceDecimals;
    sheet.AddPage(&page);
    const int result = static_cast<int>(sheet.DoModal());
    // Leaving in another way keeps the price the request came with.
    if (result == IDOK)
        request.alertPrice = page.price;
    return result;
}

} // namespace

int RunLinePropertySheet(LineSheetRequest& request) {
    if (request.hasAlertPrice)
        return RunAlertPriceSheet(request);
    CUOPropertySheetBase sheet(request.caption, request.parent);
    // The pages are locals of this function because the sheet works on them by address and their
    // values are read after DoModal; they must not move into the narrower blocks that fill them.
    CDlgSetLType style;
    CDlgSetLTypeEX common;
    const bool allLines = request.typeKey == "allline";
    // A text line edits its pen as the colour of its text, on its own page.
    const bool textLine = request.typeKey == "Text";
    CDlgSetLFont text;
    if (textLine) {
        text.text = request.text;
        text.hasFont = request.hasFont;
        text.fontName = request.fontName;
        text.fontSize = request.fontSize;
        text.fontStyle = request.fontStyle;
        text.pen = request.pen;
        text.line = request.line;
        sheet.AddPage(&text);
    }
    // A text line is left out here because its pen is already on the text page. The shared
    // settings, "allline", get the page without a line, fill or extension.
    if (!textLine && request.hasPen && allLines) {
        common.pen = request.pen;
        sheet.AddPage(&common);
    } else if (!textLine && request.hasPen) {
        style.pen = request.pen;
        style.line = request.line;
        // -1 tells the page that the line has no fill value, and its box is then greyed.
        style.fill = request.hasFill ? request.fill : -1;
        if (request.levelSheet) {
            style.extensionEnabled = 1;
            style.extendLeft = request.openLeft;
            style.extendRight = request.openRight;
        }
        sheet.AddPage(&style);
    }
    // The levels page serves every line that hands over its levels; their states and colours come
    // with them when the line has them.
    CDlgSetStall levels;
    // Levels go to one of two pages and not to both: with levelSheet they are shown on the
    // statistics page below, otherwise on this one.
    const bool levelPage = request.hasLevels && !request.levelSheet;
    if (levelPage) {
        std::copy(std::begin(request.levels), std::end(request.levels), levels.values);
        if (request.hasLevelStates)
            std::copy(std::begin(request.levelStates), std::end(request.levelStates), levels.shown);
        levels.hasColours = request.hasLevelColours;
        if (request.hasLevelColours)
            std::copy(std::begin(request.levelColours), std::end(request.levelColours), levels.colours);
        levels.line = request.line;
        levels.view = request.parent;
        sheet.AddPage(&levels);
    }
    // The straight lines' level values without states and colours.
    CLineStatPage statistics;
    const bool statisticsPage = request.levelSheet && request.hasLevels && !levelPage;
    if (statisticsPage) {
        std::copy(std::begin(request.levels), std::end(request.levels), statistics.values);
        sheet.AddPage(&statistics);
    }
    CFillRangeDlg periods;
    if (request.hasPeriods) {
        std::copy(std::begin(request.periodFlags), std::end(request.periodFlags), periods.periodFlags);
        periods.line = request.line;
        // Without a line there is nothing for the page to apply to, so it gets no view either.
        periods.view = request.line != nullptr ? request.parent : nullptr;
        sheet.AddPage(&periods);
    }
    // Any other line that hands over a font shows its label in it on the font page, which writes
    // the font into the request directly.
    CTextAndFont labelFont;
    if (!textLine && request.hasFont) {
        // These are the addresses of the request's own fields, so nothing is copied back for this
        // page after the sheet closes.
        labelFont.font = {&request.fontName, &request.fontSize, &request.fontStyle};
        labelFont.text = request.text;
        labelFont.line = request.line;
        sheet.AddPage(&labelFont);
    }
    // A request whose flags call for no page ends here as if cancelled, and no empty sheet opens.
    if (sheet.GetPageCount() == 0)
        return IDCANCEL;
    const int result = static_cast<int>(sheet.DoModal());
    if (result != IDOK)
        return result;
    // Periods and levels are copied back first, because the shared settings and the text line
    // return early below and would otherwise lose these edits.
    if (request.hasPeriods)
        std::copy(std::begin(periods.periodFlags), std::end(periods.periodFlags), request.periodFlags);
    if (statisticsPage)
        std::copy(std::begin(statistics.values), std::end(statistics.values), request.levels);
    if (levelPage) {
        std::copy(std::begin(levels.values), std::end(levels.values), request.levels);
        std::copy(std::begin(levels.shown), std::end(levels.shown), request.levelStates);
        if (request.hasLevelColours)
            std::copy(std::begin(levels.colours), std::end(levels.colours), request.levelColours);
    }
    if (allLines) {
        request.pen = common.pen;
        return result;
    }
    if (textLine) {
        request.text = text.text;
        request.fontName = text.fontName;
        request.fontSize = text.fontSize;
        request.fontStyle = text.fontStyle;
        request.pen = text.pen;
        return result;
    }
    request.pen = style.pen;
    if (request.hasFill)
        request.fill = style.fill;
    // The ends were handed to the page under the same condition, so without it the request keeps
    // its own values.
    if (request.levelSheet) {
        request.openLeft = style.extendLeft;
        request.openRight = style.extendRight;
    }
    return result;
}
