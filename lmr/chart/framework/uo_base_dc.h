#pragma once
// The device context charts draw through. On a printer it turns the chart into dark ink on white
// paper: in black and white everything, in colour printing only white ink and black fills.
#include "platform/gdi/cdc.h"

class CUOBaseDC : public CDC {
public:
    // An empty context that owns what it later attaches.
    CUOBaseDC();
    // Borrows the other context's handles and printing state; they are detached, not deleted.
    explicit CUOBaseDC(CDC* other);
    ~CUOBaseDC() override;

    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    void SetColorPrinting(int colour) { m_colorPrinting = colour; }
    BOOL IsBlackAndWhite() const { return m_printing && m_colorPrinting == 0; }

    COLORREF SetBkColor(COLORREF colour) override;
    COLORREF SetTextColor(COLORREF colour) override;
    using CDC::SelectObject;
    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    // Pens and brushes selected as plain drawing objects follow the same rules.
    CGdiObject* SelectObject(CGdiObject* object) override;
    CGdiObject* SelectStockObject(int index) override;
    void FillRect(LPCRECT rect, CBrush* brush) override;
    void FillSolidRect(LPCRECT rect, COLORREF colour) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) override;
    BOOL FillRgn(CRgn* region, CBrush* brush) override;
    // In black and white the colour a flood fill looks for is the paper's.
    BOOL FloodFill(int x, int y, COLORREF colour) override;
    BOOL ExtFloodFill(int x, int y, COLORREF colour, UINT type) override;

private:
    CBrush* PrintBrushFor(CBrush* brush) const;
    COLORREF PrintFillFor(COLORREF colour) const;

    BYTE m_ownsHandles = 1;
    int m_colorPrinting = 1;
    BOOL m_printing = FALSE;
};

// The shared print ink and paper, made when the page frame starts.
void CreatePrintObjects();
void DestroyPrintObjects();
CPen* GetPrintPen();
CBrush* GetPrintBrush();
inline constexpr COLORREF kPrintBackColor = 0xFFFFFF;
inline constexpr COLORREF kPrintInkColor = 0;
