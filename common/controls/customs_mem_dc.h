#pragma once
// Painting without flicker: everything drawn through this context goes into an off-screen bitmap
// over the area being painted, copied onto the target in one block when the object goes. A printer
// context is drawn on directly, so one drawing routine serves screen and print.
//
// The off-screen bitmaps are kept from paint to paint on the painting thread (making one of a
// window's size costs as much as drawing a light window): a paint takes the smallest kept bitmap that
// holds its area, cleared to black as a new one is (or to the paper colour asked for), and clipped to the
// area so the drawing sees the clip box it would see on a bitmap of its own. A paint inside a paint gets a
// bitmap of its own.
#include "platform/base/geometry_classes.h"
#include "platform/gdi/cdc.h"

#include <memory>

class CCustomsMemDC : public CDC {
public:
    // An empty rectangle means the target's clip box. The area starts in the paper colour, so a
    // paint that would first fill it with one colour says which instead.
    CCustomsMemDC(CDC* pTarget, CRect rect = CRect(0, 0, 0, 0), COLORREF paper = RGB(0, 0, 0));
    ~CCustomsMemDC() override;

    CCustomsMemDC* operator->() { return this; }
    operator CCustomsMemDC*() { return this; }

private:
    std::unique_ptr<CBitmap> m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pTarget;
    CRect m_rect;
    BOOL m_bMemDC;
    int m_bitsPixel = 0;
};
