/*
 * Shows an off-screen picture on the chart, stretched by four pixels each way and framed in white.
 * CreateBuffer has to run and SetActive has to switch the box on before Draw paints anything; in
 * between, the owner paints into the bitmap from GetBuffer.
 */
#include "lmr/chart/tables/amplifer_box.h"

#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

CAmpliferBox::CAmpliferBox(const RECT& rect) : CUODrawObj(rect) {
    m_stateFlags &= static_cast<WORD>(~1);
    // The value includes 0x100, 0x200, 0x400 and 0x800, the bits Draw tests for the left, right,
    // top and bottom edges, so a new box has all four.
    AddStyle(0xf42);
}

CAmpliferBox::~CAmpliferBox() = default;

int CAmpliferBox::CreateBuffer(CUOView*, int extraOptions) {
    options |= extraOptions;
    // The screen's colour depth: a bitmap made for a bare memory context would be monochrome.
    buffer = std::make_unique<CBitmap>();
    buffer->CreateBitmap(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, 1, 32, nullptr);
    return 1;
}

void CAmpliferBox::SetActive(BOOL active) {
    if (active)
        AddFlag(1);
    else
        m_stateFlags &= static_cast<WORD>(~1);
}

void CAmpliferBox::Refresh(CUOView* view, CDC* dc) {
    if (view == nullptr)
        return;
    if (dc != nullptr)
        Draw(dc, view);
    else
        view->RedrawObject(nullptr);
}

void CAmpliferBox::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || !IsActive() || buffer == nullptr)
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    BITMAP size{};
    buffer->GetBitmap(&size);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(buffer.get());
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    dc->StretchBlt(m_rect.left, m_rect.top, width + 4, height + 4, &memory, 0, 0, size.bmWidth, size.bmHeight,
                   SRCCOPY);
    // The bitmap outlives this memory context, so it is selected out before the context goes.
    memory.SelectObject(old);
    RECT r = m_rect;
    ScopedPen white(dc->m_hDC, PS_SOLID, 1, RGB(255, 255, 255));
    if (HasStyle(0x100)) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.left, r.bottom + 2);
        // Each edge drawn pulls the rectangle in by one, and later edges allow for it: with left
        // 10, the top line starts at 11 and the bottom line at 11 - 1 = 10.
        r.left += 1;
    }
    if (HasStyle(0x200)) {
        dc->MoveTo(r.right + 1, r.top);
        dc->LineTo(r.right + 1, r.bottom + 2);
        r.right -= 1;
    }
    if (HasStyle(0x400)) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right + 2, r.top);
        r.top += 1;
    }
    if (HasStyle(0x800)) {
        dc->MoveTo(r.left - 1, r.bottom + 2);
        dc->LineTo(r.right + 3, r.bottom + 2);
        r.bottom -= 1;
    }
    dc->SetBkMode(oldMode);
}
