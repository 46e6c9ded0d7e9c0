#pragma once
// The small bitmap pictures of the charts: the skin and program folders, a ".bmp" file loader, and
// drawers with anchor modes. Pictures are read from disk when drawn; a file's picture is decoded
// once and kept while the file's modification time stays the same.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"

#include <string>

class CBitmap;
class CDC;
class CPalette;
struct BITMAP;
namespace platform {
struct ArgbImage;
}

// Anchor modes of DrawBitmapFile: stretched to an extra width, centred below, centred above.
constexpr DWORD kPictureStretched = 1;
constexpr DWORD kPictureBelow = 3;
constexpr DWORD kPictureAbove = 4;

// The folder of the program file with a trailing backslash, found once.
CString GetProgramFolder();
// "<program>Face\<kind>\" or "<program>Face\<kind>\<variant>\".
CString GetFaceFolder(int kind, int variant);
CString GetSkinImagePath(const CString& name, int skinKind);

// A picture file's bytes, whole; false for an empty path, a file that does not open, or one too large
// to be a picture (past 64 MiB).
bool ReadPictureFileBytes(const CString& path, std::string& out);
// A ".bmp" file's bytes as a picture: the "BM" signature, then a header whose colour table and
// pixel rows lie within the bytes. False for anything else.
bool DecodeBitmapFileBytes(const std::string& bytes, platform::ArgbImage& out);
// 1 when the file was read and attached to out; 0 for a missing, short or foreign file.
int LoadBitmapFile(CBitmap* out, const CString& path, CPalette* palette);
// The file's picture as kept for the drawers (read again only when the file changed); null when it
// cannot be had. The cache owns it.
CBitmap* CachedBitmapFile(const CString& path);
// Draws the file's picture at (x, y) by mode; the point after it (see the modes), (x, y) when the
// picture cannot be had.
POINT DrawBitmapFile(CDC* dc, int x, int y, const CString& path, int skinKind, DWORD mode);
int DrawSkinBitmap(CDC* dc, int x, int y, const CString& path, int skinKind, DWORD mode);
int DrawNumberedPicture(CDC* dc, int x, int y, int number, int skinKind, DWORD mode);
void StretchBitmap(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, const BITMAP* size,
                   DWORD rop);
