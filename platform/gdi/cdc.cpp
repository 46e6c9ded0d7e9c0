/*
 * Wraps GDI handles in objects and keeps track of which object must delete which handle. Attach
 * records an owner, Detach removes it, and a destructor deletes its handle only while the record
 * still names that very object. Owners of pens, brushes, fonts, bitmaps and regions are in one
 * locked table for the process, while owners of device contexts are in a map per thread. The
 * FromHandle functions return the recorded owner or else a per-thread wrapper that owns nothing.
 * The drawing state methods mostly forward to the global call of similar name with m_hDC.
 */
#include "platform/gdi/cdc.h"

#include "platform/base/locked_map.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_recorder.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Objects that own a handle. One table for the process, never destroyed: an object may be made on
// one thread and destroyed on another, and an object with static storage (a module's colour table)
// is destroyed at exit, after every thread's own storage is gone.
using OwnerTable = platform::LockedMap<HGDIOBJ, CGdiObject*>;
// Built on first use, so an object with static storage in another module can attach during
// start-up, whatever the order of initialisation.
OwnerTable& Owners() {
    static auto* table = new OwnerTable;
    return *table;
}

// The lock covers the lookup alone; the returned pointer is good only as long as that owner lives.
CGdiObject* OwnerOf(HGDIOBJ handle) {
    OwnerTable& table = Owners();
    std::lock_guard guard(table.mutex);
    auto it = table.entries.find(handle);
    return it == table.entries.end() ? nullptr : it->second;
}

// Takes the handle out of the table when `object` owns it; true when it did.
bool Disown(HGDIOBJ handle, const CGdiObject* object) {
    OwnerTable& table = Owners();
    std::lock_guard guard(table.mutex);
    auto it = table.entries.find(handle);
    // Several wrappers can carry the same handle, so the entry must name this one. Test and erase
    // share one lock, so no other thread can change the owner between them.
    if (it == table.entries.end() || it->second != object)
        return false;
    table.entries.erase(it);
    return true;
}

// Wrappers made on request for handles nobody owns live as long as the thread, like the class
// library's temporary objects between idle times.
template <typename T> T* Wrapper(HGDIOBJ handle) {
    if (!handle)
        return nullptr;
    // Falls through both when nobody owns the handle and when the owner is of another type.
    if (auto* typed = dynamic_cast<T*>(OwnerOf(handle)))
        return typed;
    // Each T has its own map on each thread, so a pen wrapper and a brush wrapper never compete
    // for a slot, and repeated calls with one handle return the same object.
    thread_local std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporaries;
    auto& slot = temporaries[handle];
    if (!dynamic_cast<T*>(slot.get())) {
        slot = std::make_unique<T>();
        // Set directly rather than through Attach: the wrapper stays out of the owner table, and
        // its destructor leaves the handle alone.
        slot->m_hObject = handle;
    }
    return static_cast<T*>(slot.get());
}

// Needs no lock, being per thread; in return, a CDC attached on one thread is not found as the
// owner on another.
std::map<HDC, CDC*>& DcOwners() {
    thread_local std::map<HDC, CDC*> owners;
    return owners;
}

} // namespace

// The entry goes before the handle, so a new object that gets the same handle value cannot meet a
// stale owner. Wrappers for stock or borrowed handles fail the test and delete nothing.
CGdiObject::~CGdiObject() {
    if (Disown(m_hObject, this))
        ::DeleteObject(m_hObject);
}

// Refusing null lets the Create functions pass a result straight in and return FALSE on failure.
// Attaching a handle that already has an owner moves ownership here; the earlier wrapper keeps its
// copy of the handle but no longer deletes it.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object)
        return FALSE;
    m_hObject = object;
    OwnerTable& table = Owners();
    std::lock_guard guard(table.mutex);
    table.entries[object] = this;
    return TRUE;
}

// From here on the caller is responsible for the handle. On a wrapper that was not the owner, the
// real owner's entry stays.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    Disown(handle, this);
    m_hObject = nullptr;
    return handle;
}

// Unlike the destructor, this deletes the handle even when the wrapper does not own it. Detach
// runs first, so the destructor later finds nothing to do.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

// Bypasses Attach, because stock objects belong to the system and must not be deleted with the
// wrapper.
BOOL CGdiObject::CreateStockObject(int index) {
    m_hObject = ::GetStockObject(index);
    return m_hObject != nullptr;
}

// The handle's actual kind picks the wrapper class; kinds not listed, and handles GetObjectType
// does not recognise, give nullptr.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    switch (GetObjectType(object)) {
    case OBJ_PEN:
        return Wrapper<CPen>(object);
    case OBJ_BRUSH:
        return Wrapper<CBrush>(object);
    case OBJ_FONT:
        return Wrapper<CFont>(object);
    case OBJ_BITMAP:
        return Wrapper<CBitmap>(object);
    case OBJ_REGION:
        return Wrapper<CRgn>(object);
    default:
        return nullptr;
    }
}

// The typed versions do not check the kind of handle, so the caller must pass the right one.
CPen* CPen::FromHandle(HPEN pen) {
    return Wrapper<CPen>(pen);
}
CBrush* CBrush::FromHandle(HBRUSH brush) {
    return Wrapper<CBrush>(brush);
}
CFont* CFont::FromHandle(HFONT font) {
    return Wrapper<CFont>(font);
}
BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCTSTR face, CDC* dc) {
    // Without a DC, a temporary memory DC supplies the resolution and is deleted once measured.
    HDC measured = dc != nullptr ? dc->m_hDC : ::CreateCompatibleDC(nullptr);
    // 720 is 72 points per inch times ten. A size of 120 (12 points) at 96 dots per inch gives 120
    // * 96 / 720 = 16, and 85 gives 11, since the division drops the fraction. The minus sign asks
    // for character height rather than cell height.
    const int height = -(tenthsOfPoint * ::GetDeviceCaps(measured, LOGPIXELSY) / 720);
    if (dc == nullptr)
        ::DeleteDC(measured);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return Wrapper<CBitmap>(bitmap);
}
CRgn* CRgn::FromHandle(HRGN region) {
    return Wrapper<CRgn>(region);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap && Attach(::CreatePatternBrush(*bitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() {
    // count comes first because operator[] would insert an empty entry for a DC that nobody owns.
    if (m_hDC && DcOwners().count(m_hDC) && DcOwners()[m_hDC] == this) {
        HDC dc = Detach();
        ::DeleteDC(dc);
    }
}

BOOL CDC::Attach(HDC dc) {
    if (!dc)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    DcOwners()[dc] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    auto& owners = DcOwners();
    // A temporary wrapper may be detached too; the comparison keeps it from removing the real
    // owner's entry.
    if (auto it = owners.find(dc); it != owners.end() && it->second == this)
        owners.erase(it);
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc)
        return nullptr;
    // This call also creates the owner map before `temporaries`. Thread-local objects are
    // destroyed in reverse order, so the map is still there when the temporary wrappers'
    // destructors consult it.
    if (auto it = DcOwners().find(dc); it != DcOwners().end())
        return it->second;
    thread_local std::map<HDC, std::unique_ptr<CDC>> temporaries;
    auto& slot = temporaries[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        // Filled in without Attach, so the destructor finds no owner entry and does not delete a
        // borrowed DC.
        slot->m_hDC = slot->m_hAttribDC = dc;
    }
    return slot.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

// Deletes the DC whether or not this object is its recorded owner; afterwards both handle members
// are null.
BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Returns the previously selected pen so that the caller can select it back. If no object owns
// that pen, the result is this thread's temporary wrapper, which the caller must not delete.
CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(
        static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
// The previous object's class is found from its handle, as the argument's static type says nothing
// about it.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// In this and the following getters and setters the result starts at zero, so a call that fills
// nothing in yields (0, 0).
CPoint CDC::SetBrushOrg(int x, int y) {
    POINT old{};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::GetWindowOrg() const {
    POINT p{};
    ::GetWindowOrgEx(m_hDC, &p);
    return CPoint(p);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    POINT old{};
    ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}
CPoint CDC::SetViewportOrg(int x, int y) {
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::GetViewportOrg() const {
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}
CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE old{};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}
CSize CDC::GetWindowExt() const {
    SIZE s{};
    ::GetWindowExtEx(m_hDC, &s);
    return CSize(s);
}
CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE old{};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}
CSize CDC::GetViewportExt() const {
    SIZE s{};
    ::GetViewportExtEx(m_hDC, &s);
    return CSize(s);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::GetCurrentPosition() const {
    POINT p{};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}

// As FillRect with a solid brush of the colour, without making one: a paint fills cell after cell.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    // The background colour set above stays in the DC after the fill, and it changes even when
    // `rect` is null.
    auto d = platform::FindDC(m_hDC);
    if (!d || !rect)
        return;
    // Recorded in logical coordinates, before the mapping to device pixels, and under the name of
    // the call it stands for.
    platform::RecordDrawCall(m_hDC, "FillRect",
                             {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
    // R2_COPYPEN is passed explicitly, so the fill replaces what was there whatever drawing mode
    // the DC has.
    d->PaintSolid(platform::Region(d->ToDevice(*rect)), color, R2_COPYPEN);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // The right and bottom edges are exclusive: x = 10 and cx = 5 fill columns 10 to 14.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

// `r` must not be null: it is read here, before FillSolidRect could test it.
void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

// Top and left edges stop one pixel short; the right and bottom edges cover the corners.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // For a 4 x 3 box at (0, 0) the top edge takes columns 0 to 2, the left edge rows 0 and 1, the
    // right edge all of column 3 and the bottom edge all of row 2. The DC is left with bottomRight
    // as its background colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}
