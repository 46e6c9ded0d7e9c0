#include "common/controls/dlg_transparent.h"

#include "common/config/config_test_support.h"
#include "common/config/window_bitmap.h"
#include "common/controls/login_pos_region.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;
using platform::ModalKind;

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(20, 90, 160);

// A picture of the size in the ink colour whose first columns are the key colour.
HBITMAP MakePicture(int width, int height, int keyColumns) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ::SetPixel(memory, x, y, x < keyColumns ? kKey : kInk);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return bitmap;
}

class GuidePopupTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ASSERT_TRUE(
            main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, CRect(0, 0, 1280, 800), nullptr, 0));
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    CString WritePicture(int width, int height, int keyColumns) {
        const CString path = GetAppPath() + "guide.bmp";
        HBITMAP picture = MakePicture(width, height, keyColumns);
        HDC memory = ::CreateCompatibleDC(nullptr);
        EXPECT_TRUE(SaveBitmapFile(path, memory, picture, width, height));
        ::DeleteDC(memory);
        ::DeleteObject(picture);
        return path;
    }
    static CString Stored(const char* key) {
        char value[64] = "none";
        ::GetPrivateProfileString("CDlgTransparent_Tech", key, "none", value, sizeof value,
                                  GetLoginPosPath());
        return value;
    }

    CWinApp app{"guide"};
    CWnd main;
};

TEST_F(GuidePopupTest, ThePictureIsPlacedByItsFlagOverTheMainWindow) {
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const CRect wide(0, 0, 1280, 800);
    const struct {
        DWORD placement;
        CRect main;
        CRect placed;
    } cases[] = {
        {0x2000, wide, CRect(CPoint(940, 88), CSize(298, 198))},
        {0x1000, wide, CRect(CPoint(58, 88), CSize(298, 198))},
        {0x4000, wide, CRect(CPoint(640 - 149 + 8, 800 - 198 - 72), CSize(298, 198))},
        {0x8000, wide, CRect(CPoint(640 - 149 + 8, 400 - 99 + 8), CSize(298, 198))},
        {0, CRect(100, 50, 1380, 850),
         CRect(CPoint(100 + 640 - 149 + 8, 50 + 400 - 99 + 8), CSize(298, 198))},
        // Narrower than the picture and 8 pixels: centred on the screen in the picture's own size.
        {0x2000, CRect(0, 0, 305, 800),
         CRect(CPoint((screen.cx - 300) / 2, (screen.cy - 200) / 2), CSize(300, 200))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgTransparent::PlaceOver(c.placement, CSize(300, 200), c.main, screen), c.placed)
            << std::hex << c.placement;
}

TEST_F(GuidePopupTest, TheOkAreaClosesWithOkAPressElsewhereDragsAndMissingAreasAreListed) {
    ::WritePrivateProfileString("CDlgTransparent_Tech", "Pos_Ok", "10,20,80,30", GetLoginPosPath());
    CDlgTransparent guide;
    guide.m_placement = CDlgTransparent::kNearTopRight;
    guide.m_section = "CDlgTransparent_Tech";
    guide.m_picture = WritePicture(300, 200, 4);
    guide.m_keyColour = kKey;
    CRect placed;
    bool openAfterDrag = false;
    bool cutAway = false;
    bool kept = false;
    ModalAnswers modals;
    modals.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            ::GetWindowRect(window, &placed);
            HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
            ::GetWindowRgn(window, shape);
            cutAway = !::PtInRegion(shape, 2, 10);
            kept = ::PtInRegion(shape, 4, 10) != FALSE;
            ::DeleteObject(shape);
            Click(window, CPoint(5, 5));
            openAfterDrag = ::IsWindow(window) && ::IsWindowVisible(window);
            Click(window, CPoint(50, 35));
        },
        IDCANCEL, CDlgTransparent::kTemplateId);
    EXPECT_EQ(guide.DoModal(), IDOK);
    EXPECT_EQ(placed, CRect(CPoint(940, 88), CSize(298, 198)));
    EXPECT_TRUE(cutAway);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(openAfterDrag);
    EXPECT_EQ(Stored("Pos_Cancel"), CString("")) << "the key is listed for the window's author";
    EXPECT_EQ(Stored("Pos_Ok"), CString("10,20,80,30"));
}

TEST_F(GuidePopupTest, WithoutAPictureOnlyEscapeClosesIt) {
    CDlgTransparent guide;
    guide.m_section = "CDlgTransparent_Tech";
    guide.m_picture = GetAppPath() + "missing.bmp";
    ModalAnswers modals;
    modals.Act(
        ModalKind::Dialog,
        [](HWND window) {
            Click(window, CPoint(5, 5));
            ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        },
        IDOK, CDlgTransparent::kTemplateId);
    EXPECT_EQ(guide.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored("Pos_Ok"), CString("none")) << "no picture, no areas asked for";
}

TEST(RegionOutsideColourTest, RunsOfOtherColoursMakeTheRegion) {
    HBITMAP picture = MakePicture(6, 3, 2);
    HRGN region = RegionOutsideColour(picture, kKey);
    RECT box{};
    EXPECT_EQ(::GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(2, 0, 6, 3));
    ::DeleteObject(region);
    ::DeleteObject(picture);
}

} // namespace
