#include "lmr/frame/dock_bar_ex.h"

#include <algorithm>

#include "lmr/frame/tool_bar_ex.h"
#include "platform/window/class_library_exceptions.h"
#include "platform/window/dock_context.h"
#include "platform/window/frame_wnd.h"

IMPLEMENT_DYNAMIC(CDockBarEx, CDockBar)

namespace {

// Flat customisable tool bars meet without overlapping; every other bar overlaps its neighbour.
int OverlapOf(CControlBar* bar) {
    auto* toolBar = dynamic_cast<CToolBarEx*>(bar);
    return toolBar != nullptr && (toolBar->GetStyle() & TBSTYLE_FLAT) ? 0 : 2;
}

} // namespace

CSize CDockBarEx::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = bStretch ? (bHorz ? CSize(32767, 0) : CSize(0, 32767)) : CSize(0, 0);
    CSize maximum(0, 0);
    if (CWnd* parent = GetParent()) {
        CRect client;
        parent->GetClientRect(&client);
        maximum = client.Size();
    }
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CPoint p(-2, -2);
    int extent = 0, bx = 2, by = 2;
    bool wrapped = false;
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        CControlBar* bar = m_arrBars[i];
        if (bar == nullptr) {
            if (extent == 0)
                continue;
            if (horz) {
                p.y += extent - by;
                size.cx = std::max(size.cx, p.x);
                size.cy = std::max(size.cy, p.y);
                p.x = -bx;
            } else {
                p.x += extent - bx;
                size.cx = std::max(size.cx, p.x);
                size.cy = std::max(size.cy, p.y);
                p.y = -by;
            }
            extent = 0;
            continue;
        }
        bx = by = OverlapOf(bar);
        if (!::IsWindow(bar->m_hWnd) || !(bar->RecalcDelayShow(nullptr) & WS_VISIBLE))
            continue;
        DWORD mode = 0;
        if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING))
            mode = LM_HORZ | LM_MRUWIDTH;
        else
            mode = (bar->m_dwStyle & CBRS_ORIENT_HORZ) ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
        const CSize s = bar->CalcDynamicLayout(-1, mode);
        CRect r(p, s);
        CRect current;
        bar->GetWindowRect(&current);
        ScreenToClient(&current);
        if (horz) {
            if (!m_bFloating && current.left > r.left)
                r.OffsetRect(static_cast<int>(current.left) - r.left, 0);
            if (r.right > maximum.cx)
                r.OffsetRect(static_cast<int>(std::max<LONG>(maximum.cx - (r.Width() - bx), p.x)) - r.left,
                             0);
            if (wrapped) {
                r.OffsetRect(static_cast<int>(-bx) - r.left, 0);
                wrapped = false;
            } else if (r.left >= maximum.cx - bx && i > 0 && m_arrBars[i - 1] != nullptr) {
                m_arrBars.insert(m_arrBars.begin() + static_cast<long>(i), nullptr);
                m_wantedOffsets.insert(m_wantedOffsets.begin() + static_cast<long>(i), 0);
                wrapped = true;
                --i;
                continue;
            }
        } else {
            if (!m_bFloating && current.top > r.top)
                r.OffsetRect(0, static_cast<int>(current.top) - r.top);
            if (r.bottom > maximum.cy)
                r.OffsetRect(0,
                             static_cast<int>(std::max<LONG>(maximum.cy - (r.Height() - by), p.y)) - r.top);
            if (wrapped) {
                r.OffsetRect(0, static_cast<int>(-by) - r.top);
                wrapped = false;
            } else if (r.top >= maximum.cy - by && i > 0 && m_arrBars[i - 1] != nullptr) {
                m_arrBars.insert(m_arrBars.begin() + static_cast<long>(i), nullptr);
                m_wantedOffsets.insert(m_wantedOffsets.begin() + static_cast<long>(i), 0);
                wrapped = true;
                --i;
                continue;
            }
        }
        if (r != current && bStretch) {
            if (!m_bFloating && bar->m_pDockContext != nullptr)
                bar->m_pDockContext->m_rectMRUDockPos = r;
            bar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // A customisable tool bar measured for its row or column now shows its buttons so.
        if (bStretch && dynamic_cast<CToolBarEx*>(bar) != nullptr)
            bar->CalcDynamicLayout(-1, (mode & ~(LM_HORZDOCK | LM_VERTDOCK)) | LM_COMMIT);
        if (horz) {
            p.x = r.left + s.cx - bx;
            extent = std::max<int>(extent, s.cy);
        } else {
            p.y = r.top + s.cy - by;
            extent = std::max<int>(extent, s.cx);
        }
    }
    if (extent != 0) {
        if (horz) {
            p.y += extent - by;
        } else {
            p.x += extent - bx;
        }
        size.cx = std::max(size.cx, p.x);
        size.cy = std::max(size.cy, p.y);
    }
    if (!bStretch && size.cx <= 0 && size.cy <= 0)
        return CSize(0, 0);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    if (inside.left - inside.right != 0 && !(bStretch && bHorz))
        size.cx += inside.left - inside.right;
    if (inside.top - inside.bottom != 0 && !(bStretch && !bHorz))
        size.cy += inside.top - inside.bottom;
    return size;
}

void EnableFrameDocking(CFrameWnd* pFrame, DWORD dwDockStyle) {
    pFrame->EnableDocking(dwDockStyle);
    struct Side {
        DWORD align;
        UINT id;
        DWORD style;
    };
    static constexpr Side kSides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, 0x2800},
                                      {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
                                      {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, 0x1400},
                                      {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, 0x4100}};
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align))
            continue;
        CWnd* existing = pFrame->GetDlgItem(static_cast<int>(side.id));
        if (dynamic_cast<CDockBarEx*>(existing) != nullptr)
            continue;
        if (auto* old = dynamic_cast<CDockBar*>(existing)) {
            pFrame->RemoveControlBar(old);
            old->m_pDockSite = nullptr;
            const BOOL deletesItself = old->m_bAutoDelete;
            old->DestroyWindow();
            if (!deletesItself)
                delete old;
        }
        auto* dock = new CDockBarEx;
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(pFrame, side.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          side.id)) {
            delete dock;
            AfxThrowResourceException();
        }
    }
}
