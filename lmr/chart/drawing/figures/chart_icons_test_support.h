#pragma once
// A test's own icons in place of the settings' shared image list, for the test's lifetime.
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_classes.h"

#include <cstdint>
#include <memory>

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
