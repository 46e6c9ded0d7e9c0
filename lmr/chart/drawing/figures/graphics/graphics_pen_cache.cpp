// The pens and brushes a coordinate system draws series with, made once per style and colour.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "platform/gdi/gdi_classes.h"

#include <algorithm>

namespace {

// More distinct styles than this in one figure (random colours of surplus lines) start afresh.
constexpr size_t kMostCachedObjects = 64;
constexpr int kFirstDashStyle = PS_DASH;
constexpr int kLastDashStyle = PS_DASHDOTDOT;

} // namespace

CPen* CGraphics::PenFor(int style, int width, COLORREF colour) {
    const int penStyle = style >= PS_SOLID && style <= PS_NULL ? style : PS_SOLID;
    const int penWidth = std::max(width, 1);
    for (const auto& [key, pen] : m_pens)
        if (key.style == penStyle && key.width == penWidth && key.colour == colour)
            return pen.get();
    if (m_pens.size() >= kMostCachedObjects)
        m_pens.clear();
    auto pen = std::make_shared<CPen>();
    if (penStyle >= kFirstDashStyle && penStyle <= kLastDashStyle && penWidth > 1) {
        // A wide dashed pen stays dashed only as a geometric pen.
        LOGBRUSH brush{BS_SOLID, colour, 0};
        pen->Attach(ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(penStyle), static_cast<DWORD>(penWidth), &brush,
                                 0, nullptr));
    } else {
        pen->CreatePen(penStyle, penWidth, colour);
    }
    m_pens.emplace_back(PenKey{penStyle, penWidth, colour}, pen);
    return pen.get();
}

CBrush* CGraphics::BrushFor(COLORREF colour) {
    for (const auto& [key, brush] : m_brushes)
        if (key == colour)
            return brush.get();
    if (m_brushes.size() >= kMostCachedObjects)
        m_brushes.clear();
    auto brush = std::make_shared<CBrush>(colour);
    m_brushes.emplace_back(colour, brush);
    return brush.get();
}
