#include "common/controls/customs_mem_dc.h"

CCustomsMemDC::CCustomsMemDC(CDC* pTarget, CRect rect)
    : m_pTarget(pTarget), m_rect(rect), m_bMemDC(pTarget->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER) {
    if (!m_bMemDC) {
        m_hDC = pTarget->m_hDC;
        m_hAttribDC = pTarget->m_hAttribDC;
        return;
    }
    if (m_rect.IsRectEmpty())
        pTarget->GetClipBox(&m_rect);
    CreateCompatibleDC(pTarget);
    m_bitmap.CreateCompatibleBitmap(pTarget, m_rect.Width(), m_rect.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
}

CCustomsMemDC::~CCustomsMemDC() {
    if (!m_bMemDC) {
        // The printer's context is the caller's: only let go of it.
        m_hDC = m_hAttribDC = nullptr;
        return;
    }
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
    if (m_pOldBitmap)
        SelectObject(m_pOldBitmap);
}
