// Binding a formula to the indicator object and building one output line per formula output: name,
// drawing style, colour, thickness and pen kind from the output's attributes, colours from the
// indicator-line palette where none is given, and the levels of REFLINE outputs.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/line_attribute_values.h"
#include "lmr/settings/public_data.h"

#include "common/formula/calc_param.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/base/win_time.h"
#include "platform/gdi/gdi_defs.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Put into CalcParam::index before an attribute is evaluated; if it is still there afterwards, the
// attribute left no mark and its position decides what it sets.
constexpr LONG kUnsetMark = -1;
// What the attribute's mark (or its position when it leaves no mark) sets.
enum AttributeKind : LONG {
    kDrawStyle = 0,
    kColour = 1,
    kPenKind = 2,
    kThickness = 3,
    kOutputKind = 4,
    kStyleAndColour = 5,
    kPenKindOrHidden = 0x80000,
    kIgnoredFrom = 32,
};
constexpr LONG kThickest = 5;
constexpr DWORD kOwnDisplayFormula = 0x80000000;
constexpr DWORD kOwnCalcFormula = 0x10000000;

// Accepts exactly one kind bit: 4 passes, while a combination such as 3 or an empty 0 does not.
bool IsKindOfFormula(BYTE kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8;
}

// A compile that failed, with what it depended on: the text and the shared function table.
struct FailedCompile {
    CString text;
    const CMapVariabile* functions = nullptr;
    INT_PTR functionCount = 0;

    // The table counts as unchanged while its address and its number of entries are the same; the
    // formula text is compared in full. The text test matters because the map's key is just the
    // formula's address.
    bool Matches(const CExpression& formula) const {
        const CMapVariabile* table = GetGlobalTable(kFunctionTable);
        return text == formula.sourceText && functions == table &&
               functionCount == (table != nullptr ? table->GetCount() : 0);
    }
};

std::map<const CExpression*, FailedCompile>& FailedCompiles() {
    static std::map<const CExpression*, FailedCompile> failed;
    return failed;
}

// Formulas come into the shared table from the library's files as stored definitions, without a
// compiled tree: the first indicator that binds one compiles it, as a referenced formula is. A text
// that does not compile is tried once, and again only when it or the function table changed: every
// bind would otherwise parse it anew.
void CompileOnFirstUse(CExpression* formula) {
    // A formula that already has a tree is left alone, so repeated binds cost no parsing.
    if (formula == nullptr || formula->root != nullptr || formula->cursor == -1 ||
        formula->sourceText.IsEmpty())
        return;
    auto& failed = FailedCompiles();
    if (const auto found = failed.find(formula); found != failed.end() && found->second.Matches(*formula))
        return;
    // Both conditions are needed to count as success: a zero result without a tree is remembered
    // as a failure too. Success removes any older failure entry for the formula.
    if (formula->Compile() == 0 && formula->root != nullptr) {
        failed.erase(formula);
        return;
    }
    // The table is looked at after the attempt, so entries that the compile itself may have added
    // belong to the remembered count and do not trigger another try.
    const CMapVariabile* table = GetGlobalTable(kFunctionTable);
    failed[formula] = FailedCompile{formula->sourceText, table, table != nullptr ? table->GetCount() : 0};
}

void ApplyDrawStyle(CLineProperty* line, LONG value) {
    // The drawn bit is taken out of the value as well as off the line, otherwise SetDrawFlag below
    // would put it straight back. The remaining style bits are still applied.
    if (value & indicator::kClearsDrawn) {
        value &= ~indicator::kDrawn;
        line->ClearDrawFlag(indicator::kDrawn);
    }
    line->SetDrawFlag(value);
}

// Thicknesses above the limit become 0, not the limit: 5 stays 5, 6 turns into 0.
void ApplyThickness(CLineProperty* line, LONG value) {
    line->style.width = value > kThickest ? 0 : value;
}

} // namespace

int CTechAnalysisObj::BindFormula(CExpression* formula) {
    if (formula == nullptr)
        return 0;
    // Just the name and type are handed on; BuildLines looks the formula up again in the public
    // data, so that lookup decides which expression supplies the lines.
    return BuildLines(formula->GetName(), formula->GetType());
}

// With wholeStyle the palette entry replaces the line's complete style, including a width or pen
// set by an earlier attribute; otherwise just the colour is taken. The position moves on in each
// case, also past the end, so the next line asks for the following entry.
void CTechAnalysisObj::TakePaletteColour(CLineProperty* line, int& palettePosition, bool wholeStyle) {
    const ColorProperty* entry = GetPublicData()->GetColorPropertyAt(static_cast<short>(palettePosition));
    if (entry != nullptr && wholeStyle) {
        line->style.Assign(*entry);
    } else if (entry != nullptr) {
        line->style.colour = entry->colour;
    } else {
        // Past the palette's end lines get random colours and the thinnest pen.
        line->style.width = 0;
        line->style.colour = RandomLineColour();
    }
    ++palettePosition;
}

// Evaluates the output's attributes in order and applies each to the line; later ones overwrite
// earlier ones. palettePosition is shared by all lines of one build and advances only when a
// colour is taken from the palette. A line that no attribute coloured gets its palette colour at
// the end.
void CTechAnalysisObj::ReadLineAttributes(CValue* output, CLineProperty* line, int& palettePosition) {
    bool coloured = false;
    for (INT_PTR a = 0; a < output->items.GetSize(); ++a) {
        CValue* attribute = output->items[a];
        if (attribute == nullptr)
            continue;
        CalcParam call;
        call.index = kUnsetMark;
        const double value = attribute->GetValue(&call);
        // An unmarked attribute is read by position: the second one, a = 1, is a colour, and the
        // fourth, a = 3, a thickness. A mark overrides this, so a marked attribute may stand
        // anywhere.
        const LONG kind = call.index != kUnsetMark ? call.index : static_cast<LONG>(a);
        const LONG number = static_cast<LONG>(value);
        switch (kind) {
        case kDrawStyle:
            if (!IsUnsetAttribute(value))
                ApplyDrawStyle(line, number);
            break;
        case kColour:
            coloured = true;
            // int3 holds -1 for a line whose colour came through an attribute, even if that
            // attribute was unset and the palette supplied the style.
            line->int3 = -1;
            if (!IsUnsetAttribute(value))
                line->style.colour = static_cast<COLORREF>(number);
            else
                TakePaletteColour(line, palettePosition, true);
            break;
        case kPenKind:
            if (!IsUnsetAttribute(value))
                line->style.penStyle = number;
            break;
        case kThickness:
            if (!IsUnsetAttribute(value))
                ApplyThickness(line, number);
            break;
        case kOutputKind:
            line->word1 = static_cast<WORD>(number);
            // Collects the kinds of all lines into one mask; BuildLines sets it to zero before the
            // first line.
            m_wOutKinds |= line->word1;
            break;
        case kStyleAndColour:
            // This attribute carries a colour in its single value and, in the attachment, one more
            // setting: thickness, pen kind or, for any other attachment kind, draw style. With no
            // such single value the line does not count as coloured and can still take a palette
            // colour below.
            if (call.count == 1 && call.series != nullptr) {
                const FormulaValue& item = call.series[0];
                if (item.attachment != nullptr && !IsUnsetAttribute(item.attachment->number)) {
                    const LONG sub = static_cast<LONG>(item.attachment->kind);
                    const LONG subValue = static_cast<LONG>(item.attachment->number);
                    if (sub == kThickness)
                        ApplyThickness(line, subValue);
                    else if (sub == kPenKind)
                        line->style.penStyle = subValue;
                    else
                        ApplyDrawStyle(line, subValue);
                }
                coloured = true;
                line->int3 = -1;
                if (!IsUnsetAttribute(item.value) && !IsMissing(item.value))
                    line->style.colour = static_cast<COLORREF>(item.value);
            }
            break;
        case kPenKindOrHidden:
            if (!IsUnsetAttribute(value)) {
                line->style.penStyle = number;
                if (number == 0)
                    line->SetDrawFlag(indicator::kZeroPenKind);
            }
            break;
        default:
            // A kind below 32 without a case of its own ends the reading by moving the index to
            // the end; an unmarked seventh attribute, a = 6, does this. Larger unknown marks are
            // skipped and reading goes on.
            if (kind < kIgnoredFrom)
                a = output->items.GetSize();
            break;
        }
    }
    if (!coloured) {
        // The position is stored before TakePaletteColour advances it, so int3 names the entry
        // this line used. Passing false keeps the pen and, while the palette lasts, the width read
        // from the attributes.
        line->int3 = palettePosition;
        TakePaletteColour(line, palettePosition, false);
    }
}

void CTechAnalysisObj::AddReferenceLevels(CValue* output) {
    CGraphics* graphics = m_pFigure != nullptr ? m_pFigure->GetGraphics() : nullptr;
    if (graphics == nullptr)
        return;
    CalcParam call;
    // The output's own value is the first level and each non-null attribute adds another, so an
    // output with two attributes gives three levels.
    graphics->AddLevel(output->GetValue(&call));
    for (INT_PTR a = 0; a < output->items.GetSize(); ++a) {
        CalcParam attributeCall;
        if (output->items[a] != nullptr)
            graphics->AddLevel(output->items[a]->GetValue(&attributeCall));
    }
}

// Returns 1 also when the formula is not found or has no outputs yet; kLinesPending then marks the
// lines as still to be built. It returns 0 for an empty name, an unknown kind, a name or kind that
// differs from the one already bound, or a formula with outputs of which none is drawn.
int CTechAnalysisObj::BuildLines(const char* nameText, BYTE kind) {
    m_bOwnCalc = 0;
    const CString name = nameText != nullptr ? nameText : "";
    if (name.IsEmpty() || !IsKindOfFormula(kind))
        return 0;
    // An object that already has a name may be bound again to the same formula, never to another
    // one.
    if (!m_expr.IsNameEmpty() && (m_expr.CompareName(name) != 0 || !m_expr.TestFlag(kind)))
        return 0;
    m_expr.ClearFlag(indicator::kLinesPending);
    CExpression* formula = GetPublicData()->FindFormula(name, kind);
    // Must run before varMap is read below, since a stored definition may get its outputs from
    // this compile.
    CompileOnFirstUse(formula);
    m_dwStyle = kind;
    m_expr.SetFlag(kind);
    m_wOutKinds = 0;
    // The display object is dropped on each build because the kOwnDisplay flag is decided anew
    // below; DisplayOutput makes another when it needs one.
    FreeOutDisp();
    if (formula != nullptr) {
        m_expr.text2 = formula->GetName();
        m_expr.SetFlag(indicator::kFound);
        if (formula->TestFlag(kOwnDisplayFormula))
            m_expr.SetFlag(indicator::kOwnDisplay);
        else
            m_expr.ClearFlag(indicator::kOwnDisplay);
    }
    // The levels belong to the figure's graphics, not to the lines, and would pile up with each
    // rebuild if they were not cleared before the REFLINE outputs are read.
    if (m_pFigure != nullptr && m_pFigure->GetGraphics() != nullptr)
        m_pFigure->GetGraphics()->ClearLevels();
    CMapVariabile* outputs = formula != nullptr ? formula->varMap : nullptr;
    if (outputs == nullptr || outputs->GetOrderCount() == 0) {
        m_expr.SetFlag(indicator::kLinesPending);
    } else {
        const INT_PTR n = outputs->GetOrderCount();
        bool anyDrawn = false;
        for (INT_PTR i = 0; i < n; ++i)
            anyDrawn = anyDrawn ||
                       (outputs->GetOrderAt(i) != nullptr && (outputs->GetOrderAt(i)->flags & EntryDrawn));
        // A formula with nothing to draw keeps no lines, but the expression still takes its name.
        if (!anyDrawn) {
            ClearLines();
            m_expr.name = name;
            return 0;
        }
        TrimLines(static_cast<int>(n));
        // The last of n lines may need entry n - 1. If the palette does not reach that far, random
        // colours may be drawn, so the generator is seeded once before the loop.
        if (GetPublicData()->GetColorPropertyAt(static_cast<short>(n - 1)) == nullptr)
            std::srand(static_cast<unsigned>(GetTickCount()));
        const CString paramText = FormatParamText(formula);
        m_expr.text3 = paramText.IsEmpty() ? CString() : "(" + paramText + ")";
        int palettePosition = 0;
        const bool overlay = formula->TestFlag(indicator::kOverlayFormula) != 0;
        // Line i stands for output i throughout. Undrawn outputs and REFLINE keep their place with
        // the drawn flag cleared and take no palette entry, so the colours of the other lines
        // close up.
        for (INT_PTR i = 0; i < n; ++i) {
            CValue* output = outputs->GetOrderAt(i);
            if (i >= m_lines.GetSize())
                m_lines.Add(new CLineProperty);
            CLineProperty* line = m_lines[i];
            if (output == nullptr || !(output->flags & EntryDrawn)) {
                line->ClearDrawFlag(indicator::kDrawn);
                continue;
            }
            line->SetDrawFlag(indicator::kDrawn);
            line->name = output->name;
            // Lines are reused between builds, so width and pen go back to their defaults first;
            // otherwise an attribute that has since gone would leave its setting behind.
            line->style.width = 0;
            line->style.penStyle = PS_SOLID;
            if (line->name == "REFLINE") {
                line->ClearDrawFlag(indicator::kDrawn);
                // For an overlay formula the REFLINE values are not added to the figure's
                // graphics, though its line stays hidden all the same.
                if (!overlay)
                    AddReferenceLevels(output);
                continue;
            }
            ReadLineAttributes(output, line, palettePosition);
        }
    }
    m_expr.name = name;
    if (CExpression* bound = GetExpression())
        m_bOwnCalc = bound->TestFlag(kOwnCalcFormula) != 0;
    return 1;
}
