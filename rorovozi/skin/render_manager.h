#pragma once
// The skin library's render manager: the program's work directory, a cache of images by path,
// fonts registered by index, and a frame drawer. One instance per process.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_classes.h"

class CDC;

// A picture of the skin. Paths are taken as the program writes them ("Res\..." or "\Res\..."), from
// the work directory.
class CImageEx {
public:
    explicit CImageEx(const std::string& path);
    bool IsNull() const { return !m_image.IsValid(); }
    int GetWidth() const { return static_cast<int>(m_image.GetWidth()); }
    int GetHeight() const { return static_cast<int>(m_image.GetHeight()); }
    void DrawImage(CDC* dc, int x, int y) const;
    void DrawImage(CDC* dc, int x, int y, int cx, int cy) const;
    // Spreads the picture over the rectangle.
    void DrawExtrude(CDC* dc, const RECT& rect, bool flag, int number) const;

private:
    CxImage m_image;
};

class CRenderManager {
public:
    static CRenderManager* GetInstance();

    // The program's folder without a trailing separator; the length copied.
    int GetWorkDirectory(char* buffer, int size) const;
    std::string WorkDirectory() const;

    // The image of a file, loaded once; never null (an image that did not load IsNull()).
    CImageEx* GetImage(const std::string& path, void* reserved = nullptr);
    void RemoveImage(CImageEx*& image);
    void ClearImage();

    int AddFont(const char* face, int size, bool bold, bool italic, bool underline);
    // The font of an index, or null.
    CFont* GetFont(int index);
    int FontCount() const { return static_cast<int>(m_fonts.size()); }

    void DrawRect(CDC* dc, const RECT& rect, int width, COLORREF colour) const;

private:
    std::map<std::string, std::unique_ptr<CImageEx>> m_images;
    std::vector<std::unique_ptr<CFont>> m_fonts;
};

// The native path of a skin file named as the program writes it: from the work directory, or a
// path that already begins with it.
std::string SkinFilePath(const std::string& path);

// The handle to select for a skin font, the default GUI font when there is none.
HGDIOBJ SkinFontHandle(CFont* font);
