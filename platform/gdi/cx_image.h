#pragma once
// The imaging kit's picture: loads and saves BMP, PNG, JPEG, GIF (every frame), icons and
// cursors, TIFF and JPEG 2000, and draws into a DC with an optional transparent colour.
#include <string>

#include "platform/gdi/image_codecs.h"

#define CXIMAGE_FORMAT_UNKNOWN 0
#define CXIMAGE_FORMAT_BMP 1
#define CXIMAGE_FORMAT_GIF 2
#define CXIMAGE_FORMAT_JPG 3
#define CXIMAGE_FORMAT_PNG 4
#define CXIMAGE_FORMAT_ICO 5
#define CXIMAGE_FORMAT_TIF 6
#define CXIMAGE_FORMAT_JP2 11
#define CXIMAGE_FORMAT_CUR 21

class CxImage {
public:
    explicit CxImage(DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    CxImage(const char* fileName, DWORD imageType);

    // CXIMAGE_FORMAT_UNKNOWN reads the format from the data itself. A failed load leaves the
    // picture empty and GetLastError saying why.
    bool Load(const char* fileName, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    bool Decode(const BYTE* buffer, DWORD size, DWORD imageType);
    // Every frame goes into GIF, icon and cursor files; the others take the current frame.
    bool Save(const char* fileName, DWORD imageType);
    bool Encode(std::string& out, DWORD imageType) const;
    void Destroy();

    bool IsValid() const { return !frames_.frames.empty(); }
    DWORD GetWidth() const { return IsValid() ? static_cast<DWORD>(Current().width) : 0; }
    DWORD GetHeight() const { return IsValid() ? static_cast<DWORD>(Current().height) : 0; }
    DWORD GetType() const { return type_; }
    const char* GetLastError() const { return error_.c_str(); }

    long GetNumFrames() const { return static_cast<long>(frames_.frames.size()); }
    long GetFrame() const { return frame_; }
    // Chooses the frame that is drawn and saved; one out of range is refused.
    bool SetFrame(long frame);
    // Milliseconds the current frame stays on screen.
    DWORD GetFrameDelay() const;

    // Pixels of this colour are left out when drawing; SetTransIndex(-1) turns that off.
    void SetTransColor(RGBQUAD color);
    RGBQUAD GetTransColor() const { return transColor_; }
    void SetTransIndex(long index) { transparent_ = index >= 0; }
    long GetTransIndex() const { return transparent_ ? 0 : -1; }
    bool IsTransparent() const { return transparent_; }
    // Whether the picture has pixels that are not fully opaque.
    bool AlphaIsValid() const;

    // cx or cy -1 draw the picture's own width or height. Returns nonzero when it drew.
    long Draw(HDC dc, long x = 0, long y = 0, long cx = -1, long cy = -1, RECT* clip = nullptr,
              bool smooth = false) const;
    long Draw(HDC dc, const RECT& rect, RECT* clip = nullptr, bool smooth = false) const;

    // A new 32-bit bitmap of the current frame (transparent pixels black), or null.
    HBITMAP MakeBitmap(HDC dc = nullptr) const;
    bool CreateFromHBITMAP(HBITMAP bitmap);
    bool CreateFromHICON(HICON icon);

    // The frame that is drawn, for code of this layer that needs the pixels.
    const platform::ArgbImage& Current() const { return frames_.frames[static_cast<size_t>(frame_)]; }
    const platform::DecodedImage& Frames() const { return frames_; }

private:
    bool Take(platform::DecodedImage decoded, DWORD type);
    bool Fail(const char* why);

    platform::DecodedImage frames_;
    long frame_ = 0;
    DWORD type_;
    bool transparent_ = false;
    RGBQUAD transColor_{0, 0, 0, 0};
    std::string error_;
};
