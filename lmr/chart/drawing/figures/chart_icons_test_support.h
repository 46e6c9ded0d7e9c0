#pragma once
// A test's own icons in place of the settings' shared image list, for the test's lifetime.
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <cstdint>
#include <memory>

// Adds an icon of 16 x 16 pixels wholly in the colour to the list; the icon's index, or -1.
inline int AddSolidIcon(CImageListEx& images, COLORREF colour) {
    platform::testing::Canvas icon(16, 16, colour);
    CBitmap picture;
    picture.Attach(::CreateBitmap(16, 16, 1, 32, nullptr));
    CDC source;
    source.Attach(icon.dc);
    CDC target;
    target.CreateCompatibleDC(&source);
    CBitmap* old = target.SelectObject(&picture);
    target.BitBlt(0, 0, 16, 16, &source, 0, 0, SRCCOPY);
    target.SelectObject(old);
    source.Detach();
    return images.Add(&picture, static_cast<CBitmap*>(nullptr));
}

class ScopedChartIcons {
public:
    ScopedChartIcons() : m_saved(std::move(GetPublicData()->m_toolImages)) {
        GetPublicData()->m_toolImages = std::make_unique<CImageListEx>();
    }
    ~ScopedChartIcons() { GetPublicData()->m_toolImages = std::move(m_saved); }
    ScopedChartIcons(const ScopedChartIcons&) = delete;
    ScopedChartIcons& operator=(const ScopedChartIcons&) = delete;

    CImageListEx& List() { return *GetPublicData()->m_toolImages; }
    // The list as count icons of 16 x 16 pixels, each wholly in the red of its number, so a pixel
    // read back tells which icon was drawn.
    void FillNumbered(int count) {
        List().Create(16, 16, ILC_COLOR32, 0, 0);
        platform::ArgbImage strip(16 * count, 16);
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    strip.At(i * 16 + x, y) = 0xFF000000u | static_cast<uint32_t>(i) << 16;
        CBitmap bitmap;
        bitmap.Attach(platform::CreateBitmapFromImage(strip));
        List().Add(&bitmap, static_cast<CBitmap*>(nullptr));
    }

private:
    std::unique_ptr<CImageListEx> m_saved;
};
