// The title of an indicator in the strip above its figure's plot: the formula's name, its parameter
// text and the value of every drawn output line at the cursor bar, each line in its own colour.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"

#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

namespace {

// Tested against a line's draw flags; a line carrying it is left out of the title even when it is
// drawn.
constexpr LONG kLineHidden = 0x20000;
constexpr int kTitleGap = 4;
constexpr int kLineGap = 8;
constexpr int kTitleFont = 11;
// Free pixels demanded behind the name, on top of the gap, before it is written.
constexpr int kNameReserve = 10;
constexpr int kIconRoom = 16;
// Flag word of the formula shown in a title.
constexpr WORD kNoName = 0x100;
constexpr WORD kNoDescription = 0x200;
constexpr WORD kDisplayName = 0x800;
constexpr WORD kRefusedPeriod = 0x2000;
// Figures of a group drawn over each other: they write in their indicator's colour.
constexpr DWORD kGroupMemberStyle = 0x40000;
constexpr DWORD kSecondaryMemberId = 0x20004;
constexpr DWORD kMainFigureId = 0x20000;
constexpr LONG kRelativeIcon = 0x800;
constexpr DWORD kRightAxisOption = 0x100000;
constexpr DWORD kSignalMarks = 0xE0000000;
constexpr UINT kSignalledIconStyle = 3;
constexpr int kRelativeIconImage = 25;
constexpr int kGroupIcon = 6;
constexpr int kSelectionIcon = 22;
constexpr int kTradingIcon = 24;
constexpr int kColourKLineIcon = 21;
constexpr int kPlainIcon = 12;

// The text without its last character, a double-byte one taken whole.
CString DropLastCharacter(const CString& text) {
    // Walks from the start because the second byte of a double-byte character can itself be 0x81
    // or more, so the end alone does not tell where the last character begins. Empty text stays
    // empty, and a lead byte with nothing after it counts as one character.
    int cut = 0;
    int last = 0;
    while (cut < text.GetLength()) {
        last = cut;
        cut += static_cast<unsigned char>(text[cut]) >= 0x81 && cut + 1 < text.GetLength() ? 2 : 1;
    }
    return text.Left(last);
}

// A label whose name ends in the name of a numeric parameter shows that parameter's value there.
CString LabelWithParamValue(const CString& label, CMapVariabile* params) {
    if (params == nullptr)
        return label;
    CString key;
    CValue* param = nullptr;
    for (POSITION pos = params->GetStartPosition(); pos != nullptr;) {
        params->GetNextAssoc(pos, key, param);
        // The comparison ignores case, and the first matching parameter in the map's order wins.
        // An empty key would match any label, so it is passed over.
        if (param == nullptr || !(param->flags & ValueIsNumeric) || key.IsEmpty() ||
            label.GetLength() < key.GetLength() || label.Right(key.GetLength()).CompareNoCase(key) != 0)
            continue;
        CString value;
        value.Format("%f", param->GetValue(nullptr));
        // Zeros go before the point: "12.000000" becomes "12." and then "12", while "10.000000"
        // keeps the zero of its 10 because the point stops the first trim. A label "EMAN" with N =
        // 12 thus reads "EMA12".
        value.TrimRight('0');
        value.TrimRight('.');
        return label.Left(label.GetLength() - key.GetLength()) + value;
    }
    return label;
}

// Names that begin with DEFAULTDRAWLINE are excluded; Find gives -1 for names without it, which
// passes.
bool IsTitledLine(const CLineProperty* line) {
    return line != nullptr && line->TestDrawFlag(indicator::kDrawn) && !line->TestDrawFlag(kLineHidden) &&
           line->name.Find("DEFAULTDRAWLINE") != 0;
}

} // namespace

// Title limits that were set explicitly win as long as the bottom lies below the top. Otherwise
// the strip is the top margin less one pixel at either end: an outer top of 0 and a margin of 20
// give 1 to 19.
CRect CGraphics::GetTitleRect() const {
    const int top = m_titleBottom > m_titleTop ? m_titleTop : m_outerRect.top + 1;
    const int bottom = m_titleBottom > m_titleTop ? m_titleBottom : m_outerRect.top + m_margins.top - 1;
    return CRect(m_plotLeft + 1, top, m_plotRight, bottom);
}

// Writes from left to right with x as the running pen position: name, description, line values.
// The icons come last, and the final x is returned so that a caller can continue behind this
// title. The result is 0 when there is no context, or neither lines nor a formula name.
int CGraphics::DrawIndicator(CTechAnalysisObj* indicator, const IndicatorLineDef& formula,
                             const CArray<CLineProperty*, CLineProperty*>* lines, int index, int decimals,
                             int xOffset, BOOL afterGroupMember) {
    if (m_dc == nullptr || (lines == nullptr && formula.IsNameEmpty()))
        return 0;
    ScopedFont font(*m_dc, GetFont(kTitleFont));
    CRect strip = GetTitleRect();
    const int y = (strip.top + strip.bottom) / 2;
    SetTextAlign(kAlignLeft, kAlignMiddle);
    int x = xOffset + m_plotLeft + 1;
    strip.left = x - 1;
    ++x;
    const COLORREF ink = InverseColor(ChartColor("背景"));
    const DWORD figureId = m_ownerFigure != nullptr ? m_ownerFigure->GetOwnerObjectID() : 0;
    const bool groupMember = m_ownerFigure != nullptr &&
                             (m_ownerFigure->GetOwnerObjectStyle() & kGroupMemberStyle) &&
                             figureId != kSecondaryMemberId;
    // Room for the icon before the name of a figure drawn after another of its group.
    int iconX = -1;
    // Runs before both the name and the description, but the iconX test lets it reserve room once:
    // x = 68 becomes the icon's place and text starts at 84. If the formula hides both, no room is
    // kept and the icon at the end is not drawn.
    const auto keepIconRoom = [&] {
        if (afterGroupMember && ChartIconList() != nullptr && iconX < 0) {
            iconX = x;
            x += kIconRoom;
        }
    };
    if (!formula.TestFlag(kNoName)) {
        keepIconRoom();
        const CString name =
            formula.TestFlag(kDisplayName) && !formula.text2.IsEmpty() ? formula.text2 : formula.name;
        const SIZE size = TextExtentOf(*m_dc, name);
        // A name that does not fit is left out, yet x moves past it all the same. With a right
        // edge of 216, x = 84 and a width of 120, 84 + 120 + 14 = 218 is too far, and x still goes
        // on to 208.
        if (strip.right >= x + size.cx + kTitleGap + kNameReserve) {
            ScopedTextColor colour(*m_dc, ink);
            DrawTextEx(x, y, name, kPlainText);
        }
        x += size.cx + kTitleGap;
        // A refused period ends the title here: description, values, icons and selection area are
        // all skipped, and x behind the name is returned.
        if (formula.TestFlag(kRefusedPeriod)) {
            CString refusal;
            refusal.Format("\"%s\" 指标不能用于当前周期！", static_cast<const char*>(name));
            ScopedTextColor colour(*m_dc, ink);
            SetTextAlign(kAlignCentre, kAlignTop);
            DrawTextEx((m_plotRight - m_plotLeft) / 2, (m_plotBottom - m_plotTop) / 2 + y, refusal,
                       kPlainText);
            // The centred alignment was for the message; it is put back before returning.
            SetTextAlign(kAlignLeft, kAlignMiddle);
            return x;
        }
    }
    if (!formula.TestFlag(kNoDescription)) {
        keepIconRoom();
        x = WriteDescription(formula, groupMember ? formula.style.colour : ink, groupMember, x, y,
                             strip.right);
    }
    // A negative index means there is no bar to read values from, so the title ends with the
    // description.
    if (lines != nullptr && index >= 0)
        x = WriteLineValues(indicator, formula, *lines, index, decimals, x, y, strip.right);
    if (indicator != nullptr && (indicator->GetDrawFlags() & kRelativeIcon) && ChartIconList() != nullptr) {
        const int iconLeft = IsChartOption(kRightAxisOption) ? m_plotRight + 1 : m_outerRect.left + 1;
        DrawChartIcon(m_dc, kRelativeIconImage, iconLeft, m_outerRect.top - 1);
    }
    // The area runs from the strip's left end to the last x, so it has to follow all the text
    // output.
    if (lines != nullptr && figureId != kMainFigureId)
        SetSelectRect(strip.left, strip.top, x, strip.bottom, nullptr, 1);
    if (iconX >= 0) {
        const DWORD kind = indicator != nullptr ? indicator->m_dwStyle : 0;
        // The first match decides: membership of a group comes before the style bits, and 0x2
        // before 0x4 before 0x8. A style of 0x6 gives kSelectionIcon.
        int image = kPlainIcon;
        if (groupMember)
            image = kGroupIcon;
        else if (kind & 0x2)
            image = kSelectionIcon;
        else if (kind & 0x4)
            image = kTradingIcon;
        else if (kind & 0x8)
            image = kColourKLineIcon;
        const bool signalled = indicator != nullptr && indicator->HasStyle(kSignalMarks);
        DrawChartIcon(m_dc, image, iconX, strip.top, signalled ? kSignalledIconStyle : ILD_TRANSPARENT);
    }
    return x;
}

// Writes the whole description or none of it. If it does not fit before right, x comes back
// unchanged; otherwise the result lies kTitleGap behind the text.
int CGraphics::WriteDescription(const IndicatorLineDef& formula, COLORREF colour, bool groupMember, int x,
                                int y, int right) {
    CString text = formula.text3;
    if (groupMember)
        text.Replace("⊕", "");
    CString highlighted;
    // For KLINE the text from the bracket on is written separately in the highlight colour, and
    // the character just before the bracket is dropped: "AB 【C】" becomes "AB" and "【C】".
    const int bracket = formula.CompareName("KLINE") == 0 ? text.Find("【") : -1;
    if (bracket >= 0) {
        highlighted = text.Mid(bracket);
        text = DropLastCharacter(text.Left(bracket));
    }
    const SIZE plain = TextExtentOf(*m_dc, text);
    const SIZE marked = TextExtentOf(*m_dc, highlighted);
    // Both parts are measured together before anything is drawn, so a highlighted part never
    // appears without the text before it.
    if (right < x + plain.cx + marked.cx)
        return x;
    {
        ScopedTextColor ink(*m_dc, colour);
        DrawTextEx(x, y, text, kPlainText);
    }
    if (!highlighted.IsEmpty()) {
        ScopedTextColor ink(*m_dc, groupMember ? colour : ChartColor("日线周期高亮"));
        DrawTextEx(x + plain.cx, y, highlighted, kPlainText);
    }
    return x + plain.cx + marked.cx + kTitleGap;
}

// Writes a label and a value for each titled line until the strip is full, and returns the
// position behind the last text. The index must not be negative; the caller checks that.
int CGraphics::WriteLineValues(CTechAnalysisObj* indicator, const IndicatorLineDef& formula,
                               const CArray<CLineProperty*, CLineProperty*>& lines, int index, int decimals,
                               int x, int y, int right) {
    CExpression* definition =
        GetPublicData()->FindFormula(formula.name, static_cast<BYTE>(formula.flags & 0xFF));
    // Without a definition there are no parameters, and LabelWithParamValue returns the labels as
    // they are.
    CMapVariabile* params = definition != nullptr ? definition->GetParamMap() : nullptr;
    const bool movingAverage = formula.CompareName("MA") == 0;
    // Writes text shortened from its end until it fits; false when it had to be shortened.
    const auto write = [&](CString text) {
        // Each pass removes one whole character, so the loop ends at the latest with empty text.
        // The shortened text is still drawn and x, captured by reference, still advances; a false
        // result makes the callers below stop the row.
        bool whole = true;
        SIZE size = TextExtentOf(*m_dc, text);
        while (!text.IsEmpty() && right < x + size.cx) {
            text = DropLastCharacter(text);
            size = TextExtentOf(*m_dc, text);
            whole = false;
        }
        DrawTextEx(x, y, text, kPlainText);
        x += size.cx;
        return whole;
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CLineProperty* line = lines.GetAt(i);
        if (!IsTitledLine(line) || (indicator != nullptr && indicator->IsLineSuppressed(static_cast<int>(i))))
            continue;
        // A line without data, or with no entry at index, ends the whole row instead of being
        // skipped; this also keeps the read of series[index] below its count.
        if (line->series == nullptr || index >= line->count)
            break;
        // A negative palette index, or one the palette has no entry for, falls back to the line's
        // own colour.
        const ColorProperty* paletteEntry =
            line->int3 >= 0 ? GetPublicData()->GetColorPropertyAt(static_cast<short>(line->int3)) : nullptr;
        ScopedTextColor colour(*m_dc, paletteEntry != nullptr ? paletteEntry->colour : line->style.colour);
        if (!line->name.IsEmpty() && !(movingAverage && line->name == "MA") &&
            !write(LabelWithParamValue(line->name, params) + ":"))
            break;
        const double value = line->series[index].value;
        // A missing value leaves the label standing alone, and the gap to the next line is still
        // added.
        if (value != static_cast<double>(MissingValue)) {
            CString number;
            FormatValue(decimals, number, value);
            if (!write(number))
                break;
        }
        x += kLineGap;
    }
    return x;
}
