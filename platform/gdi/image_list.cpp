/*
 * Stores image lists as vectors of ARGB pictures behind handles, and wraps them in CImageList
 * objects. Bitmaps and icons are cut or scaled to the list's cell size and their masks turned into
 * alpha on the way in; background, blend and mask styles are applied to a copy at draw time. The
 * handle functions do the work, and CImageList forwards to them. A second table maps each attached
 * handle to its CImageList, so FromHandle can return the owner instead of a temporary wrapper.
 */
#include "platform/gdi/image_list.h"

#include <map>
#include <mutex>

#include "platform/base/last_error.h"
#include "platform/base/locked_map.h"
#include "platform/gdi/handle_table.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/sys_colors.h"

using namespace platform;

namespace {

// Stored pictures are meant to be cx by cy; drawing and GetImageInfo rely on that. Of `flags`,
// only ILC_MASK is consulted here, and it decides whether transparency is kept. The background
// starts as CLR_NONE, which draws transparently.
struct ImageListObject {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF bkColor = CLR_NONE;
    std::vector<ArgbImage> images;

    bool Masked() const { return flags & ILC_MASK; }
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(images.size()); }
};

HandleTable<ImageListObject, HIMAGELIST>& Lists() {
    static auto* table = new HandleTable<ImageListObject, HIMAGELIST>(0x1000);
    return *table;
}

// Sets the last error itself, so callers simply return their failure value. The table's lock
// covers the lookup only, not later work on the list.
std::shared_ptr<ImageListObject> FindList(HIMAGELIST handle) {
    auto list = Lists().Find(handle);
    if (!list)
        SetLastError(ERROR_INVALID_PARAMETER);
    return list;
}

// The cx-wide pictures of a bitmap; a list without ILC_MASK keeps them opaque.
std::vector<ArgbImage> SplitBitmap(const ImageListObject& list, HBITMAP image, HBITMAP mask,
                                   const std::optional<COLORREF>& maskColor) {
    std::vector<ArgbImage> out;
    auto bitmap = FindGdi<BitmapObject>(image);
    if (!bitmap || list.cx <= 0)
        return out;
    // Without ILC_MASK both the mask bitmap and the mask colour are ignored.
    auto maskBitmap = list.Masked() ? FindGdi<BitmapObject>(mask) : nullptr;
    const uint32_t key = maskColor ? ColorToPixel(*maskColor) : 0;
    // Only whole cells are taken: a bitmap 100 wide with cx 32 gives pictures at 0, 32 and 64, and
    // the last 4 columns are dropped. A bitmap narrower than cx gives none, which the callers
    // treat as failure.
    for (int left = 0; left + list.cx <= bitmap->Width(); left += list.cx) {
        ArgbImage picture = ReadBitmapImage(*bitmap, left, 0, list.cx, list.cy);
        if (maskBitmap)
            ApplyMask(picture, *maskBitmap, left, 0);
        // Pixels of the key colour become transparent. Alpha is left out of the comparison, so
        // only the colour has to match.
        if (maskColor && list.Masked())
            for (uint32_t& p : picture.pixels)
                if ((p & 0xFFFFFFu) == key)
                    p = 0;
        out.push_back(std::move(picture));
    }
    return out;
}

int Append(HIMAGELIST handle, HBITMAP image, HBITMAP mask, const std::optional<COLORREF>& maskColor) {
    auto list = FindList(handle);
    if (!list)
        return -1;
    std::vector<ArgbImage> pictures = SplitBitmap(*list, image, mask, maskColor);
    if (pictures.empty())
        return -1;
    // Taken before the insertion: a list of 4 that gains 3 pictures returns 4, and they occupy 4
    // to 6.
    const int first = static_cast<int>(list->images.size());
    for (ArgbImage& p : pictures)
        list->images.push_back(std::move(p));
    return first;
}

// The picture as a draw style shows it: the mask in black and white, or the image blended with
// the highlight colour and laid on the background colour.
ArgbImage StyledPicture(const ImageListObject& list, const ArgbImage& image, COLORREF bk, COLORREF fg,
                        UINT style) {
    ArgbImage out = image;
    // The mask style wins over all others: blend and background are not looked at.
    if (style & ILD_MASK) {
        for (uint32_t& p : out.pixels)
            p = Opaque(Alpha(p) ? 0 : 0xFFFFFF);
        return out;
    }
    // Tinting comes before the background, while alpha still tells picture from surroundings;
    // afterwards every pixel is opaque and the paper would be tinted too. If both blend flags are
    // set, ILD_BLEND50 decides the weight.
    if ((style & (ILD_BLEND25 | ILD_BLEND50)) && fg != CLR_NONE) {
        const uint32_t tint = ColorToPixel(fg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : fg);
        const uint32_t weight = (style & ILD_BLEND50) ? 128 : 64;
        for (uint32_t& p : out.pixels)
            if (Alpha(p))
                p = MixPixel(p, tint, weight);
    }
    // CLR_DEFAULT means the list's own colour, which may itself be CLR_NONE; then the picture
    // keeps its alpha.
    const COLORREF background = bk == CLR_DEFAULT ? list.bkColor : bk;
    if (!(style & ILD_TRANSPARENT) && background != CLR_NONE) {
        const uint32_t paper = Opaque(ColorToPixel(background));
        // Each pixel is mixed over the paper by its own alpha, so soft edges blend into the
        // background colour, and the result is opaque.
        for (uint32_t& p : out.pixels)
            p = Opaque(MixPixel(paper, p, Alpha(p)));
    }
    return out;
}

} // namespace

// The initial and grow counts are ignored, since the vector grows as pictures are added. The list
// starts empty.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_shared<ImageListObject>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    return Lists().Add(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (Lists().Remove(list))
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    return Append(list, image, mask, std::nullopt);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
    return Append(list, image, nullptr, mask);
}

// Scales the icon to the cell size, then replaces the picture at `index` or appends for -1. The
// list keeps its own picture, so the icon may be destroyed afterwards.
int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON handleIcon) {
    auto list = FindList(handle);
    auto icon = FindIcon(handleIcon);
    if (!list || !icon || (index != -1 && !list->Has(index)))
        return -1;
    ArgbImage picture = icon->image.Scaled(list->cx, list->cy);
    // A list without a mask cannot show transparency, so transparent pixels become opaque black.
    if (!list->Masked())
        for (uint32_t& p : picture.pixels)
            p = Opaque(Alpha(p) ? p : 0);
    if (index == -1) {
        list->images.push_back(std::move(picture));
        return static_cast<int>(list->images.size()) - 1;
    }
    list->images[index] = std::move(picture);
    return index;
}

// Uses only the first cell of the bitmap, even if it holds more. Unlike ImageList_ReplaceIcon, -1
// is refused. The old picture stays if the bitmap yields no cell.
BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
    auto list = FindList(handle);
    if (!list || !list->Has(index))
        return FALSE;
    std::vector<ArgbImage> pictures = SplitBitmap(*list, image, mask, std::nullopt);
    if (pictures.empty())
        return FALSE;
    list->images[index] = std::move(pictures.front());
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
    auto list = FindList(handle);
    if (!list || (index != -1 && !list->Has(index)))
        return FALSE;
    if (index == -1)
        list->images.clear();
    else
        list->images.erase(list->images.begin() + index);
    return TRUE;
}

// An unknown handle gives 0 just like an empty list; only the last error tells them apart.
int ImageList_GetImageCount(HIMAGELIST handle) {
    auto list = FindList(handle);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
    auto list = FindList(handle);
    if (!list)
        return FALSE;
    // Shrinking drops pictures from the end; growing appends blank ones of the cell size, to be
    // filled by a replace call.
    list->images.resize(count, ArgbImage(list->cx, list->cy));
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    auto list = FindList(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
    auto list = FindList(handle);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    list->cx = cx;
    list->cy = cy;
    // The stored pictures have the old size and are not rescaled, so they are dropped, even if the
    // size is unchanged.
    list->images.clear();
    return TRUE;
}

// The colour is only remembered, not painted into the pictures, so a change shows at the next
// draw. CLR_NONE as the result means either no previous colour or an unknown handle.
COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
    auto list = FindList(handle);
    if (!list)
        return CLR_NONE;
    const COLORREF old = list->bkColor;
    list->bkColor = color;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
    auto list = FindList(handle);
    return list ? list->bkColor : CLR_NONE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* out) {
    auto list = FindList(handle);
    if (!list || !list->Has(index) || !out)
        return FALSE;
    out->hbmImage = CreateBitmapFromImage(list->images[index]);
    out->hbmMask = list->Masked() ? CreateMaskFromImage(list->images[index]) : nullptr;
    out->Unused1 = out->Unused2 = 0;
    // Each picture gets a bitmap of its own instead of sharing one strip, so its rectangle starts
    // at 0,0 whatever the index.
    out->rcImage = RECT{0, 0, list->cx, list->cy};
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style) {
    auto list = FindList(handle);
    auto d = FindDC(dc);
    if (!list || !d || !list->Has(index))
        return FALSE;
    // dx and dy cut the picture from its top left corner and never stretch it: with cx 32, dx 16
    // draws the left half and dx 100 draws 32 columns. Negative values act like 0.
    const int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
    const int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
    const ArgbImage picture = StyledPicture(*list, list->images[index].Crop(0, 0, w, h), bk, fg, style);
    DrawImage(*d, picture, RECT{x, y, x + w, y + h});
    return TRUE;
}

// Makes a new icon with a copy of the stored picture; the caller ends it with DestroyIcon. The
// flags are ignored, so no draw style is applied.
HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
    auto list = FindList(handle);
    if (!list || !list->Has(index))
        return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->image = list->images[index];
    return AddIcon(std::move(icon));
}

HIMAGELIST ImageList_LoadImage(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF mask, UINT type,
                               UINT flags) {
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(instance, name, IMAGE_BITMAP, 0, 0, flags));
    auto pixels = FindGdi<BitmapObject>(bitmap);
    if (!pixels)
        return nullptr;
    // Without a width the cells are square: a 64x16 bitmap gives four pictures of 16x16.
    const int width = cx > 0 ? cx : pixels->Height();
    HIMAGELIST list =
        ImageList_Create(width, pixels->Height(), ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0),
                         pixels->Width() / width, grow);
    if (mask != CLR_NONE)
        ImageList_AddMasked(list, bitmap, mask);
    else
        ImageList_Add(list, bitmap, nullptr);
    // The pictures were copied into the list, so the loaded bitmap is no longer needed.
    DeleteObject(bitmap);
    return list;
}

namespace {

using OwnerTable = LockedMap<HIMAGELIST, CImageList*>;
// Never deleted, so the destructor of a static CImageList can still unregister itself at exit.
OwnerTable& Owners() {
    static auto* owners = new OwnerTable;
    return *owners;
}

// Wrappers handed out by FromHandle leave the list alive when they go.
struct DetachingDelete {
    void operator()(CImageList* list) const {
        // Clearing the handle first makes the destructor's DeleteImageList return early; otherwise
        // it would destroy a list the wrapper does not own.
        list->m_hImageList = nullptr;
        delete list;
    }
};

} // namespace

CImageList::~CImageList() {
    DeleteImageList();
}

// Takes ownership: the destructor will destroy the list. If two objects attach the same handle,
// the later one is what FromHandle returns.
BOOL CImageList::Attach(HIMAGELIST list) {
    if (!list)
        return FALSE;
    m_hImageList = list;
    OwnerTable& owners = Owners();
    std::lock_guard lock(owners.mutex);
    owners.entries[list] = this;
    return TRUE;
}

// Gives the handle back with the list still alive, and the caller becomes responsible for it. The
// entry is erased only if it names this object, so another object's later Attach stays registered.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    OwnerTable& owners = Owners();
    std::lock_guard lock(owners.mutex);
    if (auto it = owners.entries.find(list); it != owners.entries.end() && it->second == this)
        owners.entries.erase(it);
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    // Detach runs first, so the object is unregistered and empty before the list goes, and
    // FromHandle cannot find it under a dead handle.
    return ImageList_Destroy(Detach());
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (!list)
        return nullptr;
    {
        // The inner block releases the lock before the wrapper cache is used; that cache is per
        // thread and needs none.
        OwnerTable& owners = Owners();
        std::lock_guard lock(owners.mutex);
        if (auto it = owners.entries.find(list); it != owners.entries.end())
            return it->second;
    }
    // A wrapper lives until its thread ends, and the same handle gives the same pointer each time.
    // Handle values are not reused, so a cached wrapper can never come to stand for a different
    // list.
    thread_local std::map<HIMAGELIST, std::unique_ptr<CImageList, DetachingDelete>> temporaries;
    auto& wrapper = temporaries[list];
    if (!wrapper) {
        wrapper.reset(new CImageList);
        // Set directly instead of through Attach, which would register the temporary wrapper as
        // the owner.
        wrapper->m_hImageList = list;
    }
    return wrapper.get();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    // The old list must go first, because Attach simply overwrites the handle. If creation then
    // fails, Attach gets null and returns FALSE, leaving the object empty.
    DeleteImageList();
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask) {
    DeleteImageList();
    return Attach(ImageList_LoadBitmap(nullptr, bitmapName, cx, grow, mask));
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
    return ImageList_Add(m_hImageList, image ? HBITMAP(*image) : nullptr, mask ? HBITMAP(*mask) : nullptr);
}

// The colour takes the place of a mask bitmap; it has an effect only in a list created with
// ILC_MASK.
int CImageList::Add(CBitmap* image, COLORREF mask) {
    return ImageList_AddMasked(m_hImageList, image ? HBITMAP(*image) : nullptr, mask);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
    return ImageList_Replace(m_hImageList, index, image ? HBITMAP(*image) : nullptr,
                             mask ? HBITMAP(*mask) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
    return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}

// A null `dc` gives FALSE before it is dereferenced. A size of 0 in either direction means the
// full cell.
BOOL CImageList::DrawEx(CDC* dc, int index, POINT at, SIZE size, COLORREF bk, COLORREF fg, UINT style) {
    return dc &&
           ImageList_DrawEx(m_hImageList, index, dc->m_hDC, at.x, at.y, size.cx, size.cy, bk, fg, style);
}
