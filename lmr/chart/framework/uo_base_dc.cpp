/*
 * Overrides the colour, pen, brush and fill calls and swaps their arguments before passing them to
 * CDC. Black and white mode replaces whatever the colour, while colour printing looks for exact
 * white ink and solid black fills. Pens and brushes are replaced by one shared pair, so
 * CreatePrintObjects has to run before printing; until then they pass unchanged, though plain
 * colour values are still swapped. Off the printer the arguments go through as given.
 */
#include "lmr/chart/framework/uo_base_dc.h"

#include <memory>

namespace {

// Shared by all contexts and null outside the span from CreatePrintObjects to DestroyPrintObjects,
// which is why callers test the getters.
std::unique_ptr<CPen> g_printPen;
std::unique_ptr<CBrush> g_printBrush;

constexpr COLORREF kWhiteInk = RGB(255, 255, 255);
constexpr COLORREF kBlackFill = RGB(0, 0, 0);

COLORREF PenColour(const CPen* pen) {
    LOGPEN log{};
    // No pen, or one that cannot be read, counts as black and so is not taken for white ink.
    return pen != nullptr && pen->GetLogPen(&log) ? log.lopnColor : kBlackFill;
}

COLORREF BrushColour(const CBrush* brush, bool* solid) {
    // The colour alone is not enough: a missing brush also yields 0, the value of black. The solid
    // flag keeps missing, hollow and hatched brushes from being taken for black fills.
    LOGBRUSH log{};
    *solid = brush != nullptr && brush->GetLogBrush(&log) && log.lbStyle == BS_SOLID;
    return log.lbColor;
}

} // namespace

void CreatePrintObjects() {
    g_printBrush = std::make_unique<CBrush>(kPrintBackColor);
    g_printPen = std::make_unique<CPen>(PS_SOLID, 1, kPrintInkColor);
}

void DestroyPrintObjects() {
    // GDI does not delete an object that is still selected into a context, so contexts should have
    // let go of both by now.
    g_printBrush.reset();
    g_printPen.reset();
}

CPen* GetPrintPen() {
    return g_printPen.get();
}

CBrush* GetPrintBrush() {
    return g_printBrush.get();
}

CUOBaseDC::CUOBaseDC() = default;

CUOBaseDC::CUOBaseDC(CDC* other) : m_ownsHandles(0) {
    if (other == nullptr)
        return;
    m_hDC = other->m_hDC;
    m_hAttribDC = other->m_hAttribDC;
    // A chart context carries its own printing flag, which SetPrinting may have changed, so it is
    // preferred to asking the device.
    const auto* chartDC = dynamic_cast<const CUOBaseDC*>(other);
    m_printing = chartDC != nullptr
                     ? chartDC->m_printing
                     : (other->m_hDC != nullptr && other->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER);
}

CUOBaseDC::~CUOBaseDC() {
    // Runs before the base destructor, which then finds no handle to delete; the lender keeps its
    // context.
    if (!m_ownsHandles) {
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}

COLORREF CUOBaseDC::SetBkColor(COLORREF colour) {
    return CDC::SetBkColor(IsBlackAndWhite() ? kPrintBackColor : colour);
}

COLORREF CUOBaseDC::SetTextColor(COLORREF colour) {
    // In colour printing only exact white turns to ink: 255,255,255 becomes 0, while 254,254,254
    // stays.
    const bool toInk = IsBlackAndWhite() || (m_printing && colour == kWhiteInk);
    return CDC::SetTextColor(toInk ? kPrintInkColor : colour);
}

CPen* CUOBaseDC::SelectObject(CPen* pen) {
    const bool toInk = IsBlackAndWhite() || (m_printing && PenColour(pen) == kWhiteInk);
    return CDC::SelectObject(toInk && GetPrintPen() != nullptr ? GetPrintPen() : pen);
}

CBrush* CUOBaseDC::PrintBrushFor(CBrush* brush) const {
    bool solid = false;
    const COLORREF colour = BrushColour(brush, &solid);
    const bool toPaper = IsBlackAndWhite() || (m_printing && solid && colour == kBlackFill);
    return toPaper && GetPrintBrush() != nullptr ? GetPrintBrush() : brush;
}

COLORREF CUOBaseDC::PrintFillFor(COLORREF colour) const {
    return IsBlackAndWhite() || (m_printing && colour == kBlackFill) ? kPrintBackColor : colour;
}

CBrush* CUOBaseDC::SelectObject(CBrush* brush) {
    return CDC::SelectObject(PrintBrushFor(brush));
}

CGdiObject* CUOBaseDC::SelectObject(CGdiObject* object) {
    // Sorted by real type so that a pen or brush passed as a plain object gets the same
    // replacement; fonts, bitmaps and the rest go straight on.
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    return CDC::SelectObject(object);
}

CGdiObject* CUOBaseDC::SelectStockObject(int index) {
    if (IsBlackAndWhite() || (m_printing && (index == WHITE_PEN || index == BLACK_BRUSH))) {
        if (index == WHITE_PEN || index == BLACK_PEN)
            return GetPrintPen() != nullptr ? CDC::SelectObject(static_cast<CGdiObject*>(GetPrintPen()))
                                            : CDC::SelectStockObject(index);
        // The range covers the stock brushes from white to black; NULL_BRUSH lies just above it,
        // so hollow shapes stay hollow in black and white.
        if (index >= WHITE_BRUSH && index <= BLACK_BRUSH && GetPrintBrush() != nullptr)
            return CDC::SelectObject(static_cast<CGdiObject*>(GetPrintBrush()));
    }
    return CDC::SelectStockObject(index);
}

void CUOBaseDC::FillRect(LPCRECT rect, CBrush* brush) {
    CDC::FillRect(rect, PrintBrushFor(brush));
}

void CUOBaseDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    CDC::FillSolidRect(rect, PrintFillFor(colour));
}

void CUOBaseDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    CDC::FillSolidRect(x, y, cx, cy, PrintFillFor(colour));
}

BOOL CUOBaseDC::FloodFill(int x, int y, COLORREF colour) {
    // In black and white the fills already drawn came out in the paper colour, so the chart's own
    // colour would not be found.
    return CDC::FloodFill(x, y, IsBlackAndWhite() ? kPrintBackColor : colour);
}

BOOL CUOBaseDC::ExtFloodFill(int x, int y, COLORREF colour, UINT type) {
    return CDC::ExtFloodFill(x, y, IsBlackAndWhite() ? kPrintBackColor : colour, type);
}

BOOL CUOBaseDC::FillRgn(CRgn* region, CBrush* brush) {
    return CDC::FillRgn(region, IsBlackAndWhite() && GetPrintBrush() != nullptr ? GetPrintBrush() : brush);
}
