/*
 * Turns resource names, numeric ids and file names into bitmap, icon and cursor handles. LoadImage
 * is the centre: it finds a file, lets CxImage decode it, and has MakeImage choose a frame, scale
 * it and register the result. The bitmap, icon and cursor functions are thin layers over it, apart
 * from the menu check mark and the standard icons, which are drawn in code. LoadIcon and
 * LoadSharedCursor go through one mutex-guarded cache and return shared handles, while the other
 * loaders create a new object on each call.
 */
#include "platform/gdi/load_image.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

namespace platform {

// Tries the plain name first, then .png, then the type's own extension, in the res folder beside
// the program; the first regular file wins. Icon id 128 is looked up as 128, 128.png and 128.ico.
// An empty result means that nothing was found.
std::string FindImageResource(LPCSTR name, UINT type) {
    if (!name)
        return {};
    // A numeric id is passed in the pointer itself, so it must be turned into digits and never
    // read as text.
    const std::string base = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
    std::vector<std::string> names{base};
    const char* own = type == IMAGE_ICON ? ".ico" : type == IMAGE_CURSOR ? ".cur" : ".bmp";
    for (const char* extension : {".png", own})
        names.push_back(base + extension);
    for (const std::string& candidate : names) {
        const std::string path = NativePath(WindowsPathFromNative(ProgramFolder()) + "res\\" + candidate);
        // The error code version reports a missing folder as "no such file" instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return {};
}

} // namespace platform

using namespace platform;

namespace {

// The frame nearest to the size asked for, or the largest when no size is asked for.
size_t NearestFrame(const DecodedImage& image, int cx, int cy) {
    // A higher score is better, so distances are negated. For 24x24, frames of 16x16 and 32x32
    // both score -16, and the earlier one stays because only a strictly better score replaces it.
    // Without a width the score is the area, and cy is not looked at.
    auto score = [&](const ArgbImage& f) {
        return cx > 0 ? -(std::llabs(f.width - cx) + std::llabs(f.height - cy)) : 1LL * f.width * f.height;
    };
    size_t best = 0;
    for (size_t i = 1; i < image.frames.size(); ++i)
        if (score(image.frames[i]) > score(image.frames[best]))
            best = i;
    return best;
}

// Expects a picture that has loaded at least one frame, since the chosen frame is used without a
// check.
HANDLE MakeImage(const CxImage& picture, UINT type, int cx, int cy, UINT flags) {
    const DecodedImage& frames = picture.Frames();
    // The system size replaces only the sides given as 0, and must be known before the nearest
    // frame is chosen. Bitmaps ignore the flag.
    if (type != IMAGE_BITMAP && (flags & LR_DEFAULTSIZE)) {
        const bool cursor = type == IMAGE_CURSOR;
        if (cx == 0)
            cx = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
        if (cy == 0)
            cy = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    }
    const size_t index =
        type == IMAGE_BITMAP ? static_cast<size_t>(picture.GetFrame()) : NearestFrame(frames, cx, cy);
    const ArgbImage& frame = frames.frames[index];
    // Each side is handled separately: a 16x16 frame with cx 32 and cy 0 becomes 32x16.
    const ArgbImage sized = frame.Scaled(cx > 0 ? cx : frame.width, cy > 0 ? cy : frame.height);
    if (type == IMAGE_BITMAP)
        return CreateBitmapFromImage(sized);
    auto icon = std::make_shared<IconObject>();
    icon->image = sized;
    icon->isIcon = type == IMAGE_ICON;
    // The hotspot moves with the scaling: (8, 8) in a 16x16 cursor becomes (16, 16) at 32x32. The
    // list of hotspots may be shorter than the list of frames, and then the icon object's own
    // default stays.
    if (!icon->isIcon && index < frames.hotspots.size() && frame.width > 0 && frame.height > 0)
        icon->hotspot = POINT{static_cast<LONG>(frames.hotspots[index].x * sized.width / frame.width),
                              static_cast<LONG>(frames.hotspots[index].y * sized.height / frame.height)};
    return AddIcon(std::move(icon));
}

// The standard icons, drawn once: a round or triangular sign with a white or black mark.
HICON DrawStandardIcon(ULONG_PTR id) {
    constexpr int kSize = 32;
    // The background is filled with this colour, which no sign uses, and whatever still shows it
    // after drawing becomes transparent.
    constexpr COLORREF kSee = RGB(255, 0, 255);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(kSize, kSize, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH see = CreateSolidBrush(kSee);
    const RECT all{0, 0, kSize, kSize};
    FillRect(dc, &all, see);
    DeleteObject(see);
    COLORREF sign = RGB(0, 84, 227), mark = RGB(255, 255, 255);
    const char* text = "i";
    // The starting values are the blue sign with "i", which 32516 keeps. 32513 is a red sign with
    // X, 32514 a question mark, 32515 a yellow triangle; other ids get no text, which selects the
    // small window drawn below.
    switch (id) {
    case 32513:
        sign = RGB(206, 32, 32), text = "X";
        break;
    case 32514:
        text = "?";
        break;
    case 32515:
        sign = RGB(250, 204, 20), mark = RGB(0, 0, 0), text = "!";
        break;
    case 32516:
        break;
    default:
        sign = RGB(255, 255, 255), mark = RGB(0, 84, 227), text = "";
        break;
    }
    HBRUSH fill = CreateSolidBrush(sign);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    HGDIOBJ oldPen = SelectObject(dc, edge);
    if (id == 32515) {
        const POINT triangle[] = {{16, 1}, {31, 30}, {1, 30}};
        Polygon(dc, triangle, 3);
    } else if (text[0]) {
        Ellipse(dc, 1, 1, 31, 31);
    } else {
        Rectangle(dc, 2, 4, 30, 28); // a window with its caption
        HBRUSH caption = CreateSolidBrush(mark);
        const RECT bar{3, 5, 29, 10};
        FillRect(dc, &bar, caption);
        DeleteObject(caption);
    }
    HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, mark);
    SetBkMode(dc, TRANSPARENT);
    // The triangle is wide only near its base, so its mark is centred on y 19, where the others
    // use 17.
    RECT box{0, id == 32515 ? 6 : 2, kSize, kSize};
    DrawText(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // GDI objects must not be deleted while selected, so the old ones go back first. The bitmap
    // likewise leaves the DC before its pixels are read and it is deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(font);
    DeleteObject(edge);
    DeleteObject(fill);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    auto icon = std::make_shared<IconObject>();
    icon->image = ReadBitmapImage(*FindGdi<BitmapObject>(bitmap), 0, 0, kSize, kSize);
    DeleteObject(bitmap);
    // The comparison ignores the alpha byte, and writing 0 clears it along with the colour.
    for (uint32_t& p : icon->image.pixels)
        if ((p & 0xFFFFFFu) == 0xFF00FFu)
            p = 0;
    return AddIcon(std::move(icon));
}

// Icons handed out by LoadIcon, by name, so repeated calls share one handle.
HICON SharedIcon(const std::string& key, const std::function<HICON()>& make) {
    // Both objects are deliberately never freed, so icons can still be requested while other
    // static objects are being destroyed at exit.
    static auto* mutex = new std::mutex;
    static auto* icons = new std::map<std::string, HICON>;
    // The lock is held while make runs, so two threads cannot create the same icon twice. For the
    // same reason make must not call SharedIcon itself, as this mutex is not recursive.
    std::lock_guard lock(*mutex);
    auto it = icons->find(key);
    // A caller may have destroyed the shared handle. The cached entry is then stale, and a new
    // icon takes its place.
    if (it != icons->end() && FindIcon(it->second))
        return it->second;
    HICON icon = make();
    // Failures are not remembered, so a later call tries again.
    if (icon)
        (*icons)[key] = icon;
    return icon;
}

} // namespace

HANDLE LoadImage(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    // A file name must be real text, so a numeric id together with LR_LOADFROMFILE is refused
    // before it could be read as a string.
    if (!name || type > IMAGE_CURSOR || ((flags & LR_LOADFROMFILE) && IS_INTRESOURCE(name))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string path = (flags & LR_LOADFROMFILE) ? std::string(name) : FindImageResource(name, type);
    CxImage picture;
    // A missing file and one that cannot be decoded give the same error code.
    if (path.empty() || !picture.Load(path.c_str())) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return MakeImage(picture, type, cx, cy, flags);
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    // The check mark has no file; it is drawn into a new 13x13 one-bit bitmap that the caller
    // owns. With an instance given, the same id is looked up as an ordinary resource.
    if (!instance && name == MAKEINTRESOURCE(OBM_CHECK)) {
        HBITMAP check = CreateBitmap(13, 13, 1, 1, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        {
            platform::ScopedSelect useBitmap(dc, check);
            RECT box{0, 0, 13, 13};
            DrawFrameControl(dc, &box, DFC_MENU, DFCS_MENUCHECK);
        }
        DeleteDC(dc);
        return check;
    }
    return static_cast<HBITMAP>(LoadImage(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    // Zero marks a text name, which is unambiguous because a null name has already been turned
    // away.
    const ULONG_PTR id = IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : 0;
    if (id >= 32512 && id <= 32517)
        return SharedIcon("standard " + std::to_string(id), [id] { return DrawStandardIcon(id); });
    // Id 128 and the text "128" share a key, which fits because FindImageResource looks for the
    // same files for both.
    const std::string key = id ? std::to_string(id) : std::string(name);
    return SharedIcon(
        key, [&] { return static_cast<HICON>(LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)); });
}

HCURSOR platform::LoadSharedCursor(LPCSTR name) {
    if (!name)
        return nullptr;
    // Icons and cursors share one map, so the prefix keeps cursor 5 from returning icon 5.
    const std::string key =
        "cursor " +
        (IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return SharedIcon(key,
                      [&] { return static_cast<HCURSOR>(LoadImage(nullptr, name, IMAGE_CURSOR, 0, 0, 0)); });
}

HCURSOR LoadCursorFromFile(LPCSTR fileName) {
    // Sizes of 0 without LR_DEFAULTSIZE pick the largest frame at its own size. The cursor is not
    // cached, so each call returns a new handle.
    return static_cast<HCURSOR>(LoadImage(nullptr, fileName, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCE(id));
}

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    // The leading colons choose the global function; without them the name would find this class's
    // own members.
    return Attach(::LoadBitmap(nullptr, name));
}
