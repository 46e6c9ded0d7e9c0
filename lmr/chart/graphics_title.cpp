// The title of an indicator in the strip above its figure's plot: the formula's name, its parameter
// text and the value of every drawn output line at the cursor bar, each line in its own colour.
#include "lmr/chart/graphics.h"

#include "lmr/chart/scoped_drawing.h"
#include "lmr/chart/tech_analysis_obj.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr LONG kLineHidden = 0x20000;
constexpr int kTitleGap = 4;
constexpr int kLineGap = 8;
constexpr int kTitleFont = 11;

// A line gets a title entry when it is drawn, not hidden and its name does not start with the
// default drawing prefix; the prefix further inside a name does not count.
bool IsTitledLine(const CLineProperty* line) {
    return line != nullptr && line->TestDrawFlag(indicator::kDrawn) && !line->TestDrawFlag(kLineHidden) &&
           line->name.Find("DEFAULTDRAWLINE") != 0;
}

} // namespace

// Takes the strip between m_titleTop and m_titleBottom when it has height, otherwise the top
// margin of the outer rectangle less a pixel at each end.
CRect CGraphics::GetTitleRect() const {
    const int top = m_titleBottom > m_titleTop ? m_titleTop : m_outerRect.top + 1;
    const int bottom = m_titleBottom > m_titleTop ? m_titleBottom : m_outerRect.top + m_margins.top - 1;
    return CRect(m_plotLeft + 1, top, m_plotRight, bottom);
}

// Returns the x where the next text may start, or 0 when there is no device context or neither
// lines nor a name. Without lines, or with a negative index, the name stands alone.
int CGraphics::DrawIndicator(CTechAnalysisObj* indicator, const IndicatorLineDef& formula,
                             const CArray<CLineProperty*, CLineProperty*>* lines, int index, int decimals,
                             int xOffset) {
    if (m_dc == nullptr || (lines == nullptr && formula.IsNameEmpty()))
        return 0;
    ScopedFont font(*m_dc, GetFont(kTitleFont));
    const CRect strip = GetTitleRect();
    const int y = (strip.top + strip.bottom) / 2;
    SetTextAlign(kAlignLeft, kAlignMiddle);
    int x = xOffset + m_plotLeft + 1;
    const COLORREF paper = ChartColor("背景");
    const auto write = [&](const CString& text, COLORREF colour) {
        SIZE size{};
        GetTextExtentPoint32(*m_dc, text, text.GetLength(), &size);
        // Text that does not fit is left out whole and x stays: from x 21 to a right edge of 300,
        // a width of 275 fits and 276 does not.
        if (strip.right < x + size.cx + kTitleGap)
            return false;
        ScopedTextColor textColour(*m_dc, colour);
        DrawTextEx(x, y, text, kPlainText);
        x += size.cx + kTitleGap;
        return true;
    };
    CString title = formula.name;
    if (!formula.text3.IsEmpty())
        title += formula.text3;
    write(title, InverseColor(paper));
    if (lines == nullptr || index < 0)
        return x;
    const bool movingAverage = formula.CompareName("MA") == 0;
    for (INT_PTR i = 0; i < lines->GetSize(); ++i) {
        const CLineProperty* line = lines->GetAt(i);
        if (!IsTitledLine(line) || (indicator != nullptr && indicator->IsLineSuppressed(static_cast<int>(i))))
            continue;
        // Ends the loop, so lines after one without a value at this index are not written either.
        if (line->series == nullptr || index >= line->count)
            break;
        const double value = line->series[index].value;
        CString text;
        if (!line->name.IsEmpty() && !(movingAverage && line->name == "MA"))
            text = line->name + ":";
        // A missing value leaves the caption without a number.
        if (value != static_cast<double>(MissingValue)) {
            CString number;
            FormatValue(decimals, number, value);
            text += number;
        }
        if (!write(text, line->style.colour))
            break;
        // write has already added the gap of 4, so another 4 makes the 8 between lines.
        x += kLineGap - kTitleGap;
    }
    return x;
}
