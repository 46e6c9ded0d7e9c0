#pragma once
// What the tool bar tests share: a program folder with bar files written by the test and pictures
// drawn by script in one colour, and a memory surface to paint a group into and read pixels back.
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"

#include "common/config/config_test_support.h"
#include "lmr/settings/public_data.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <string>

namespace self_button_testing {

// A picture of one colour (0xRRGGBB) in the skin's images folder.
inline void WritePicture(int face, const std::string& name, int width, int height, uint32_t rgb) {
    platform::ArgbImage image(width, height, 0xFF000000u | rgb);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp(image, bytes));
    platform::testing::WriteTestFile("Face\\" + std::to_string(face) + "\\images\\" + name, bytes);
}

// The four pictures of a button named name: white normal and hot, black normal and hot.
inline void WriteButtonPictures(const std::string& name, uint32_t whiteNormal, uint32_t whiteHot,
                                int width = 40, int height = 20) {
    WritePicture(3, name + "白.bmp", width, height, whiteNormal);
    if (whiteHot != 0)
        WritePicture(3, name + "白.bmp.bmp", width, height, whiteHot);
    WritePicture(5, name + "黑.bmp", width, height, 0x202020);
}

// A button of the command and kind bits added at the end of the group, which owns it; the caller
// dresses it further.
inline CSelfButton* AppendButton(SelfButtonGroup& group, int command, DWORD flags = 0) {
    auto* button = new CSelfButton;
    button->commandId = command;
    button->flags = flags;
    group.Append(button);
    return button;
}

inline void WriteSettingFile(const std::string& name, const std::string& text) {
    platform::testing::WriteTestFile("Setting\\" + name, text);
}

class SelfButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override { platform::BringStatesToRest(); }
};

// A 24-bit memory surface of the size, white, for painters.
class Canvas {
public:
    Canvas(int width, int height) {
        HDC screen = ::GetDC(nullptr);
        dc.CreateCompatibleDC(nullptr);
        bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        old = dc.SelectObject(bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~Canvas() {
        dc.SelectObject(old);
        ::DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) { return ::GetPixel(dc, x, y); }

    CDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

} // namespace self_button_testing
