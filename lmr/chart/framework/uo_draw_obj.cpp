/*
 * Gives a chart object a rectangle that can be shown, hit and resized by eight handles, plus a
 * private copy of a stock record. Resizing by a handle or by the corner ends in SetRect, which
 * redraws the place left and the place taken. Drawing, hit testing and cursors rely on the same
 * handle numbering, kept in one table. The formatting helpers pass values through a fixed buffer
 * into a CString.
 */
#include "lmr/chart/framework/uo_draw_obj.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/win_geometry.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Dragging a handle past the opposite edge leaves left greater than right, and SetRect stores that
// as it is. {50, 10, 20, 40} becomes {20, 10, 50, 40} here, for comparing only.
RECT NormalizedDrawRect(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// Where a handle sits on each axis: the low edge (left, top), the middle or the high edge.
enum UOHandleEdge { kHandleLow, kHandleMid, kHandleHigh };

struct UOHandleSpot {
    UOHandleEdge x;
    UOHandleEdge y;
    // The IDC values are resource numbers cast to a string pointer, not text, so this may only be
    // passed to LoadCursor.
    LPCSTR cursor;
};

// Handles 1 to 8 clockwise from the top-left corner; any other handle acts as handle 1.
const UOHandleSpot& HandleSpotOf(int handle) {
    static const UOHandleSpot kSpots[] = {
        {kHandleLow, kHandleLow, IDC_SIZENWSE},   {kHandleMid, kHandleLow, IDC_SIZENS},
        {kHandleHigh, kHandleLow, IDC_SIZENESW},  {kHandleHigh, kHandleMid, IDC_SIZEWE},
        {kHandleHigh, kHandleHigh, IDC_SIZENWSE}, {kHandleMid, kHandleHigh, IDC_SIZENS},
        {kHandleLow, kHandleHigh, IDC_SIZENESW},  {kHandleLow, kHandleMid, IDC_SIZEWE},
    };
    // Handle 5 reads entry 4, the bottom-right corner. The fallback to entry 0 keeps the index
    // within the table for 0, negative or large handles.
    return kSpots[handle >= 1 && handle <= 8 ? handle - 1 : 0];
}

} // namespace

IMPLEMENT_SERIAL(CUODrawObj, CUOBase, 0)

CUODrawObj::CUODrawObj() = default;

CUODrawObj::CUODrawObj(const RECT& rect) : CUOBase(rect) {}

CUODrawObj::~CUODrawObj() = default;

void CUODrawObj::Serialize(CArchive& ar) {
    CUOBase::Serialize(ar);
    // The owner is not part of the record; on loading it is taken from the archive's document.
    if (!ar.IsStoring())
        m_ownerFrame = ar.m_pDocument;
}

BOOL CUODrawObj::SetRect(const RECT& rect, CUOView* view) {
    // Without a view the rectangle is just stored, and m_oldRect keeps its earlier value.
    if (view == nullptr) {
        m_rect = rect;
        return TRUE;
    }
    m_oldRect = m_rect;
    // This redraw must come before m_rect changes, while the object still describes the place it
    // is leaving; the second one covers its new place. Without the first, the old picture would
    // stay on screen.
    view->RedrawObject(this);
    m_rect = rect;
    m_oldRect = rect;
    view->RedrawObject(this);
    return TRUE;
}

int CUODrawObj::SetVisible(BOOL visible, CUOView* view, BOOL withChildren) {
    const BYTE value = visible ? 1 : 0;
    if (value != m_visible)
        m_visible = value;
    // The qualified call bypasses overrides, so a child that is itself a CUODrawObj changes its
    // state without a redraw of its own; the single redraw below is for this object.
    if (withChildren)
        for (int i = GetChildCount() - 1; i >= 0; --i)
            if (CUOBase* child = GetChild(i))
                child->CUOBase::SetVisible(visible, view, FALSE);
    // The view passed in wins over the object's own, and the redraw happens even when the
    // visibility did not change.
    if (CUOView* target = view != nullptr ? view : m_view) {
        m_oldRect = m_rect;
        target->RedrawObject(this);
    }
    return 1;
}

BOOL CUODrawObj::RefreshStock(const StockUserInfo* stock) {
    // Updates only an existing copy of the same instrument. The whole CodeInfo is compared byte by
    // byte, and on FALSE the copy is unchanged.
    if (stock == nullptr || !m_ownStock ||
        std::memcmp(&stock->code, &m_ownStock->code, sizeof(CodeInfo)) != 0)
        return FALSE;
    *m_ownStock = *stock;
    return TRUE;
}

void CUODrawObj::SetStock(const StockUserInfo* stock) {
    // Null does not clear the stock; the earlier copy stays.
    if (stock == nullptr)
        return;
    // The record is allocated once and then overwritten, so its address stays the same from one
    // stock to the next.
    if (!m_ownStock)
        m_ownStock = std::make_unique<StockUserInfo>();
    *m_ownStock = *stock;
}

POINT* CUODrawObj::GetHandlePoint(POINT* out, int handle) {
    const UOHandleSpot& spot = HandleSpotOf(handle);
    const RECT& r = m_rect;
    // Integer halving rounds toward the left edge: 10 to 15 gives 12.
    const int midX = r.left + (r.right - r.left) / 2;
    const int midY = r.top + (r.bottom - r.top) / 2;
    out->x = spot.x == kHandleMid ? midX : (spot.x == kHandleLow ? r.left : r.right);
    out->y = spot.y == kHandleMid ? midY : (spot.y == kHandleLow ? r.top : r.bottom);
    return out;
}

HCURSOR CUODrawObj::GetHandleCursor(int handle) {
    // HandleSpotOf would treat a bad number as handle 1, so it is turned away here to get no
    // cursor.
    if (handle < 1 || handle > 8)
        return nullptr;
    return ::LoadCursor(nullptr, HandleSpotOf(handle).cursor);
}

RECT* CUODrawObj::GetHandleRect(RECT* out, int handle, CUOView* view) {
    POINT point{};
    GetHandlePoint(&point, handle);
    // Both coordinates must be kNoHandle to mark a missing handle. The empty rectangle answered
    // for it contains no point, so it can't be hit.
    if (point.x == kNoHandle && point.y == kNoHandle) {
        *out = RECT{};
        return out;
    }
    // The margin of 3 is added in device units, which keeps the target 6 pixels wide at any zoom:
    // device point (100, 50) gives {97, 47, 103, 53}.
    if (view != nullptr)
        view->LogicalToDevicePoint(&point);
    *out = RECT{point.x - 3, point.y - 3, point.x + 3, point.y + 3};
    // Back to logical units, because HitTestHandles compares the result with a logical position.
    if (view != nullptr)
        view->DeviceToLogicalRect(out);
    return out;
}

void CUODrawObj::DrawHandles(CDC* dc, int state, const RECT* clip) {
    if (dc == nullptr || !Intersects(clip) || !HasStyle(kStyleSelected) || (state != 1 && state != 2))
        return;
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        POINT point{};
        GetHandlePoint(&point, handle);
        if (point.x == kNoHandle && point.y == kNoHandle)
            continue;
        // Five units wide with the point in the middle: x = 100 covers 98 to 102, since the right
        // edge is exclusive.
        const RECT block{point.x - 2, point.y - 2, point.x + 3, point.y + 3};
        // Inverting needs no colour and undoes itself: a second call with the same rectangle
        // removes the handles.
        dc->InvertRect(&block);
    }
}

BOOL CUODrawObj::ResizeTo(POINT* point, CUOView* view) {
    if (point == nullptr)
        return FALSE;
    // The top-left corner stays fixed. A point above or left of it yields a reversed rectangle.
    return SetRect(RECT{m_rect.left, m_rect.top, point->x, point->y}, view);
}

int CUODrawObj::HitTestHandles(int x, int y, CUOView* view, int, int) {
    // On a small object the areas overlap, and the lowest handle number wins.
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        RECT area{};
        GetHandleRect(&area, handle, view);
        if (::PtInRect(&area, POINT{x, y}))
            return handle;
    }
    return 0;
}

BOOL CUODrawObj::Intersects(const RECT* rect) {
    if (rect == nullptr || HasStyle(kStyleNoIntersect) || m_visible == 0)
        return FALSE;
    const RECT own = NormalizedDrawRect(m_rect);
    const RECT other = NormalizedDrawRect(*rect);
    RECT common{};
    // A rectangle without width or height never intersects, even inside the other one, so such an
    // object gets no handles drawn by DrawHandles.
    return !::IsRectEmpty(&own) && ::IntersectRect(&common, &own, &other);
}

BOOL CUODrawObj::MoveHandle(int handle, int x, int y, CUOView* view, int) {
    const UOHandleSpot& spot = HandleSpotOf(handle);
    RECT r = m_rect;
    // A middle handle leaves its axis alone: handle 2, top centre, changes only the top edge and
    // ignores x.
    if (spot.x != kHandleMid)
        (spot.x == kHandleLow ? r.left : r.right) = x;
    if (spot.y != kHandleMid)
        (spot.y == kHandleLow ? r.top : r.bottom) = y;
    return SetRect(r, view);
}

DWORD CUODrawObj::GetLinkHead() const {
    return m_linkedBlock == nullptr ? 0 : *m_linkedBlock;
}

void CUODrawObj::FormatUnsigned(DWORD value, int reference, int divisor, int decimals, CString& out,
                                int flags) {
    // A double holds each 32-bit value exactly; passing it as an int would turn values above
    // 2147483647 negative.
    FormatDouble(static_cast<double>(value), reference, divisor, decimals, out, flags);
}

void CUODrawObj::FormatDoubleEx(double value, int reference, int divisor, int decimals, CString& out,
                                int flags) {
    FormatDouble(value, reference, divisor, decimals, out, flags);
}

void CUODrawObj::FormatDouble(double value, int reference, int divisor, int decimals, CString& out,
                              int flags) {
    char text[kFormattedValueSize] = {};
    // Decimals and flags are narrowed to 16 bits, so both must fit a short.
    FormatDoubleValue(value, reference, divisor, static_cast<short>(decimals), text,
                      static_cast<short>(flags));
    out = text;
}

void CUODrawObj::FormatLong(int value, int reference, int divisor, int decimals, CString& out, int flags) {
    char text[kFormattedValueSize] = {};
    // Integers take their own formatter and never pass through a double.
    FormatLongValue(value, reference, divisor, static_cast<short>(decimals), text, static_cast<short>(flags));
    out = text;
}
