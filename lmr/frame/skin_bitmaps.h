#pragma once
// The main window's skin: white, or black when the colour template is "黑色经典", decided anew at
// every paint. Its pictures are BMP files of numbered face folders (title, menu row and caption
// buttons in face 2 or 4, the button strips in face 3 or 5); a missing or malformed picture is no
// error, the element it belongs to falls back or is left out. The small bitmap helpers here serve
// every skinned bar of the main window.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"

#include <map>
#include <memory>
#include <string>

class CBitmap;
class CDC;
struct BITMAP;
namespace platform {
struct ArgbImage;
}

constexpr int kWhiteTitleFace = 2;
constexpr int kBlackTitleFace = 4;
constexpr int kWhiteStripFace = 3;
constexpr int kBlackStripFace = 5;
constexpr const char* kBlackSkinTemplate = "黑色经典";

bool IsBlackSkin();
// Face 2 or 4 for the title row, the menu row and the caption buttons.
int TitleFace();
// Face 3 or 5 for the button strips.
int StripFace();
// The skin's picture name: "name白.bmp" or "name黑.bmp".
CString SkinPictureName(const char* name, bool black);

// A skin picture's bytes: the "BM" file header, an info header of a known size whose bit count is
// one of 1, 4, 8, 16, 24 or 32, at most 256 colours in the table, and the table and pixel rows inside
// the bytes. False for anything else, which then counts as a missing picture.
bool DecodeSkinBitmap(const std::string& bytes, platform::ArgbImage& out);
// The file's picture attached to out; false when the file is missing or is not a sound picture.
bool LoadSkinBitmap(CBitmap* out, const CString& path);
// The whole bitmap stretched into (x, y, w, h) through memDC, halftoned.
void StretchBitmapInto(CDC* dc, CDC* memDC, int x, int y, int w, int h, CBitmap* bmp, const BITMAP* info);
// The picture (a full path when face < 0, else in the face's images folder) stretched into the box.
bool DrawSkinBitmapStretched(CDC* dc, int x, int y, int w, int h, const CString& file, int face);
inline bool DrawSkinBitmapStretched(CDC* dc, const CRect& box, const CString& file, int face) {
    return DrawSkinBitmapStretched(dc, box.left, box.top, box.Width(), box.Height(), file, face);
}

// Where DrawBitmapAligned puts a bw x bh picture for an anchor mode (kind in the low word, a
// parameter in the high word): the target box and the first source row.
struct AlignedPlacement {
    CRect target;
    int sourceTop = 0;
    bool stretched = false;
};
AlignedPlacement PlaceAligned(DWORD mode, int x, int y, int bw, int bh);
// The picture (in the face's images folder when face > 0) drawn at (x, y) by the anchor mode.
bool DrawBitmapAligned(CDC* dc, int x, int y, const CString& file, int face, DWORD mode);

class SkinBitmapCache;
// The program icon at the left of the title row, "title_icon.bmp" of the settings folder, drawn 2
// pixels in; 16 pixels wide while it is missing.
constexpr int kTitleIconMargin = 2;
CString TitleIconPath();
int TitleIconWidth(SkinBitmapCache& bitmaps);

// Decoded pictures by path, kept by their owner for its life: a picture that is still missing is
// looked for again at every use, one that loaded is never read again.
class SkinBitmapCache {
public:
    SkinBitmapCache();
    ~SkinBitmapCache();
    SkinBitmapCache(const SkinBitmapCache&) = delete;
    SkinBitmapCache& operator=(const SkinBitmapCache&) = delete;
    // The picture, loaded now when it was not yet; null while the file is missing or unsound.
    CBitmap* Ensure(const CString& path);
    // The picture's size; empty for a missing one.
    CSize SizeOf(const CString& path);

private:
    std::map<CString, std::unique_ptr<CBitmap>> pictures_;
};
