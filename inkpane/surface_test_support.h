#pragma once
// A tool window started over a screen of known colour blocks, with the surface driven by real
// mouse and key messages and its drawing read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "inkpane/tool_form.h"
#include "inkpane/tool_form_test_support.h"
#include "inkpane/zoom_image.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/bitmap_pixel_testing.h"
#include "platform/window/control_messages.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"

namespace inkpane::testing {

// The blocks under the surface: blue on the left half, white on the right, a red band at the top.
inline constexpr COLORREF kFlaecheBlau = RGB(0, 0, 255);
inline constexpr COLORREF kFlaecheWeiss = RGB(255, 255, 255);
inline constexpr COLORREF kFlaecheRot = RGB(255, 0, 0);
inline constexpr int kRotBandHoehe = 100;

class SurfaceTest : public ToolFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND surface() { return form_.ScreenForm().m_hWnd; }
    HBITMAP drawing() { return form_.ScreenForm().Zeichnung(); }
    void press(int x, int y, WPARAM extra = 0);
    void move(int x, int y, WPARAM buttons = 0);
    void release(int x, int y, WPARAM stillHeld = 0);
    // A left-button drag through the points, released at the last one.
    void drag(std::initializer_list<POINT> points, WPARAM extra = 0);
    void start();

    HWND fixture_ = nullptr;
};

namespace surface_detail {

inline LRESULT CALLBACK SurfaceBlocksProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const struct {
        RECT area;
        COLORREF colour;
    } blocks[] = {{{0, 0, 960, 1080}, kFlaecheBlau},
                  {{960, 0, 1920, 1080}, kFlaecheWeiss},
                  {{0, 0, 1920, kRotBandHoehe}, kFlaecheRot}};
    for (const auto& block : blocks) {
        HBRUSH brush = CreateSolidBrush(block.colour);
        FillRect(dc, &block.area, brush);
        DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace surface_detail

// Every pixel of a bitmap, row by row, as 0x00RRGGBB.
inline std::vector<uint32_t> BildPixel(HBITMAP bitmap) {
    SIZE size{};
    return BitmapPixel(bitmap, size);
}

// A bitmap's pixels read once, for checks that look at many of them.
class BildRaster {
public:
    explicit BildRaster(HBITMAP bitmap) : pixel_(BitmapPixel(bitmap, size_)) {}
    COLORREF Farbe(int x, int y) const {
        const uint32_t p = pixel_[static_cast<size_t>(y) * static_cast<size_t>(size_.cx) + static_cast<size_t>(x)];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    SIZE size_{};
    std::vector<uint32_t> pixel_;
};

using platform::testing::BitmapPixelAt;

inline void SurfaceTest::SetUp() {
    if (!platform::testing::Headless())
        GTEST_SKIP() << "the screen of a display backend is not the test's";
    WNDCLASS wc{};
    wc.lpfnWndProc = surface_detail::SurfaceBlocksProc;
    wc.lpszClassName = "InkpaneSurfaceBlocks";
    RegisterClass(&wc);
    fixture_ = platform::testing::CreateTestWindow("InkpaneSurfaceBlocks", WS_POPUP, {0, 0, 1920, 1080});
    ShowWindow(fixture_, SW_SHOW);
    ASSERT_TRUE(form_.Erzeugen());
    form_.ShowWindow(SW_SHOW);
    start();
}

inline void SurfaceTest::TearDown() {
    ToolFormTest::TearDown();
    if (fixture_)
        DestroyWindow(fixture_);
}

inline void SurfaceTest::start() {
    SendMessage(form_.m_hWnd, WM_COMMAND, MAKEWPARAM(TToolForm::kStartFertigId, BN_CLICKED),
                reinterpret_cast<LPARAM>(form_.StartFertigBtn().m_hWnd));
    ASSERT_NE(surface(), nullptr);
}

inline void SurfaceTest::press(int x, int y, WPARAM extra) {
    SendMessage(surface(), WM_LBUTTONDOWN, MK_LBUTTON | extra, MAKELPARAM(x, y));
}

inline void SurfaceTest::move(int x, int y, WPARAM buttons) {
    SendMessage(surface(), WM_MOUSEMOVE, buttons, MAKELPARAM(x, y));
}

inline void SurfaceTest::release(int x, int y, WPARAM stillHeld) {
    SendMessage(surface(), WM_LBUTTONUP, stillHeld, MAKELPARAM(x, y));
}

inline void SurfaceTest::drag(std::initializer_list<POINT> points, WPARAM extra) {
    const POINT* p = points.begin();
    press(p->x, p->y, extra);
    for (++p; p != points.end(); ++p)
        move(p->x, p->y, MK_LBUTTON | extra);
    release(points.end()[-1].x, points.end()[-1].y, extra);
}

// The surface with the user's documents folder inside the test's folder, where output goes.
class DokumenteSurfaceTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        if (IsSkipped())
            return;
        documents_ = platform::testing::InProgramFolder("Dokumente");
        setenv("XDG_DOCUMENTS_DIR", documents_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DOCUMENTS_DIR");
        SurfaceTest::TearDown();
    }
    std::string documents_;
};

} // namespace inkpane::testing
