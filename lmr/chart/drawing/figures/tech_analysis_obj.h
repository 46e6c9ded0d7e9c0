#pragma once
// The indicator object of a figure: binds one formula of the engine by name and kind, keeps one
// output line per formula output with its colour, thickness and pen, computes the outputs over a
// bar range, derives the value range of the visible bars and draws the lines through its figure.
#include "lmr/chart/drawing/figures/bar_state.h"

#include "common/formula/output_line.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"

#include <memory>
#include <vector>

class CDC;
class COutDrawDisp;
class CDrawTechKLine;
class CExpression;
class CMapVariabile;
class CValue;
struct StockDay;

// Indicator-group constants shared by the objects.
namespace indicator {
// Draw flags of a line.
constexpr LONG kDrawn = 0x200000;
constexpr LONG kOutOfRange = 0x40000000;
constexpr LONG kClearsDrawn = 0x100000;
constexpr LONG kZeroPenKind = 0x10000;
// Flag word of the bound formula.
constexpr WORD kMarked = 0x0400;
constexpr WORD kFound = 0x0800;
constexpr WORD kLinesPending = 0x1000;
constexpr WORD kOwnDisplay = 0x8000;
// Formula flag of an overlay formula, drawn on the main chart's scale.
constexpr DWORD kOverlayFormula = 8;
} // namespace indicator

class CTechAnalysisObj : public CObject {
    DECLARE_DYNCREATE(CTechAnalysisObj)

public:
    static constexpr double kNoMax = -2147483648.0;
    static constexpr double kNoMin = 2147483647.0;
    // Whether a value is one of the two no-value markers: left out of exports, copies and scales.
    static bool IsNoValue(double value);
    static constexpr int kTextSize = 16;

    CTechAnalysisObj();
    ~CTechAnalysisObj() override;
    CTechAnalysisObj(const CTechAnalysisObj&) = delete;
    CTechAnalysisObj& operator=(const CTechAnalysisObj&) = delete;

    virtual BOOL IsOwnKind() const { return TRUE; }
    // Reads "a;b;c" under the key in the settings section; the key is kept cut to 15 characters.
    virtual void LoadParams(const char* key);
    // Non-zero when the parameter dialog of the page frame changed the parameters.
    virtual int EditParams();
    virtual void CalcRange(CDrawTechKLine* figure, int first, int end, int reset);
    virtual void OnRangeDone(CDrawTechKLine* /*figure*/, int /*first*/, int /*end*/) {}
    virtual int GetMaxParam() const;
    // Recomputes the outputs over [first, end); mode, when given, receives 0 (or -1 when an output
    // asked for the figure's drawing context).
    virtual int Calculate(const StockDay* bars, int first, int end, int* mode, CDrawTechKLine* figure,
                          int option);
    virtual void DrawLines(CDC* dc, int unused, CDrawTechKLine* figure, int first, int count);
    virtual CDispMaxMinValue* GetLowBar() { return nullptr; }
    virtual CDispMaxMinValue* GetHighBar() { return nullptr; }
    virtual void SetUserValue(int /*value*/) {}
    virtual int GetUserValue() const { return 0; }
    virtual int GetChartType() const { return -1; }
    virtual void SetChartType(int /*type*/) {}
    virtual BOOL IsChartType(int /*type*/) const { return FALSE; }
    virtual BOOL IsKLine() const { return FALSE; }
    // The sample of a drawn line under (x, y) among bars first .. first + count - 1, -1 none; with
    // flags 0x4000 *hitLine receives the line.
    virtual int HitTest(CDrawTechKLine* figure, int x, int y, int first, int count, DWORD flags,
                        CLineProperty** hitLine);
    // The bar table with the lines' values on the clipboard as tab-separated text: 1 handled (also
    // when the clipboard could not be had, which is logged), 0 when it refused the text or there are
    // no bars.
    virtual int CopyAllToClipboard();
    // The same for the bars of the figure's selected interval; 0 without one.
    virtual int CopyRangeToClipboard(CDrawTechKLine* figure);
    // Command 28719 copies all bars; the page frame handles the others for the formula. Both need
    // the program's main frame.
    virtual int OnCommand(UINT command, int argument);

    // The texts the copies put on the clipboard.
    CString AllBarsText() const;
    CString RangeBarsText(const StockDay* bars, int first, int count, int unit, int decimals) const;
    CString LineValuesText(int bar) const;

    int BindFormula(CExpression* formula);
    int BuildLines(const char* name, BYTE kind);
    CExpression* GetExpression() const;
    CLineProperty* GetLineProperty(int i) const;
    int GetLinePropertyCount() const { return static_cast<int>(m_lines.GetSize()); }
    void SetBarCount(int n);
    void TrimLines(int n);
    void ClearLines();
    void SetStyle(DWORD style) { m_dwStyle = style; }
    DWORD HasStyle(DWORD mask) const { return m_dwStyle & mask; }
    void GetRange(double* outMin, double* outMax) const {
        *outMin = m_minValue;
        *outMax = m_maxValue;
    }
    void SetRangeIfValid(double min, double max);
    double GetMinValue() const { return m_minValue; }
    double GetMaxValue() const { return m_maxValue; }
    // The bounds the figure scales its axis with: a figure alone its range (0 while unset); in a group,
    // the main K-line's range in whole units with the overlay formulas that take part.
    double GetGroupMin() const;
    double GetGroupMax() const;
    // The bounds on the parent's percentage scale: the figure's base value moved by percent; the
    // plain group bounds where the figure shows no percentage view.
    double GetAxisMin(CDrawTechKLine* figure, double percent) const;
    double GetAxisMax(CDrawTechKLine* figure, double percent) const;
    // Whether the object is bound to the formula (same name, its kind among the bound kinds).
    BOOL UsesFormula(CExpression* formula) const;
    BOOL HasReferenceLine() const;
    BOOL IsLineSuppressed(int i) const;
    CString GetExportHeader(const char* separator) const;
    CString GetExportRow(int bar, const char* separator) const;
    static CString FormatParamText(CExpression* formula);

    CDrawTechKLine* GetFigure() const { return m_pFigure; }
    void SetFigure(CDrawTechKLine* figure) { m_pFigure = figure; }
    int GetBarCount() const { return m_nBars; }
    BOOL IsShowBars() const { return m_bShowBars; }
    void SetShowBars(BOOL show) { m_bShowBars = static_cast<BYTE>(show != 0); }
    void SetRelativeDraw(int value) { m_bRelativeDraw = value; }
    LONG GetDrawFlags() const { return !IsKLine() && m_bRelativeDraw ? 0x800 : 0; }
    const IndicatorLineDef& GetLineDef() const { return m_expr; }
    const char* GetParamKey() const { return m_szParamKey; }
    void SetSection(const char* section);
    // Parameter values of the object itself (MIKE's period).
    void SetParams(const std::vector<int>& values);
    // The own display object of the text and picture outputs.
    BOOL HasOwnOutDisp() const;
    void MoveOutDisp(const RECT& rect);
    void ShowOutDisp(BOOL hidden);

    DWORD m_dwStyle = 0;
    int m_nKind = 3;
    char m_szSection[kTextSize] = {};
    char m_szParamKey[kTextSize] = {};
    char m_szTitle[128] = {};
    IndicatorLineDef m_expr;
    CArray<CLineProperty*, CLineProperty*> m_lines;
    int m_nBars = 0;
    double m_maxValue = kNoMax;
    double m_minValue = kNoMin;
    std::vector<int> m_pParams;
    std::vector<std::vector<int>> m_ppBuffers;
    BYTE m_bShowBars = 1;
    int m_bRelativeDraw = 0;
    BYTE m_bOwnCalc = 0;
    CDrawTechKLine* m_pFigure = nullptr;
    std::unique_ptr<COutDrawDisp> m_pOutDisp;
    SHORT m_nRangeLines = 0;
    WORD m_wOutKinds = 0;

protected:
    void ResetRange() {
        m_maxValue = kNoMax;
        m_minValue = kNoMin;
    }
    BOOL IsValidRange(int first, int end) const { return first < end && first >= 0 && end <= m_nBars; }
    // Widens the range by a low and a high; a bound that is a no-value marker is ignored.
    void Widen(double low, double high);
    CString FormulaName() const { return m_expr.name; }
    double AxisBound(CDrawTechKLine* figure, double percent, double plain) const;
    // The bound over the figures of the owner's group that share one scale.
    double GroupBound(bool upper) const;
    bool IsOverlayFormula() const;

private:
    void ReadLineAttributes(CValue* output, CLineProperty* line, int& palettePosition);
    void AddReferenceLevels(CValue* output);
    // The palette entry at the position, the whole style or only its colour; past the palette's end a
    // random colour and the thinnest pen.
    void TakePaletteColour(CLineProperty* line, int& palettePosition, bool wholeStyle);
    // lineId is the line's place among the lines, the id a hit on it selects.
    void DrawOneLine(CDC* dc, CDrawTechKLine* figure, CLineProperty* line, int first, int count,
                     SHORT lineId);
    // A text or picture output handed to the display object or the view instead of being computed.
    void DisplayOutput(const StockDay* bars, CLineProperty* line, int position, int kind);
    void FreeOutDisp();
};

// The factory the panes and figures use: the chart-type names make a K-line object of that chart
// type; any other name a plain object, or null when strict.
CTechAnalysisObj* CreateTechAnalysisObj(const char* name, int strict);
