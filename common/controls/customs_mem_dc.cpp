#include "common/controls/customs_mem_dc.h"

#include <algorithm>
#include <vector>

namespace {

// The bitmaps of this thread's finished paints, the most recently used last. A few sizes cover a
// thread's windows; past them the least recently used goes.
constexpr size_t kKeptBitmaps = 4;

struct KeptBitmap {
    int bitsPixel = 0;
    CSize size;
    std::unique_ptr<CBitmap> bitmap;
};

std::vector<KeptBitmap>& KeptBitmaps() {
    thread_local std::vector<KeptBitmap> kept;
    return kept;
}

CSize SizeOf(const CBitmap& bitmap) {
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return CSize(info.bmWidth, info.bmHeight);
}

// The smallest kept bitmap of the depth that holds the size, taken out of the store; null when none.
std::unique_ptr<CBitmap> TakeKeptBitmap(int bitsPixel, CSize size) {
    std::vector<KeptBitmap>& kept = KeptBitmaps();
    auto best = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->bitsPixel != bitsPixel || it->size.cx < size.cx || it->size.cy < size.cy)
            continue;
        if (best == kept.end() || it->size.cx * it->size.cy < best->size.cx * best->size.cy)
            best = it;
    }
    if (best == kept.end())
        return nullptr;
    std::unique_ptr<CBitmap> taken = std::move(best->bitmap);
    kept.erase(best);
    return taken;
}

void KeepBitmap(int bitsPixel, std::unique_ptr<CBitmap> bitmap) {
    std::vector<KeptBitmap>& kept = KeptBitmaps();
    if (kept.size() >= kKeptBitmaps)
        kept.erase(kept.begin());
    const CSize size = SizeOf(*bitmap);
    kept.push_back(KeptBitmap{bitsPixel, size, std::move(bitmap)});
}

} // namespace

CCustomsMemDC::CCustomsMemDC(CDC* pTarget, CRect rect, COLORREF paper)
    : m_pTarget(pTarget), m_rect(rect), m_bMemDC(pTarget->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER) {
    if (!m_bMemDC) {
        m_hDC = pTarget->m_hDC;
        m_hAttribDC = pTarget->m_hAttribDC;
        return;
    }
    if (m_rect.IsRectEmpty())
        pTarget->GetClipBox(&m_rect);
    CreateCompatibleDC(pTarget);
    m_bitsPixel = pTarget->GetDeviceCaps(BITSPIXEL);
    const CSize size(std::max(m_rect.Width(), 1), std::max(m_rect.Height(), 1));
    m_bitmap = TakeKeptBitmap(m_bitsPixel, size);
    const bool kept = m_bitmap != nullptr;
    if (!kept) {
        m_bitmap = std::make_unique<CBitmap>();
        m_bitmap->CreateCompatibleBitmap(pTarget, m_rect.Width(), m_rect.Height());
    }
    m_pOldBitmap = SelectObject(m_bitmap.get());
    SetWindowOrg(m_rect.left, m_rect.top);
    if (kept && SizeOf(*m_bitmap) != size)
        IntersectClipRect(&m_rect);
    // A new bitmap is black already.
    if (!kept && paper == RGB(0, 0, 0))
        return;
    // A solid fill takes the quick path a raster operation does not; the colour behind text stays.
    const COLORREF background = GetBkColor();
    FillSolidRect(&m_rect, paper);
    SetBkColor(background);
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
    if (m_bitmap->GetSafeHandle() != nullptr)
        KeepBitmap(m_bitsPixel, std::move(m_bitmap));
}
