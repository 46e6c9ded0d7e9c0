// The indicator object: its factory, its lines' sizes, the computation of the formula's outputs
// over a bar range, the value range of the visible bars, the drawing of the lines and the texts of
// the data export.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_kline.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/out_draw_disp.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CTechAnalysisObj, CObject)

namespace {

// Tested together as style bits: with them DrawLines draws nothing, and HitTest passes the figure
// an extra flag.
constexpr DWORD kUndrawnKinds = 2 | 4 | 8;
// A figure drawn over another of its group on the scale of its own indicator.
constexpr DWORD kSharedScaleStyle = 0x40000;
// The main chart's scale: "指标为基准显示主图" lets overlay formulas take part in it.
constexpr int kMainChartScaleOption = 26195;
// A line of exactly this kind has its context handed out by Calculate, while the display kinds are
// bits tested in the line's kind.
constexpr WORD kDrawContextKind = 1;
constexpr WORD kDisplayKinds = 8 | 16;

struct ChartTypeName {
    const char* name;
    int type;
};
constexpr ChartTypeName kChartTypeNames[] = {
    {"KLINE", kCandleChartCommand},      {"CLOSE", kCloseLineChartCommand},       {"BAR", kBarChartCommand},
    {"TWR", kTowerChartCommand},         {"CNDEQV", kEquivolumeChartCommand},     {"NEWPRICE", kLastPriceMarkCommand},
    {"XO", kPointAndFigureChartCommand},
};

// A null name matches nothing, not even another null.
bool SameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && CString(a).CompareNoCase(b) == 0;
}

} // namespace

// The caller owns the object. A chart type name also switches the type shared by all K-line
// objects, so creating "BAR" turns the existing ones into bar charts too. An unknown name gives
// null when strict, else a plain object that does not carry the name; a null name gives a plain
// object in both cases.
CTechAnalysisObj* CreateTechAnalysisObj(const char* name, int strict) {
    if (name == nullptr)
        return new CTechAnalysisObj;
    for (const ChartTypeName& entry : kChartTypeNames) {
        if (SameName(name, entry.name)) {
            auto* kLine = new CTechAnalysisKLine;
            kLine->SetChartType(entry.type);
            return kLine;
        }
    }
    return strict ? nullptr : new CTechAnalysisObj;
}

CTechAnalysisObj::CTechAnalysisObj() {
    m_expr.style.CopyFrom(nullptr);
    m_expr.style.colour = m_expr.style.InvertColor();
}

// The line array holds plain pointers that this object owns, so they must be deleted here.
CTechAnalysisObj::~CTechAnalysisObj() {
    ClearLines();
    FreeOutDisp();
}

// The markers are compared exactly, so they must be stored and copied unchanged, never calculated
// with.
bool CTechAnalysisObj::IsNoValue(double value) {
    return value == kNoMin || value == kNoMax;
}

void CTechAnalysisObj::SetSection(const char* section) {
    // strncpy writes no terminator when the text fills the space, hence the explicit one after it.
    std::strncpy(m_szSection, section != nullptr ? section : "", kTextSize - 1);
    m_szSection[kTextSize - 1] = '\0';
}

void CTechAnalysisObj::SetParams(const std::vector<int>& values) {
    m_pParams = values;
}

// Overwrites just the parameters that already exist: with {5, 10, 20} the text "7;12" gives {7,
// 12, 20}, and surplus fields are ignored. An empty field counts as 0. The key is remembered only
// after the setting was read.
void CTechAnalysisObj::LoadParams(const char* key) {
    if (key == nullptr)
        return;
    CString text;
    if (!GetPublicData()->ReadSetting(m_szSection, key, &text, CString(), CString()))
        return;
    size_t at = 0;
    int start = 0;
    // Start may equal the text's length, so an empty field after a closing semicolon is still
    // read.
    while (at < m_pParams.size() && start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        m_pParams[at++] = std::atoi(text.Mid(start, end - start));
        start = end + 1;
    }
    // The key field holds 15 characters and its terminator; a longer key is cut, never overrun.
    std::strncpy(m_szParamKey, key, kTextSize - 1);
    m_szParamKey[kTextSize - 1] = '\0';
}

int CTechAnalysisObj::GetMaxParam() const {
    return m_pParams.empty() ? 0 : *std::max_element(m_pParams.begin(), m_pParams.end());
}

// The formula is looked up by name and type on each call and not kept here, so callers must expect
// null whenever the tables have no such formula.
CExpression* CTechAnalysisObj::GetExpression() const {
    if (m_expr.IsNameEmpty())
        return nullptr;
    return GetPublicData()->FindFormula(m_expr.name, static_cast<BYTE>(m_expr.flags & 0xFF));
}

CLineProperty* CTechAnalysisObj::GetLineProperty(int i) const {
    return i >= 0 && i < m_lines.GetSize() ? m_lines[i] : nullptr;
}

// Removes from the end, so the lines that stay keep their index and their settings. A negative
// count clears them all.
void CTechAnalysisObj::TrimLines(int n) {
    while (m_lines.GetSize() > std::max(n, 0)) {
        delete m_lines[m_lines.GetSize() - 1];
        m_lines.RemoveAt(m_lines.GetSize() - 1);
    }
}

void CTechAnalysisObj::ClearLines() {
    TrimLines(0);
}

// Replaces a range that is already known. While either end is still a no-value marker the call
// changes nothing.
void CTechAnalysisObj::SetRangeIfValid(double min, double max) {
    if (m_maxValue == kNoMax || m_minValue == kNoMin)
        return;
    m_minValue = min;
    m_maxValue = max;
}

bool CTechAnalysisObj::IsOverlayFormula() const {
    CExpression* formula = GetExpression();
    return formula != nullptr && formula->TestFlag(indicator::kOverlayFormula);
}

// Answers one end of the scale shared by the figure's group. A formula that is no overlay keeps
// its own bound; otherwise the bars of the first member count, joined by overlay formulas when the
// setting allows it. Values are compared in whole units and a K-line object gets the result back
// in price units: a high of 12340 with unit 1000 enters as 12.34, an overlay maximum of 12.5 wins,
// and the bars get 12500 while a formula gets 12.5.
double CTechAnalysisObj::GroupBound(bool upper) const {
    const double own = upper ? m_maxValue : m_minValue;
    const double none = upper ? kNoMax : kNoMin;
    const CDragObjManager* group = m_pFigure != nullptr ? m_pFigure->group : nullptr;
    // Group objects that are no K-line figure give two nulls, which the loops below pass over.
    const auto memberIndicator = [group](int i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
        return std::pair<CDrawTechKLine*, CTechAnalysisObj*>(
            member, member != nullptr ? member->GetIndicator() : nullptr);
    };
    // Without other figures to share with, the own bound counts, and an unknown one is given as 0
    // so that no marker reaches the scale.
    if (group == nullptr || group->GetCount() <= 1)
        return own == none ? 0 : own;
    // With this style an object that belongs to a group member keeps its own bound whatever the
    // others show.
    if (m_pFigure->HasStyle(kSharedScaleStyle)) {
        for (int i = 0; i < group->GetCount(); ++i)
            if (memberIndicator(i).second == this)
                return own;
    }
    const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kMainChartScaleOption);
    const bool overlaysTakePart = option != nullptr && option->m_value == "指标为基准显示主图";
    double bound = none;
    int unit = 1;
    // The first real value replaces the marker; later ones can only widen the bound.
    const auto takePart = [&](double value) {
        if (value != none)
            bound = bound == none ? value : (upper ? std::max(bound, value) : std::min(bound, value));
    };
    for (int i = 0; i < group->GetCount(); ++i) {
        const auto [member, memberObject] = memberIndicator(i);
        if (memberObject == nullptr)
            continue;
        if (!memberObject->IsKLine()) {
            if (memberObject == this && GetExpression() != nullptr && !IsOverlayFormula())
                return own;
            if (overlaysTakePart && memberObject->IsOverlayFormula() && !memberObject->HasReferenceLine())
                takePart(upper ? memberObject->m_maxValue : memberObject->m_minValue);
        } else if (i == 0) {
            unit = member->priceUnit != 0 ? member->priceUnit : 1;
            const double value = upper ? memberObject->m_maxValue : memberObject->m_minValue;
            if (value != none)
                takePart(value / unit);
        }
    }
    if (static_cast<LONG>(bound * unit) == static_cast<LONG>(none) || bound == none)
        return 0;
    return IsKLine() ? bound * unit : bound;
}

double CTechAnalysisObj::GetGroupMin() const {
    return GroupBound(false);
}

double CTechAnalysisObj::GetGroupMax() const {
    return GroupBound(true);
}

// Turns a percentage into a value around the figure's base: 5 percent of a base of 10000 is 10500.
// The plain value is used without graphics, on a plain scale or while the base is unknown.
double CTechAnalysisObj::AxisBound(CDrawTechKLine* figure, double percent, double plain) const {
    constexpr DWORD kPlainScale = 0x2000000;
    const CGraphics* graphics = figure != nullptr ? figure->GetGraphics() : nullptr;
    if (graphics == nullptr || graphics->HasStyle(kPlainScale))
        return plain;
    double base = figure->GetBaseValue();
    if (IsNoValue(base))
        return plain;
    if (!IsKLine()) {
        // Formula values are in whole units, the bars in the instrument's price unit.
        const StockUserInfo* stock = figure->GetView() != nullptr ? figure->GetView()->GetStock() : nullptr;
        const int unit = stock != nullptr ? GetCodePriceUnit(&stock->code) : 0;
        // A formula's base is brought to whole units, so 10000 with unit 1000 becomes 10. An
        // unknown unit counts as 1000, which also prevents a division by 0.
        base /= unit != 0 ? unit : 1000;
    }
    return base + base * percent / 100;
}

double CTechAnalysisObj::GetAxisMin(CDrawTechKLine* figure, double percent) const {
    return AxisBound(figure, percent, GetGroupMin());
}

// Outside the first group the percentage is ignored and the group's maximum is used.
double CTechAnalysisObj::GetAxisMax(CDrawTechKLine* figure, double percent) const {
    const CGraphics* graphics = figure != nullptr ? figure->GetGraphics() : nullptr;
    if (graphics != nullptr && !graphics->IsInFirstGroup())
        return GetGroupMax();
    return AxisBound(figure, percent, GetGroupMax());
}

// Formulas of different types may share a name, so name and type must both agree.
BOOL CTechAnalysisObj::UsesFormula(CExpression* formula) const {
    return formula != nullptr && m_expr.CompareName(formula->GetName()) == 0 &&
           m_expr.TestFlag(formula->GetType()) != 0;
}

// GroupBound leaves overlay formulas with such a line out of the main chart's scale.
BOOL CTechAnalysisObj::HasReferenceLine() const {
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        if (IsKLineMark(m_lines[i]->int1))
            return TRUE;
    return FALSE;
}

// Applies to the listed moving averages alone, where line i belongs to parameter i: a period of 0
// hides that line, and DrawLines skips it.
BOOL CTechAnalysisObj::IsLineSuppressed(int i) const {
    static const char* const kMovingAverages[] = {"MA", "MA1", "MA2", "MA3", "MA4"};
    if (std::none_of(std::begin(kMovingAverages), std::end(kMovingAverages),
                     [&](const char* n) { return m_expr.CompareName(n) == 0; }))
        return FALSE;
    CExpression* formula = GetExpression();
    CMapVariabile* params = formula != nullptr ? formula->GetParamMap() : nullptr;
    if (params == nullptr || i < 0 || i >= params->GetOrderCount())
        return FALSE;
    CValue* param = params->GetOrderAt(i);
    return param != nullptr && param->GetValue(nullptr) == 0;
}

// Fits the lines to the formula's outputs, one line for each, and sizes their series. Without a
// formula or outputs just the count is stored. If no output is to be drawn, the lines go and the
// count becomes 0, which makes CalcRange reset the range.
void CTechAnalysisObj::SetBarCount(int n) {
    CExpression* formula = GetExpression();
    CMapVariabile* outputs = formula != nullptr ? formula->varMap : nullptr;
    if (outputs == nullptr || outputs->GetOrderCount() == 0) {
        m_nBars = n;
        return;
    }
    bool anyDrawn = false;
    for (INT_PTR i = 0; i < outputs->GetOrderCount(); ++i) {
        CValue* output = outputs->GetOrderAt(i);
        anyDrawn = anyDrawn || (output != nullptr && (output->flags & EntryDrawn));
    }
    if (!anyDrawn) {
        ClearLines();
        m_nBars = 0;
        return;
    }
    // Surplus lines are cut and absent ones added, so lines that stay keep the style they were
    // given.
    TrimLines(static_cast<int>(outputs->GetOrderCount()));
    while (m_lines.GetSize() < outputs->GetOrderCount())
        m_lines.Add(new CLineProperty);
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        m_lines[i]->SetSeriesSize(n, m_lines[i]->count);
    m_nBars = std::max(n, 0);
}

// Computes the formula's outputs into this object's lines. Mode 1 on entry is a cursor pass, which
// refreshes just display outputs and drawing contexts. On a completed run mode is set to -1 if a
// drawing context was handed out, else to 0; the early returns leave it as it was. The result is
// the number of lines gone through, or the start index for a bad range.
int CTechAnalysisObj::Calculate(const StockDay* bars, int first, int end, int* mode, CDrawTechKLine* figure,
                                int /*option*/) {
    if (mode != nullptr && *mode == 1 && !(m_wOutKinds & (kDrawContextKind | kDisplayKinds)))
        return 0;
    // An object that calculates on its own may be run with the empty range 0 to 0, which would
    // otherwise be refused as invalid.
    if (m_bOwnCalc && first == 0 && end == 0)
        m_nRangeLines = 0;
    else if (!IsValidRange(first, end))
        return first;
    int rebuilt = 0;
    // Pending lines are built before the outputs are matched with them, since the loop below stops
    // at the shorter of the two lists.
    if (m_expr.TestFlag(indicator::kLinesPending))
        rebuilt = BuildLines(m_expr.name, static_cast<BYTE>(m_expr.flags & 0xFF));
    CExpression* formula = GetExpression();
    if (formula == nullptr)
        return rebuilt;
    CMapVariabile* outputs = formula->varMap;
    if (outputs == nullptr || outputs->GetOrderCount() == 0)
        return 0;
    if (figure == nullptr)
        figure = m_pFigure;
    CUODataSource* source = m_pFigure != nullptr ? m_pFigure->GetDataSource() : nullptr;
    bool askedContext = false;
    // The formula comes from the shared tables, so its line pointer is lent to this object for the
    // loop and put back afterwards. A return between the two would leave the formula pointing at
    // these lines.
    CArray<CLineProperty*, CLineProperty*>* previous = formula->outputLines;
    formula->outputLines = &m_lines;
    const INT_PTR count = std::min<INT_PTR>(outputs->GetOrderCount(), m_lines.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        CValue* output = outputs->GetOrderAt(i);
        CLineProperty* line = m_lines[i];
        if (output == nullptr || line == nullptr)
            continue;
        outputs->calcBegin = static_cast<DWORD>(first);
        outputs->calcEnd = static_cast<DWORD>(end);
        // After handing out its context such a line goes on to the calculation below, in a cursor
        // pass as well.
        if (line->word1 == kDrawContextKind && m_pFigure != nullptr && figure != nullptr && source != nullptr) {
            const CRect plot = m_pFigure->GetGraphics()->GetChartRect();
            HandDrawContext(source, plot, figure->GetFirstVisible(), figure->GetVisibleEnd(), figure->cursorIndex);
            askedContext = true;
        } else if (mode != nullptr && *mode == 1) {
            if (line->word1 & kDisplayKinds)
                DisplayOutput(bars, line, static_cast<int>(i), line->word1);
            continue;
        }
        line->dataSource = source;
        // A line without series storage is calculated only for an object that does its own
        // calculation.
        if (m_bOwnCalc || line->series != nullptr)
            output->CalcSeries(line, first, end, nullptr, nullptr);
    }
    formula->outputLines = previous;
    if (mode != nullptr)
        *mode = askedContext ? -1 : 0;
    return static_cast<int>(count);
}

// Takes the lowest and highest value of the drawn lines between first and end. Lines marked as out
// of range do not count, and m_nRangeLines tells how many did. With reset 0 the earlier range is
// kept and can only grow, unless the graphics have levels.
void CTechAnalysisObj::CalcRange(CDrawTechKLine* figure, int first, int end, int reset) {
    m_nRangeLines = 0;
    if (m_nBars == 0) {
        ResetRange();
        return;
    }
    if (!IsValidRange(first, end))
        return;
    if (reset)
        ResetRange();
    const CGraphics* graphics = m_pFigure != nullptr ? m_pFigure->GetGraphics() : nullptr;
    // Fixed levels start the range anew even without reset, and the lines may still widen it.
    if (graphics != nullptr && !graphics->GetLevels().empty()) {
        ResetRange();
        for (double level : graphics->GetLevels())
            Widen(level, level);
    }
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CLineProperty* line = m_lines[i];
        if (line->series == nullptr || !line->TestDrawFlag(indicator::kDrawn) ||
            line->TestDrawFlag(indicator::kOutOfRange))
            continue;
        ++m_nRangeLines;
        // The markers serve as starting values, so this relies on kNoMax lying below every real
        // value and kNoMin above.
        double high = kNoMax;
        double low = kNoMin;
        // A series may be shorter than the range asked for, so the line's own count is a second
        // limit.
        for (int k = first; k < end && k < line->count; ++k) {
            const double v = line->series[k].value;
            if (IsNoValue(v))
                continue;
            high = std::max(high, v);
            low = std::min(low, v);
        }
        // A lone zero bar gets a range around it, so it can be drawn at all.
        if (high == low && low != kNoMin && end == 1 && high == 0) {
            low = -1.0;
            high = 1.0;
        }
        // Each line keeps its own range as well, which DrawOneLine uses for a line with a scale of
        // its own. A line without values stores the markers, and Widen ignores those.
        line->value1 = low;
        line->value2 = high;
        Widen(low, high);
    }
    OnRangeDone(figure, figure != nullptr ? figure->GetFirstVisible() : first,
                figure != nullptr ? figure->GetVisibleEnd() : end);
}

// A marker passed in changes nothing, and a marker still in the range is replaced by the first
// real value.
void CTechAnalysisObj::Widen(double low, double high) {
    if (high != kNoMax)
        m_maxValue = m_maxValue == kNoMax ? high : std::max(m_maxValue, high);
    if (low != kNoMin)
        m_minValue = m_minValue == kNoMin ? low : std::min(m_minValue, low);
}

void CTechAnalysisObj::DrawLines(CDC* dc, int, CDrawTechKLine* figure, int first, int count) {
    if (HasStyle(kUndrawnKinds))
        return;
    // An object with its own display draws no lines: the display is shown or hidden by whether the
    // range is valid. This comes before the figure test, so it works without a figure too.
    if (m_expr.TestFlag(indicator::kOwnDisplay)) {
        if (m_pOutDisp)
            m_pOutDisp->Show(IsValidRange(first, first + count));
        return;
    }
    if (figure == nullptr || !IsValidRange(first, first + count))
        return;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CLineProperty* line = m_lines[i];
        if (IsKLineMark(line->int1) || IsLineSuppressed(static_cast<int>(i)) || line->series == nullptr ||
            !line->TestDrawFlag(indicator::kDrawn))
            continue;
        DrawOneLine(dc, figure, line, first, count, static_cast<SHORT>(i));
    }
}

void CTechAnalysisObj::DrawOneLine(CDC* dc, CDrawTechKLine* figure, CLineProperty* line, int first, int count,
                                   SHORT lineId) {
    // A negative palette index leaves the line's style alone.
    if (line->int3 >= 0) {
        // A line in a palette colour follows the palette as it is now.
        if (const ColorProperty* entry = GetPublicData()->GetColorPropertyAt(static_cast<short>(line->int3))) {
            // Assign replaces the whole style, so the line's width and pen are saved first and put
            // back. A width of 0 or a pen style of 0 counts as not set and takes the palette
            // entry's.
            const LONG width = line->style.width;
            const LONG pen = line->style.penStyle;
            line->style.Assign(*entry);
            if (width != 0)
                line->style.width = width;
            if (pen > 0)
                line->style.penStyle = pen;
        }
    }
    // Lines follow the scale the figure settled for this paint (a fixed range included); OPID has its own.
    const bool ownScale = line->name.CompareNoCase("OPID") == 0;
    const double min = ownScale ? line->value1.value : figure->valueMin;
    const double max = ownScale ? line->value2.value : figure->valueMax;
    figure->DrawSeries(line->drawFlags, dc, min, max, line->series, first, count, line->style, lineId);
}

// A separator follows each name, the last one too. Lines X and Y of a formula F with a comma give
// "F.X,F.Y,"; a line without a name gives just "F".
CString CTechAnalysisObj::GetExportHeader(const char* separator) const {
    CString out;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        out += m_expr.name;
        if (!m_lines[i]->name.IsEmpty())
            out += "." + m_lines[i]->name;
        out += separator;
    }
    return out;
}

// Fields follow the header's order, and a line without a value still adds its separator, so the
// columns stay aligned. A value of 1.5 is written as "1.500". A bar outside the count gives an
// empty text without separators.
CString CTechAnalysisObj::GetExportRow(int bar, const char* separator) const {
    CString out;
    if (bar < 0 || bar >= m_nBars)
        return out;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const CLineProperty* line = m_lines[i];
        // Only the two no-value markers stay empty; every real value is exported.
        if (line->series != nullptr && bar < line->count && !IsNoValue(line->series[bar].value)) {
            CString field;
            field.Format("%-.3f", line->series[bar].value);
            out += field;
        }
        out += separator;
    }
    return out;
}

// Joins the parameters with commas in their shortest form, so 12 and 2.5 give "12,2.5".
CString CTechAnalysisObj::FormatParamText(CExpression* formula) {
    CMapVariabile* params = formula != nullptr ? formula->GetParamMap() : nullptr;
    CString out;
    if (params == nullptr)
        return out;
    for (INT_PTR i = 0; i < params->GetOrderCount(); ++i) {
        CValue* param = params->GetOrderAt(i);
        if (param == nullptr)
            continue;
        CString text;
        text.Format("%.3f", param->GetValue(nullptr));
        // Zeros go before the point: "100.000" is cut to "100." and then to "100". In the other
        // order the point would stay, and removing both at once would eat the zeros of 100.
        text.TrimRight('0');
        text.TrimRight('.');
        if (text.IsEmpty())
            continue;
        if (!out.IsEmpty())
            out += ",";
        out += text;
    }
    return out;
}

int CTechAnalysisObj::HitTest(CDrawTechKLine* figure, int x, int y, int first, int count, DWORD flags,
                              CLineProperty** hitLine) {
    constexpr DWORD kReportLine = 0x4000;
    constexpr DWORD kOnOtherScale = 0x40000;
    // A range without height has no scale to place the lines on, so nothing can be hit. This
    // includes a formula whose values are all equal.
    if (figure == nullptr || !IsValidRange(first, first + count) || m_maxValue == m_minValue)
        return -1;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CLineProperty* line = m_lines[i];
        if (line->series == nullptr || !line->TestDrawFlag(indicator::kDrawn))
            continue;
        // The caller's flags, the line's drawing flags and the mark for undrawn styles are joined,
        // since the figure tests all three as one value.
        const DWORD lineFlags =
            flags | static_cast<DWORD>(line->drawFlags) | (HasStyle(kUndrawnKinds) ? kOnOtherScale : 0);
        const int hit = figure->HitTestSeries(x, y, lineFlags, line->series, first, count, static_cast<SHORT>(i));
        // The first line hit in index order wins. Its pointer is reported only when the caller's
        // flags ask for it; otherwise hitLine stays unwritten, so callers must set it beforehand.
        if (hit != -1) {
            if ((flags & kReportLine) && hitLine != nullptr)
                *hitLine = line;
            return hit;
        }
    }
    return -1;
}
