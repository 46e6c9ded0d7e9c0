/*
 * Wraps each kind of drawing handle in a class whose creation methods call the global function of
 * the same name and pass the new handle to Attach. CGdiObject keeps that one handle, and the
 * derived classes convert it to their own handle type, so an object can be passed straight to the
 * global functions. Queries run the other way, through GetObject with the size of the matching
 * record. Inside the classes the global functions need the :: prefix, because the member of the
 * same name hides them.
 */
#pragma once
// The class library's drawing objects: thin owners of the handles of gdi_objects.h. FromHandle
// gives the object that owns a handle, or a wrapper kept per thread for handles nobody owns (such as
// what SelectObject hands back), as the ported code expects from the class library.
#include "platform/base/geometry_classes.h"
#include "platform/gdi/gdi_api.h"

// Base of the wrappers, with one handle or null. Copying is deleted because two objects would
// otherwise hold the same handle and both answer for its deletion.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    // Reads the member directly, so it must be called on an existing object; null means no handle
    // is attached.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // Returns the number of bytes copied, the size needed when `out` is null, or 0 for an unknown
    // handle.
    int GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
    // GetStockObject returns the same handle for an index each time, and the global DeleteObject
    // leaves such handles in place.
    BOOL CreateStockObject(int index);
    static CGdiObject* FromHandle(HGDIOBJ object);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // The result of CreatePen is dropped here. A caller that must know whether creation worked can
    // default-construct the pen and call CreatePen itself.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* log) { return Attach(::CreatePenIndirect(log)); }
    int GetLogPen(LOGPEN* out) const { return GetObject(sizeof(LOGPEN), out); }
    // The cast does not check the object type at run time, so the attached handle must really be a
    // pen. The same holds for the conversions of the other classes.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN pen);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, because COLORREF is a plain integer and any number could otherwise turn silently
    // into a brush.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    // CBitmap is defined further down, so the parameter type declares it in place.
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* log) { return Attach(::CreateBrushIndirect(log)); }
    // For a pattern brush the record holds the style alone: lbHatch reads 0, not the bitmap.
    int GetLogBrush(LOGBRUSH* out) const { return GetObject(sizeof(LOGBRUSH), out); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* log) { return Attach(::CreateFontIndirect(log)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR face) {
        return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline,
                                   strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily,
                                   face));
    }
    // A font of the size in tenths of a point on the device context (null: the screen).
    BOOL CreatePointFont(int tenthsOfPoint, LPCTSTR face, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* out) const { return GetObject(sizeof(LOGFONT), out); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
        return Attach(::CreateBitmap(width, height, planes, bitsPixel, bits));
    }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // A bitmap resource by id or name (see load_image.h).
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap);
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    // Reads the four edges here, so `r` must not be null.
    BOOL CreateEllipticRgnIndirect(LPCRECT r) {
        return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
    }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode) {
        return Attach(::CreatePolygonRgn(points, count, mode));
    }
    // Changes the region already held; no new handle is created or attached, unlike CreateRectRgn.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    void SetRectRgn(LPCRECT r) { ::SetRectRgn(*this, r->left, r->top, r->right, r->bottom); }
    // The result goes into the region this object already holds. A null operand is passed on as a
    // null handle, which CopyRgn relies on, since RGN_COPY takes one source.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
        return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
    }
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    // `other` is dereferenced, so it must not be null.
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT out) const { return ::GetRgnBox(*this, out); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT r) const { return ::RectInRegion(*this, r); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN region);
};

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
