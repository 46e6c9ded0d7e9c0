/*
 * Puts an object around a device context handle so that drawing code can pass a CDC* about instead
 * of a raw HDC. The handle in m_hDC is the state the inline calls share; all real drawing state,
 * such as colours, clip and mapping, lives behind it. Overloads taking a rectangle, point or size
 * unpack it and go through the coordinate overload, so a change there reaches both. An object
 * starts without a handle and gets one from Attach, CreateDC or CreateCompatibleDC before it is
 * drawn with. State changes last until they are undone, either by putting back the returned old
 * value or by a SaveDC and RestoreDC pair.
 */
#pragma once
// The class library's device context: every call forwards to the handle functions, and the
// Select calls hand back the previously selected object as the class library does.
#include "platform/gdi/draw_state.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gradient.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/path.h"
#include "platform/gdi/printer_dc.h"

class CDC {
public:
    CDC() = default;
    // Virtual because contexts that override the colour and fill calls may be destroyed through a
    // CDC*. A memory DC made by CreateCompatibleDC is deleted along with its object.
    virtual ~CDC();
    // Copying is barred because two objects holding the same m_hDC would both answer for deleting
    // it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    // Lets a CDC object go straight to the global handle functions. A CDC* does not convert;
    // dereference it or use m_hDC.
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    // As in the class library, the returned object is not the caller's to delete.
    static CDC* FromHandle(HDC dc);

    // A null dc is accepted. A fresh memory DC is monochrome, so a bitmap made compatible with it
    // has one bit per pixel; make colour bitmaps compatible with the screen or target DC instead.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // The leading :: is essential here and below: without it the name would find this member and
    // not the global function.
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // The colour, selection and fill calls are virtual so that a context which changes colours on
    // the way (a chart printing dark ink on white paper) is obeyed by drawing code holding a CDC*.
    virtual CPen* SelectObject(CPen* pen);
    // Keep the returned pointer and select it again before the new object is destroyed, or the DC
    // is left with an object that no longer exists.
    virtual CBrush* SelectObject(CBrush* brush);
    // Fonts and bitmaps are not virtual: a derived class that redeclares these is not reached
    // through a CDC*.
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Chosen when only the base type is known. A derived class overriding one SelectObject hides
    // the other overloads for callers using its own type, unless it brings them back with a using
    // declaration.
    virtual CGdiObject* SelectObject(CGdiObject* object);
    // Differs from its siblings: the result is a region code, not an earlier object, so there is
    // nothing to select back.
    int SelectObject(CRgn* region) { return SelectClipRgn(region); }
    // Goes straight to the handle function, so overrides of the pointer versions are not
    // consulted.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    virtual CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    virtual COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    virtual COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    // In GDI, extents count only in the isotropic and anisotropic mapping modes, so call
    // SetMapMode first.
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // A RECT is four LONGs in the order left, top, right, bottom, so it can be read as two points:
    // {1, 2, 5, 6} becomes (1, 2) and (5, 6). The corners are converted separately and not
    // reordered, so a mapping with a flipped axis can leave top greater than bottom.
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

    // The result is the level to hand to RestoreDC; 0 means nothing was saved.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    // Null removes the clip region. It has to be tested before the dereference that fetches the
    // handle.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr); }
    // In GDI a null region is accepted only with RGN_COPY, where it resets the clip.
    int SelectClipRgn(CRgn* region, int mode) {
        return ::ExtSelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr, mode);
    }
    // Can only shrink the visible area. To widen it again, restore a saved state or select another
    // clip region.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT out) const { return ::GetClipBox(m_hDC, out); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    // Returns the position before the move, which is where the next LineTo would have started.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    // The end point is not painted: with a one-pixel pen, going from (0, 0) to (3, 0) colours x 0,
    // 1 and 2.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // The polygons' points follow one another in a single array: counts {3, 4} with polygons 2
    // reads seven points.
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons) {
        return ::PolyPolygon(m_hDC, points, counts, polygons);
    }
    // Right and bottom are exclusive: (0, 0, 4, 4) puts the border on rows and columns 0 and 3 and
    // fills 1 and 2 with the current brush.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL RoundRect(LPCRECT r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // The two points only give directions from the centre of the ellipse, so they need not lie on
    // the curve.
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Arc(LPCRECT r, POINT start, POINT end) {
        return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Pie(LPCRECT r, POINT start, POINT end) {
        return Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Chord(LPCRECT r, POINT start, POINT end) {
        return Chord(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    // A null brush is passed on as a null handle rather than dereferenced.
    virtual void FillRect(LPCRECT rect, CBrush* brush) {
        ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr);
    }
    void FrameRect(LPCRECT rect, CBrush* brush) {
        ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr);
    }
    // Like the class library, these leave the background colour set to the (last) colour used.
    virtual void FillSolidRect(LPCRECT rect, COLORREF color);
    // Takes a width and height, not right and bottom edges. Both overloads are virtual, so a
    // derived context that changes colours must cover both.
    virtual void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // The second colour owns the two corners where the colours meet. For (1, 1, 5, 4) the first
    // covers x 1 to 3 of the top row and y 1 to 2 of the left column; the second takes all of
    // column 4 and row 3.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) {
        return ::DrawFrameControl(m_hDC, rect, type, state);
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    // The overload supplies the DST_ kind itself, so flags should hold only the state bits; a
    // second kind would be merged in by the OR.
    BOOL DrawState(CPoint at, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr) {
        return ::DrawState(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, size.cx,
                           size.cy, flags | DST_ICON);
    }
    BOOL DrawState(CPoint at, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr) {
        return ::DrawState(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, at.x, at.y, size.cx,
                           size.cy, flags | DST_BITMAP);
    }
    // With prefixText an ampersand marks the underlined letter. Length 0 means the text is
    // null-terminated.
    BOOL DrawState(CPoint at, CSize size, LPCTSTR text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   HBRUSH brush = nullptr) {
        return ::DrawState(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(length),
                           at.x, at.y, size.cx, size.cy, flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
    }

    // Drawing calls made between BeginPath and EndPath are recorded as an outline instead of
    // painted; the fill and stroke calls need the finished path.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    // Filling or stroking uses the path up, so FillPath followed by StrokePath would find nothing
    // to stroke. Use this call to get both.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }

    // The untyped initData must point to a DEVMODE or be null. The result is that of Attach, not
    // of the creation itself.
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData) {
        return Attach(::CreateDC(driver, device, output, static_cast<const DEVMODE*>(initData)));
    }
    // A job runs StartDoc, then StartPage and EndPage around each page, then EndDoc; AbortDoc
    // gives it up.
    int StartDoc(const DOCINFO* info) { return ::StartDoc(m_hDC, info); }
    int StartDoc(LPCTSTR docName) {
        const DOCINFO info{sizeof(DOCINFO), docName, nullptr, nullptr, 0};
        return ::StartDoc(m_hDC, &info);
    }
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // The mode decides how mesh is read, as GRADIENT_RECT or GRADIENT_TRIANGLE records, and count
    // is the number of those records, not of vertices.
    BOOL GradientFill(const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG count,
                      ULONG mode) {
        return ::GradientFill(m_hDC, vertices, vertexCount, mesh, count, mode);
    }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // Drawn by inverting, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    // A null source is allowed for raster operations that read none, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
    }
    // With AC_SRC_ALPHA the source colours must already be multiplied by their alpha.
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs,
                    BLENDFUNCTION blend) {
        return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, blend);
    }
    // Unlike FillRect, this dereferences both pointers, so neither may be null.
    virtual BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
    // Here the colour is the boundary at which filling stops; ExtFloodFill can instead treat it as
    // the surface to replace, depending on type.
    virtual BOOL FloodFill(int x, int y, COLORREF color) { return ::FloodFill(m_hDC, x, y, color); }
    virtual BOOL ExtFloodFill(int x, int y, COLORREF color, UINT type) {
        return ::ExtFloodFill(m_hDC, x, y, color, type);
    }
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
        return ::FrameRgn(m_hDC, *region, *brush, w, h);
    }
    BOOL InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, *region); }
    BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, *region); }
};
