/*
 * Draws a view's objects through an off-screen picture and arranges the bars around them. OnPaint
 * notes the exposed parts and leads through OnDraw to DrawCached, which redraws those parts in the
 * picture, copies them to the window and lets the objects add their overlays on top. RedrawObject
 * starts the same path by invalidating an object's area. The layout methods place the bars, and
 * the rectangle methods take the same bars off the client area, so a change to one side needs the
 * other. Received answers are handed on to the objects in the list.
 */
#include "lmr/views/uo_base_view.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/dialog_split.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/controls/menu_xp.h"
#include "common/controls/zov_print_wnd.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CUOBaseView, CScrollView)

namespace {
BOOL g_paintingLock = FALSE;
// A count and not a flag, so trackers may overlap as long as each takes off what it added. While
// it is above zero, RedrawObject asks for no repaint.
int g_mouseTracking = 0;
// Room the back buffer keeps beyond the area it was made for, so small growth re-uses it.
constexpr int kBufferSlackX = 30;
constexpr int kBufferSlackY = 10;

// A chart DC answers for itself; for another DC the device's technology decides. A null DC, or one
// without a handle, counts as no printer.
BOOL IsPrinterDC(CDC* dc) {
    if (const auto* chart = dynamic_cast<const CUOBaseDC*>(dc))
        return chart->IsPrinting();
    return dc != nullptr && dc->m_hDC != nullptr && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
}
} // namespace

void SetPaintingLock(BOOL on) {
    g_paintingLock = on;
}
BOOL IsPaintingLocked() {
    return g_paintingLock;
}
BOOL IsMouseTrackingActive() {
    return g_mouseTracking > 0;
}
void AddMouseTracking(int delta) {
    g_mouseTracking += delta;
}
// Both bytes must have the high bit set. The second is read only if the first has it, so an empty
// string is not read past its end.
BOOL IsDoubleByteLead(const char* text) {
    return text != nullptr && (static_cast<BYTE>(text[0]) & 0x80) && (static_cast<BYTE>(text[1]) & 0x80);
}

BEGIN_MESSAGE_MAP(CUOBaseView, CScrollView)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_CONTEXTMENU()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_ERASEBKGND, &CUOBaseView::OnEraseBackground)
ON_WM_SIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CUOBaseView::OnCommData)
ON_COMMAND_RANGE(kLineCommands.first, kLineCommands.last, &CUOBaseView::OnDrawLineCommand)
ON_COMMAND(ID_FILE_PRINT, &CUOBaseView::PrintView)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CUOBaseView::PrintPreview)
END_MESSAGE_MAP()

CUOBaseView::CUOBaseView() {
    selfView = this;
}

CUOBaseView::~CUOBaseView() {
    // Named with its class because in a destructor the call cannot reach an override of a derived
    // class.
    CUOBaseView::FreeCreatedObjects();
}

BOOL CUOBaseView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~WS_BORDER;
    return CScrollView::PreCreateWindow(cs);
}

int CUOBaseView::OnCreate(LPCREATESTRUCT create) {
    if (CScrollView::OnCreate(create) == -1)
        return -1;
    CMenuXP::SetXPLook(m_hWnd, true);
    return 0;
}

LRESULT CUOBaseView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CMenuXP::IsMenuMessage(message))
        return CScrollView::WindowProc(message, wParam, lParam);
    // The base's handling goes along as a callable, so CMenuXP decides when a menu message gets
    // there.
    return CMenuXP::RouteMenuMessage(m_hWnd, message, wParam, lParam,
                                     [&] { return CScrollView::WindowProc(message, wParam, lParam); });
}

void CUOBaseView::OnInitialUpdate() {
    CRect client;
    GetClientRect(&client);
    CScrollView::SetScrollSizes(MM_TEXT, client.Size());
    m_bScrollSizesSet = TRUE;
}

void CUOBaseView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    m_bActive = bActivate;
}

void CUOBaseView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    // A size that arrives before OnInitialUpdate has set the scroll sizes goes to the base alone,
    // and a minimised view keeps the layout it had.
    if (type == SIZE_MINIMIZED || !m_bScrollSizesSet)
        return;
    SetScrollSizes(cx, cy, 1);
    RecalcBarsLayout();
}

void CUOBaseView::FreeCreatedObjects() {
    // The preview frame clears this pointer when it goes, so one still held is a live frame.
    if (m_pPreviewFrame != nullptr && ::IsWindow(m_pPreviewFrame->m_hWnd))
        m_pPreviewFrame->DestroyWindow();
    m_pPreviewFrame = nullptr;
    // The selection is emptied before the objects are deleted, so it is not left naming objects
    // that are gone.
    m_selection.clear();
    while (!objectList.IsEmpty())
        delete objectList.RemoveHead();
    if (m_pTabBar != nullptr && m_pTabBar->m_hWnd != nullptr)
        m_pTabBar->DestroyWindow();
    m_pTabBar.reset();
    CUOView::FreeCreatedObjects();
    if (m_pSplitBar != nullptr)
        m_pSplitBar->DestroyWindow();
}

void CUOBaseView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CScrollView::OnPrepareDC(pDC, pInfo);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // The mode has to be set before the extents, which GDI ignores in the fixed modes. At 96 dpi
    // on screen both extents are 96 and a unit is one pixel; on a 600 dpi printer 600 over 100
    // makes a unit six dots, so 100 units are an inch.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetViewportExt(dpiX, dpiY);
    // A logical unit is a pixel on screen and a hundredth of an inch on paper.
    if (IsPrinterDC(pDC))
        pDC->SetWindowExt(100, 100);
    else
        pDC->SetWindowExt(dpiX, dpiY);
}

namespace {
// A client DC prepared by the view, for conversions.
template <typename Convert> void WithPreparedDC(CUOBaseView* view, Convert convert) {
    CClientDC dc(view);
    view->OnPrepareDC(&dc, nullptr);
    convert(dc);
}
} // namespace

void CUOBaseView::LogicalToDevicePoint(POINT* point) {
    WithPreparedDC(this, [point](CDC& dc) { dc.LPtoDP(point); });
}

void CUOBaseView::LogicalToDeviceRect(RECT* rect) {
    WithPreparedDC(this, [rect](CDC& dc) { dc.LPtoDP(rect); });
    static_cast<CRect*>(rect)->NormalizeRect();
}

void CUOBaseView::DeviceToLogicalRect(RECT* rect) {
    WithPreparedDC(this, [rect](CDC& dc) { dc.DPtoLP(rect); });
}

void CUOBaseView::DeviceToLogicalPoint(POINT* point) {
    WithPreparedDC(this, [point](CDC& dc) { dc.DPtoLP(point); });
}

// Mode 1 makes the scrolled area the given size; with another mode the call changes nothing.
void CUOBaseView::SetScrollSizes(int cx, int cy, int mode) {
    if (mode == 1)
        CScrollView::SetScrollSizes(MM_TEXT, CSize(cx, cy));
}

// The void pointer comes from a CPageFrameBase pointer, so callers must cast it back to exactly
// that type. It is null if the parent frame is of another class.
void* CUOBaseView::GetChildFrame() {
    return dynamic_cast<CPageFrameBase*>(GetParentFrame());
}

// Painting.

void CUOBaseView::OnPaint() {
    // The update region is read before the base paints, because beginning the paint validates the
    // window and empties it. A plain rectangle needs no keeping, as the clip box describes it
    // fully. The member points to this local region and so must be cleared before returning.
    CRgn waiting;
    waiting.CreateRectRgn(0, 0, 0, 0);
    if (::GetUpdateRgn(m_hWnd, waiting, FALSE) == COMPLEXREGION)
        m_pPaintParts = &waiting;
    CScrollView::OnPaint();
    m_pPaintParts = nullptr;
}

void CUOBaseView::OnDraw(CDC* pDC) {
    DrawCached(pDC);
}

void CUOBaseView::DrawCached(CDC* dc) {
    CRect draw;
    GetDrawRect(&draw);
    CRect clip;
    dc->GetClipBox(&clip);
    CRect area;
    if (!area.IntersectRect(&draw, &clip)) {
        // Nothing of the view's drawing is exposed: what the buffer holds is put back.
        RepaintFromPicture(clip);
        return;
    }
    CRect bufferRect = draw;
    LogicalToDeviceRect(&bufferRect);
    // The buffer is the view's off-screen picture: what the panes draw straight onto the window
    // (the cross, its labels, the values at the cursor) is taken away by copying it back.
    BITMAP info{};
    picture->GetBitmap(&info);
    // A bitmap that is large enough is kept. One made for 800 by 600 is 830 by 610 and serves
    // until the view outgrows that.
    if (info.bmWidth < bufferRect.Width() || info.bmHeight < bufferRect.Height()) {
        picture = std::make_unique<CBitmap>();
        // Made to match the window's DC, since a fresh memory DC would give a monochrome bitmap.
        picture->CreateCompatibleBitmap(dc, bufferRect.Width() + kBufferSlackX,
                                        bufferRect.Height() + kBufferSlackY);
        m_bPictureWhole = FALSE;
    }
    // After a move, a resize or a scroll the old pixels no longer match the window, so the whole
    // picture is drawn again.
    if (bufferRect != m_backBufferRect || GetDeviceScrollPosition() != m_pictureScroll)
        m_bPictureWhole = FALSE;
    m_backBufferRect = bufferRect;
    m_pictureScroll = GetDeviceScrollPosition();
    CRect deviceClip = clip;
    LogicalToDeviceRect(&deviceClip);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(picture.get());
    // The picture is what the window shows, so a paint redraws only the part it exposes; the rest
    // stays as drawn before, which is what the window shows there.
    if (m_bPictureWhole) {
        // The window's client pixels are the buffer's: the parts waiting clip it as they are.
        if (m_pPaintParts != nullptr)
            memory.SelectClipRgn(m_pPaintParts);
        // This happens before OnPrepareDC maps the DC, while its logical units are still pixels,
        // so the device rectangle fits as it is.
        memory.IntersectClipRect(&deviceClip);
    }
    // Set after the clip was chosen: a picture that was not whole is drawn without a clip in this
    // pass and is whole from then on.
    m_bPictureWhole = TRUE;
    {
        CUOBaseDC buffer(&memory);
        OnPrepareDC(&buffer, nullptr);
        buffer.SetBkMode(TRANSPARENT);
        // The order is the stacking order, with later steps painting over earlier ones and the
        // objects last.
        DrawBackground(&buffer, CRect());
        DrawViewContent(&buffer);
        DrawViewDecoration(&buffer, draw);
        DrawViewOverlay(&buffer, draw);
        DrawObjects(&buffer, draw);
    }
    // Only the exposed part goes to the screen, in device units on both sides.
    const int savedDC = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    dc->BitBlt(deviceClip.left, deviceClip.top, deviceClip.Width(), deviceClip.Height(), &memory,
               deviceClip.left, deviceClip.top, SRCCOPY);
    // The mapping taken away for the copy is put back, because the overlays below draw in logical
    // units.
    dc->RestoreDC(savedDC);
    // The picture has to leave the memory DC, since a bitmap can be selected into only one DC at a
    // time and the next paint selects it again.
    memory.SelectObject(old);
    CUOBaseDC screen(dc);
    DrawObjectOverlays(&screen);
}

// Three passes over the list, so that tips lie above all objects and the drawing lines above all
// tips. Handles appear only for selected objects of the active view and not on paper.
void CUOBaseView::DrawObjects(CDC* dc, const RECT& rect) {
    const BOOL printing = IsPrinterDC(dc);
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        auto* object = dynamic_cast<CUODrawObj*>(objectList.GetNext(pos));
        if (object == nullptr || !object->IsVisible())
            continue;
        object->Draw(dc, this);
        if (m_bActive && !printing && IsSelected(object))
            object->DrawHandles(dc, 1, &rect);
    }
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        auto* object = dynamic_cast<CUODrawObj*>(objectList.GetNext(pos));
        if (object != nullptr && object->IsVisible())
            object->DrawTip(dc, 0, 0);
    }
    // The buffered pass of the drawing lines; lines still being placed and handles wait for the
    // screen pass.
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        if (CUOBase* object = objectList.GetNext(pos); object != nullptr && object->IsVisible())
            object->DrawOverlay(dc, 0);
}

void CUOBaseView::DrawObjectOverlays(CDC* dc) {
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        CUOBase* object = objectList.GetNext(pos);
        if (object != nullptr && object->IsVisible())
            object->DrawOverlay(dc, 1);
    }
}

// Invalidates the area of one object, in client pixels and cut to the content area, so the bars
// are not repainted. Nothing is asked for while painting is locked, the mouse is tracked, or the
// view or object is hidden.
void CUOBaseView::RedrawObject(CUOBase* object) {
    if (IsPaintingLocked() || IsMouseTrackingActive() || m_hWnd == nullptr || !IsWindowVisible() ||
        object == nullptr || !object->IsVisible())
        return;
    CRect rect;
    object->GetRect(&rect);
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    CRect invalid;
    if (CRect part; object->GetRedrawPart(&part)) {
        // Only the part the object asked for, with the same room around it as the whole object.
        part.NormalizeRect();
        // The room is added to the object's rectangle, and the part asked for is then cut to it,
        // so a part reaching far outside the object cannot widen the repaint.
        rect.InflateRect(4, 4);
        if (!invalid.IntersectRect(&part, &rect))
            return;
        LogicalToDeviceRect(&invalid);
        CRect content;
        GetContentRect(&content);
        if (invalid.IntersectRect(&invalid, &content))
            InvalidateRect(&invalid, FALSE);
        return;
    }
    if (rect == m_lastObjectRect) {
        invalid = m_lastInvalidRect;
    } else {
        m_lastObjectRect = rect;
        invalid = rect;
        LogicalToDeviceRect(&invalid);
        // Room for the handles of a selected object.
        if (m_bActive && IsSelected(object)) {
            // Together with the general room of 4 added below, a selected object at (100, 100,
            // 200, 150) in pixels invalidates (92, 91, 209, 158).
            invalid.left -= 4;
            invalid.top -= 5;
            invalid.right += 5;
            invalid.bottom += 4;
        }
        invalid.InflateRect(4, 4);
    }
    CRect content;
    GetContentRect(&content);
    invalid.IntersectRect(&invalid, &content);
    m_lastInvalidRect = invalid;
    InvalidateRect(&invalid, FALSE);
}

// Layout.

void CUOBaseView::AdjustRectForBars(RECT* rect) {
    if (CWnd* split = GetSplitBar(); split != nullptr && m_bSplitBarShown) {
        CRect client;
        split->GetClientRect(&client);
        rect->top += client.Height();
    }
    if (CWnd* extra = GetExtraBar(); extra != nullptr)
        LeaveRoomForExtraBar(extra, rect);
}

void CUOBaseView::LeaveRoomForExtraBar(CWnd* bar, RECT* rect) {
    CRect placed;
    bar->GetWindowRect(&placed);
    if (TestState(kStateExtraBarAtTop))
        rect->top += placed.Height();
    else
        rect->bottom -= placed.Height();
}

// Places the split bar, then the extra bar, and returns the y reached. With a split bar 20 high
// and an extra bar 24 high at the top, y goes to 20 and then 44, where a tab bar at the top
// follows. The -1 passed in stands for no bar placed yet.
int CUOBaseView::LayoutBars(int y, const RECT& rect, int x) {
    if (CWnd* split = GetSplitBar(); split != nullptr && split->m_hWnd != nullptr) {
        CRect bar;
        split->GetWindowRect(&bar);
        split->MoveWindow(x, 0, (rect.right - rect.left) - x, bar.Height());
        y = bar.Height();
    }
    if (CWnd* extra = GetExtraBar(); extra != nullptr && extra->m_hWnd != nullptr) {
        CRect bar;
        extra->GetWindowRect(&bar);
        if (TestState(kStateExtraBarAtTop)) {
            if (y == -1)
                y = 0;
            extra->MoveWindow(x, y, (rect.right - rect.left) - x, bar.Height());
            y += bar.Height();
        } else {
            y = rect.bottom - bar.Height();
            extra->MoveWindow(x, y, (rect.right - rect.left) - x, bar.Height());
        }
    }
    return y;
}

// The state flags settle it first, then whether this view or its parent is a split unit. A plain
// splitter as parent counts too, unless its own parent is a window other than a CUOBaseView, such
// as a frame that is split directly.
BOOL CUOBaseView::IsInSplitPage() {
    if (TestState(kStateSplitFrame) || TestState(kStateInSplitPage))
        return TRUE;
    CWnd* parent = GetParent();
    if (dynamic_cast<CUOSplitViewBase*>(this) != nullptr ||
        dynamic_cast<CUOSplitViewBase*>(parent) != nullptr)
        return TRUE;
    if (parent == nullptr)
        return FALSE;
    if (CWnd* grandparent = parent->GetParent();
        grandparent != nullptr && dynamic_cast<CUOBaseView*>(grandparent) == nullptr)
        return FALSE;
    return dynamic_cast<CSplitterWnd*>(parent) != nullptr;
}

BOOL CUOBaseView::IsInSplitView() {
    return dynamic_cast<CUOSplitViewBase*>(GetParent()) != nullptr;
}

// The unit must sit in a split view and its page frame must list more than one view.
BOOL CUOBaseView::IsMultiFrameSplit() {
    if (!IsInSplitView())
        return FALSE;
    auto* frame = static_cast<CPageFrameBase*>(GetChildFrame());
    return frame != nullptr && frame->GetViewList()->size() > 1;
}

void CUOBaseView::RecalcBarsLayout() {
    CRect client;
    GetClientRect(&client);
    int left = 0;
    if (CViewTabBar* side = GetSideTabBar(); side != nullptr && TestState(kStateShowSideTab)) {
        // With a single tab there is nothing to choose between, so the bar is shown only if it has
        // extra items. Its width becomes the left edge of the other bars, which is why it is
        // placed first.
        const BOOL show = side->GetItemCount() > 1 || side->HasExtraItems();
        side->ShowWindow(show ? SW_SHOW : SW_HIDE);
        if (show) {
            CRect bar;
            side->GetWindowRect(&bar);
            left = bar.Width();
            side->MoveWindow(0, 0, left, client.Height());
        }
    }
    int y = LayoutBars(-1, client, left);
    CViewTabBar* tab = GetTabBar();
    if (tab == nullptr) {
        RemoveState(kStateShowTabBar, FALSE);
        return;
    }
    if (!TestState(kStateShowTabBar) || tab->m_hWnd == nullptr)
        return;
    if (tab->GetItemCount() <= 1 && !tab->HasExtraItems()) {
        tab->ShowWindow(SW_HIDE);
        return;
    }
    const int height = tab->GetBarHeight();
    // At the bottom the bar ends at the client's edge: in a client 400 high, a bar of 22 starts at
    // 378.
    const int top = TestState(kStateTabAtTop) ? std::max(y, 0) : client.bottom - height;
    tab->MoveWindow(left, top, client.Width() - left, height);
    tab->ShowWindow(SW_SHOW);
}

int CUOBaseView::GetTabBarsHeight() {
    CViewTabBar* tab = GetTabBar();
    // The bar's own style bit is tested, so a bar inside a hidden parent still counts with its
    // height.
    if (tab == nullptr || tab->m_hWnd == nullptr || (tab->GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CRect bar;
    tab->GetWindowRect(&bar);
    return bar.Height();
}

// The client area less the bars, in device units. GetContentRect and GetDrawRect both start from
// it, so a bar that takes room has to be taken off here to be kept clear of drawing.
void CUOBaseView::GetBarsFreeRect(RECT* out) {
    GetClientRect(out);
    AdjustRectForBars(out);
    CViewTabBar* tab = GetTabBar();
    if (tab == nullptr)
        RemoveState(kStateShowTabBar, FALSE);
    if (TestState(kStateShowTabBar) && tab != nullptr && TabBarTakesSpace()) {
        if (TestState(kStateTabAtTop))
            out->top += tab->GetBarHeight();
        else
            out->bottom -= tab->GetBarHeight();
    }
    if (CViewTabBar* side = GetSideTabBar(); side != nullptr && TestState(kStateShowSideTab)) {
        CRect bar;
        side->GetWindowRect(&bar);
        out->left += bar.Width();
    }
}

void CUOBaseView::GetContentRect(RECT* out) {
    GetBarsFreeRect(out);
    // These 5 pixels are left out of the area RedrawObject may invalidate, while GetDrawRect still
    // includes them.
    if (TestState(kStateContentLower))
        out->top += 5;
}

// The same area in logical units, as the objects and the clip box of a prepared DC are measured.
void CUOBaseView::GetDrawRect(RECT* out) {
    GetBarsFreeRect(out);
    DeviceToLogicalRect(out);
}

// Received data.

LRESULT CUOBaseView::OnCommData(WPARAM wParam, LPARAM lParam) {
    return OnCommDataMessage(wParam, lParam);
}

// The lParam carries the address of the record; if no answer can be made of it, the objects are
// not called. Hidden objects receive the answer as well, unlike in the drawing passes.
LRESULT CUOBaseView::OnCommDataMessage(WPARAM, LPARAM lParam) {
    const std::optional<AnswerView> answer = AnswerView::OfRecord(reinterpret_cast<const void*>(lParam));
    if (!answer)
        return 0;
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves the position on before the object is called, so the walk does not depend
        // on that object's own node afterwards.
        CUOBase* object = objectList.GetNext(pos);
        if (object != nullptr)
            object->HandAnswer(*answer, this);
    }
    return 0;
}

CPageFrameBase* CUOBaseView::ActivePageFrame() {
    return GetActiveChildFrame();
}
