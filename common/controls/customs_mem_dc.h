#pragma once
// Painting without flicker: everything drawn through this context goes into an off-screen bitmap
// over the area being painted, copied onto the target in one block when the object goes. A printer
// context is drawn on directly, so one drawing routine serves screen and print.
#include "platform/gdi/cdc.h"
#include "platform/base/geometry_classes.h"

class CCustomsMemDC : public CDC {
public:
    // An empty rectangle means the target's clip box.
    CCustomsMemDC(CDC* pTarget, CRect rect = CRect(0, 0, 0, 0));
    ~CCustomsMemDC() override;

    CCustomsMemDC* operator->() { return this; }
    operator CCustomsMemDC*() { return this; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pTarget;
    CRect m_rect;
    BOOL m_bMemDC;
};
