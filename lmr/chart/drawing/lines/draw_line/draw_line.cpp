// Construction, conversions through the host and the helpers the tools share.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "platform/gdi/cdc.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The size of a LOGPEN: a 4-byte style, an 8-byte POINT for the width and a 4-byte colour.
constexpr int kPenBlockBytes = 16;

} // namespace

// A null owner is allowed: the anchors then stay at zero and klineCoords keeps its default. With a
// host, the tracked anchors start equal to the real ones, so a preview drawn before any drag has a
// place.
CDrawLine::CDrawLine(const RECT& rect, DrawLineHost* owner) : CUODrawObj(rect), host(owner) {
    AddStyle(kConstructionStyles);
    LoadAllLinesPen("allline");
    if (host != nullptr && !host->IsTrendFigure()) {
        // Only the period the line is drawn in is marked until the tool reads the stored defaults.
        std::fill(std::begin(defaultShownInPeriod), std::end(defaultShownInPeriod), 0);
        InitShownInPeriods();
    }
    LoadPeriodDefaults("allline");
    thirdPoint = anchors.second;
    if (host != nullptr) {
        klineCoords = host->IsTrendFigure() ? 0 : 1;
        ScreenToAnchors(rect, &anchors);
        trackAnchors = anchors;
    }
    committed = 1;
    inView = 1;
    drawState = kNormal;
}

// The two failures differ: without a host the output is zeroed, while a conversion the host
// refuses leaves it, and the stored scale, as they were. Callers that ignore the result therefore
// keep their old anchors in the second case.
BOOL CDrawLine::ScreenToAnchors(const RECT& rect, DrawLineAnchors* out) {
    if (host == nullptr) {
        *out = DrawLineAnchors{};
        return FALSE;
    }
    // Converting into a local keeps a half-written result out of the caller's anchors, which may
    // be the line's own.
    DrawLineAnchors converted;
    int top = 0, bottom = 0;
    if (!host->ScreenToDataRect(rect, &converted, &top, &bottom))
        return FALSE;
    scaleTop = top;
    scaleBottom = bottom;
    *out = converted;
    return TRUE;
}

RECT CDrawLine::AnchorsToScreen(const DrawLineAnchors& value) {
    return host != nullptr ? host->DataToScreenRect(value) : RECT{0, 0, 0, 0};
}

// Without a host both coordinates are kNoPixel, to be told apart from a real pixel such as (0,0).
POINT CDrawLine::DataToScreen(const CDoublePoint& point) {
    return host != nullptr ? host->DataToPixel(point) : POINT{kNoPixel, kNoPixel};
}

CDoublePoint CDrawLine::ScreenToData(int x, int y) {
    return host != nullptr ? host->PixelToData(x, y) : CDoublePoint{kNoPixel, 0};
}

void CDrawLine::SetOpenEnds(BOOL left, BOOL right) {
    // Both bits are dropped first, so passing FALSE closes an end that was open.
    RemoveStyle(kLeftOpen | kRightOpen);
    if (left)
        AddStyle(kLeftOpen);
    if (right)
        AddStyle(kRightOpen);
}

void CDrawLine::SetToolName(const char* text) {
    // Clearing the whole buffer guarantees the terminator, as at most 31 characters are copied
    // into the 32; longer names are cut and null gives an empty name.
    std::memset(toolName, 0, sizeof(toolName));
    if (text != nullptr)
        std::strncpy(toolName, text, kNameSize - 1);
}

// The text must not be null. It is compared in full up to 32 characters, so a name that
// SetToolName had to cut no longer matches its long form.
BOOL CDrawLine::IsNamed(const char* text) const {
    return std::strncmp(toolName, text, kNameSize) == 0;
}

// Fields are copied one by one, so a new field has to be added here to survive a copy. The host,
// the tracking, pass and click-placement state, snapAnchor and inList are left as the target has
// them, so a copy can belong to another host and does not inherit a drag in progress.
void CDrawLine::CopyStateFrom(const CDrawLine& other) {
    m_rect = other.m_rect;
    m_oldRect = other.m_oldRect;
    m_style = other.m_style;
    m_stateFlags = other.m_stateFlags;
    pen = other.pen;
    startPoint = other.startPoint;
    anchors = other.anchors;
    moveStep = other.moveStep;
    std::memcpy(toolName, other.toolName, sizeof(toolName));
    fontName = other.fontName;
    fontSize = other.fontSize;
    fontStyle = other.fontStyle;
    trackAnchors = other.trackAnchors;
    trackStart = other.trackStart;
    trackRect = other.trackRect;
    toolId = other.toolId;
    scaleTop = other.scaleTop;
    scaleBottom = other.scaleBottom;
    allLinesPen = other.allLinesPen;
    pointCount = other.pointCount;
    anchorPeriod = other.anchorPeriod;
    thirdPoint = other.thirdPoint;
    fill = other.fill;
    std::copy(std::begin(other.shownInPeriod), std::end(other.shownInPeriod), shownInPeriod);
    std::copy(std::begin(other.defaultShownInPeriod), std::end(other.defaultShownInPeriod), defaultShownInPeriod);
    klineCoords = other.klineCoords;
    inView = other.inView;
    committed = other.committed;
    savedAnchors = other.savedAnchors;
    savedThirdPoint = other.savedThirdPoint;
    savedAnchorPeriod = other.savedAnchorPeriod;
    drawState = other.drawState;
    version = other.version;
    maxPoints = other.maxPoints;
}

// The three are taken together because the anchor times can be read only with the period they were
// encoded for.
void CDrawLine::TakeSavedCopies() {
    savedAnchors = anchors;
    savedThirdPoint = thirdPoint;
    savedAnchorPeriod = anchorPeriod;
}

BOOL CDrawLine::IsButtonMessage(CUOView* view) {
    return view != nullptr && (view->IsLastMouseMessage(WM_LBUTTONDOWN) || view->IsLastMouseMessage(WM_LBUTTONUP));
}

BOOL CDrawLine::IsButtonRelease(CUOView* view) {
    return view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP);
}

// A positive handle moves one corner, a negative one the whole line, and 0 nothing. Without a view
// no release can be detected, so the call counts as a drag still under way.
int CDrawLine::DragTwoPoints(int handle, int x, int y, CUOView* view) {
    const BOOL release = view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP);
    // Settled before m_rect is copied below, because settling may change the rectangle that
    // EndTrack is to store.
    if (handle > 0 && release)
        SettleReleasedHandle(kLastPlacementClick);
    RECT rect = m_rect;
    if (handle == 0)
        return 0;
    if (handle > 0) {
        // The release ends with the rectangle already tracked; the x and y of the button-up are
        // not used for a handle.
        if (release)
            return EndTrack(rect, view);
        // For example, with a rectangle of left 10, top 20, right 110, bottom 80, handle 3 dragged
        // to (130,5) sets right to 130 and top to 5. Without a host the point is not clamped.
        POINT point{x, y};
        if (host != nullptr)
            host->ClampToBars(&point);
        // Handles 1 and 2 are the anchors; 3 and 4 the other two corners of their rectangle.
        (handle == 1 || handle == 4 ? rect.left : rect.right) = point.x;
        (handle == 1 || handle == 3 ? rect.top : rect.bottom) = point.y;
        // Only handle 1 makes the first anchor the one to snap; 2, 3 and 4 choose the second.
        snapAnchor = handle == 1 ? 1 : 2;
        return TrackTo(rect, view);
    }
    // The final place is measured from the press and the original rectangle, the moves below from
    // the previous move and the tracked one. Both helpers advance the start point, so each may run
    // only once per mouse message.
    if (release)
        return EndTrack(MovedSincePress(x, y), view);
    // No single anchor is being dragged, so -1 replaces any choice left by an earlier handle drag.
    snapAnchor = -1;
    return TrackTo(MovedSinceLastMove(x, y), view);
}

// Reads the tracked anchors for a preview, so handles follow the pointer during placement. Any
// handle other than 1 or 2 lands on (-1,-1).
POINT* CDrawLine::AnchorHandlePoint(POINT* out, int handle) {
    const DrawLineAnchors& s = GetDrawAnchors();
    *out = handle == 1 ? DataToScreen(s.first) : handle == 2 ? DataToScreen(s.second) : POINT{-1, -1};
    return out;
}

int CDrawLine::DragAnchorHandles(int handle, int x, int y, CUOView* view) {
    // Each negative piece index becomes -1, a whole-line drag: -3 gives -1, 2 stays 2, and 3
    // becomes 0, which DragTwoPoints ignores.
    return DragTwoPoints(handle < 0 ? -1 : handle == 1 || handle == 2 ? handle : 0, x, y, view);
}

// The tags carry the addresses of the line, its pen and the key rather than copies, so all of
// these must outlive the tags.
LinePropertyTags CDrawLine::BaseTags(const char* key) {
    return {{LinePropertyTag::kLine, this, 0},
            {LinePropertyTag::kFigure, host != nullptr ? host->GetFigure() : nullptr, 0},
            {LinePropertyTag::kPen, &pen, kPenBlockBytes},
            {LinePropertyTag::kTypeKey, const_cast<char*>(key), 0}};
}

LinePropertyTags CDrawLine::StyleLineTags(const char* key) {
    LinePropertyTags tags = BaseTags(key);
    tags.push_back({LinePropertyTag::kStyleWord, &m_style, sizeof(m_style)});
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    return tags;
}

bool CDrawLine::EditStyleLineProperties(CUOView* view, const char* key) {
    if (host == nullptr || view == nullptr)
        return false;
    // The sheet's result is not looked at: the save command goes out however the sheet was closed.
    view->EditLineProperties(StyleLineTags(key));
    SendSaveCommand(view);
    return true;
}

void CDrawLine::SendSaveCommand(CUOView* view) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
    HWND window = frame != nullptr ? frame->GetFrameWindow() : nullptr;
    // SendMessage returns only after the window has handled the command, so the save request is
    // processed before the caller goes on. Without a frame or window nothing is sent.
    if (window != nullptr)
        ::SendMessage(window, WM_COMMAND, kSaveLinesCommand, 0);
}

void CDrawLine::DrawSegment(CDC* dc, const CMathBreakLine& piece) {
    if (piece.IsEmpty())
        return;
    // The ends are a start and a finish, not an ordered rectangle: left may exceed right. GDI
    // leaves out the last pixel of LineTo.
    dc->MoveTo(piece.ends.left, piece.ends.top);
    dc->LineTo(piece.ends.right, piece.ends.bottom);
}

bool CDrawLine::TakeFirstPiece(CMathBreakLine* piece) {
    *piece = GetSegment(1);
    if (piece->IsEmpty())
        return false;
    // While the line is tracked its rectangle is the base from which the drag is measured, so
    // replacing it with a clipped piece would shift the result.
    if (tracking == 0 && !HasFlag(kPreview))
        m_rect = piece->ends;
    return true;
}

// The points may be any two opposite corners, in either order; if they share an x or a y, the box
// has no area and nothing is filled.
void CDrawLine::FillBand(CDC* dc, POINT a, POINT b, COLORREF colour) {
    const POINT corners[] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    FillTranslucent(dc, corners, 4, colour);
}

void CDrawLine::FillTranslucent(CDC* dc, const POINT* points, int count, COLORREF colour, BYTE alpha) {
    if (count < 3)
        return;
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    const int width = box.right - box.left, height = box.bottom - box.top;
    // Points all in one row or column leave no area to fill, and a bitmap of zero size is of no
    // use.
    if (width <= 0 || height <= 0)
        return;
    // The polygon is painted over a copy of what lies beneath and the copy blended back: outside the
    // polygon the copy equals the picture, so only the polygon takes the wash.
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap picture;
    // Made compatible with the target DC, not the memory DC: a new memory DC holds a monochrome
    // bitmap, and one modelled on it would lose the colours.
    picture.CreateCompatibleBitmap(dc, width, height);
    CBitmap* old = memory.SelectObject(&picture);
    memory.BitBlt(0, 0, width, height, dc, box.left, box.top, SRCCOPY);
    std::vector<POINT> shifted(points, points + count);
    // The bitmap starts at the box's corner, so with a box left of 100 a point at x 130 is painted
    // at 30.
    for (POINT& p : shifted) {
        p.x -= box.left;
        p.y -= box.top;
    }
    {
        // The inner block puts the old brush and pen back before the brush is destroyed. The null
        // pen keeps an outline from being drawn around the wash.
        CBrush brush(colour);
        platform::ScopedSelect brushScope(memory.GetSafeHdc(), static_cast<HBRUSH>(brush));
        platform::ScopedSelect penScope(memory.GetSafeHdc(), GetStockObject(NULL_PEN));
        memory.Polygon(shifted.data(), count);
    }
    // The last 0 means no per-pixel alpha, only the constant one. At 40 of 255, red over white
    // keeps 215/255 of the white's green and blue, giving (255,215,215).
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    dc->AlphaBlend(box.left, box.top, width, height, &memory, 0, 0, width, height, blend);
    // The bitmap must be out of the DC before its destructor deletes it, as GDI does not delete a
    // selected bitmap.
    memory.SelectObject(old);
}
