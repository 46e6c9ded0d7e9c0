/*
 * Drives the surface with mouse, key, wheel and cursor messages and checks the form's state, the
 * panel texts and the painted pixels. Zoom factor, offsets and the last mouse position carry over
 * from step to step inside a test, so steps can't be reordered freely. The expected numbers rest
 * on a 1920 x 1080 picture with a red band of 100 rows above blue.
 */
#include <gtest/gtest.h>

#include "inkpane/anwendungs_cursor.h"
#include "inkpane/surface_test_support.h"
#include "inkpane/tool_geometry.h"
#include "platform/controls/clipboard_text.h"
#include "platform/testing/test_environment.h"

namespace inkpane::testing {
namespace {

// The surface's window as the user sees it, painted.
std::vector<uint32_t> Bildschirm(HWND window) {
    ::UpdateWindow(window);
    HDC dc = GetDC(window);
    HBITMAP copy = CreateBitmap(1920, 1080, 1, 32, nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(to, copy);
    BitBlt(to, 0, 0, 1920, 1080, dc, 0, 0, SRCCOPY);
    // The copy has to leave the memory DC first: GDI does not delete a bitmap that is still
    // selected, and wants it free when its bits are read.
    SelectObject(to, old);
    DeleteDC(to);
    ReleaseDC(window, dc);
    auto pixels = BildPixel(copy);
    DeleteObject(copy);
    return pixels;
}

// Rows follow one another without gaps, so (100, 150) is element 150 * 1920 + 100 = 288100. The
// index is not checked.
uint32_t Bei(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * 1920 + x];
}

// Pixels have red in the high byte, 0xRRGGBB. A COLORREF has it in the low one: RGB(255, 0, 0) is
// 0x0000FF and must not be compared with kRot.
constexpr uint32_t kBlau = 0x0000FF, kRot = 0xFF0000, kWeiss = 0xFFFFFF;

class InkpaneSurfaceViews : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to ask before
        // it uses the form.
        if (!IsSkipped())
            form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    }
};

TEST(InkpaneViewGeometry, FittingAndMagnifierSizes) {
    // A rectangle that fits is shifted, not cut: 160 wide from -30 becomes 0 to 160.
    const RECT inside = RechteckEinpassen(RECT{-30, -10, 130, 110}, RECT{0, 0, 1920, 1080});
    EXPECT_EQ(inside.left, 0);
    EXPECT_EQ(inside.top, 0);
    EXPECT_EQ(inside.right, 160);
    const RECT big = RechteckEinpassen(RECT{100, 100, 2100, 300}, RECT{0, 0, 1920, 1080});
    EXPECT_EQ(big.left, 0);
    EXPECT_EQ(big.right, 1920);
    // The right and bottom edges count as inside, other than with PtInRect.
    EXPECT_TRUE(PunktImRechteck({10, 10}, RECT{0, 0, 10, 10}));
    EXPECT_FALSE(PunktImRechteck({11, 10}, RECT{0, 0, 10, 10}));
    // The expected widths fit 320 * w / 13, rounded, and the heights three quarters of that: 3
    // gives 73.8, so 74, and then 55.5, so 56.
    const struct { int w, cx, cy; } sizes[] = {{3, 74, 56}, {7, 172, 129}, {13, 320, 240}, {21, 517, 388}};
    for (const auto& s : sizes) {
        EXPECT_EQ(LupenGroesse(s.w).cx, s.cx);
        EXPECT_EQ(LupenGroesse(s.w).cy, s.cy);
    }
}

TEST_F(InkpaneSurfaceViews, SelectionFromDragWithItsInfoAClickRemovesIt) {
    form_.WerkzeugWaehlen(kBereich);
    press(10, 20);
    move(60, 40, MK_LBUTTON);
    move(109, 69, MK_LBUTTON);
    EXPECT_EQ(form_.ScreenForm().FadenkreuzInfoPan.Text(), "(10,20) - (109,69)  B:100 H:50");
    release(109, 69);
    const RECT r = form_.Zustand().BereichRect;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    // The stored edge lies one past the last pixel, 109 + 1, while the texts name the last pixel
    // itself; the width is 100 either way.
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 70);
    EXPECT_TRUE(form_.ScreenForm().BereichX1Pan.Sichtbar());
    EXPECT_EQ(form_.ScreenForm().BereichInfoPan.Text(), " (10,20) - (109,69)  B:100 H:50");
    form_.CheckPanels();
    // The guide lines are gone from the drawing again.
    EXPECT_EQ(BildPixel(drawing()), BildPixel(form_.OrigScrBmp()));

    press(500, 500);
    release(500, 500);
    EXPECT_FALSE(form_.Zustand().AuswahlbereichAktiv());
    EXPECT_FALSE(form_.ScreenForm().BereichX1Pan.Sichtbar());
}

TEST_F(InkpaneSurfaceViews, ArrowKeysMoveTheAreaUpToTheScreenEdge) {
    form_.WerkzeugWaehlen(kBereich);
    // One pixel is left to the right edge: the first key uses it up, the second changes nothing,
    // and the width of 101 is kept.
    form_.ZustandAendern().BereichRect = {1818, 20, 1919, 70};
    SendMessage(surface(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(form_.Zustand().BereichRect.right, 1920);
    SendMessage(surface(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(form_.Zustand().BereichRect.right, 1920);
    EXPECT_EQ(form_.Zustand().BereichRect.left, 1819);
    SendMessage(surface(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(form_.Zustand().BereichRect.top, 19);
}

TEST_F(InkpaneSurfaceViews, MagnifierAtTheCornerShowsTheBlockFromTheOriginAndAClickDoublesIt) {
    form_.WerkzeugWaehlen(kLupe);
    move(5, 5);
    const TZoomBild& bild = form_.ScreenForm().Img2;
    ASSERT_TRUE(bild.LayerVisible);
    // Starting at -1 and 240 high, the window has its last row at 238, which is where the black
    // frame is read below.
    EXPECT_EQ(bild.LayerRect.left, -1);
    EXPECT_EQ(bild.LayerRect.top, -1);
    EXPECT_EQ(bild.LayerRect.right - bild.LayerRect.left, 320);
    EXPECT_EQ(bild.LayerRect.bottom - bild.LayerRect.top, 240);
    auto screen = Bildschirm(surface());
    // The red band of 100 rows shows 200 rows high; blue below it; the frame black.
    EXPECT_EQ(Bei(screen, 100, 150), kRot);
    // Row 210 shows about picture row 105 at 200%, just below the band. At 400% it shows about row
    // 52, still red.
    EXPECT_EQ(Bei(screen, 100, 210), kBlau);
    EXPECT_EQ(Bei(screen, 100, 238), 0u);
    EXPECT_EQ(Bei(screen, 100, 260), kBlau) << "the picture itself below the window";
    press(5, 5);
    release(5, 5);
    EXPECT_EQ(form_.Zustand().LupeFak, 4);
    EXPECT_EQ(Bei(Bildschirm(surface()), 100, 210), kRot) << "at 400% the band fills 400 rows";
    press(5, 5);
    EXPECT_EQ(form_.Zustand().LupeFak, 2);
    // The cross marks the true mouse position: inverted blue is yellow.
    move(400, 400);
    screen = Bildschirm(surface());
    // The arms reach 8 pixels from the mouse: 408 and 392 are inverted, 409 is not, nor is (405,
    // 402), which lies off both lines.
    EXPECT_EQ(Bei(screen, 408, 400), 0xFFFF00u);
    EXPECT_EQ(Bei(screen, 400, 392), 0xFFFF00u);
    EXPECT_EQ(Bei(screen, 409, 400), kBlau);
    EXPECT_EQ(Bei(screen, 405, 402), kBlau);
}

TEST_F(InkpaneSurfaceViews, ZoomViewPansWithinThePictureShowsTheCrossHairAndPicksAColour) {
    form_.ZoomInBtnClick();
    ASSERT_EQ(form_.Zustand().Modus, kZoomansicht);
    form_.ZoomInBtnClick();
    EXPECT_FLOAT_EQ(form_.Zustand().ZoomFak, 3);
    TZoomBild& bild = form_.ScreenForm().Img2;
    // Zooming keeps the centre (960, 540) in place: (1 - 3) * 960 = -1920 and (1 - 3) * 540 =
    // -1080.
    EXPECT_FLOAT_EQ(bild.OffsetHorz, -1920);
    EXPECT_FLOAT_EQ(bild.OffsetVert, -1080);
    // The picture follows the mouse, but never so far that the view shows anything outside it.
    press(100, 100);
    move(130, 90, MK_LBUTTON);
    EXPECT_FLOAT_EQ(bild.OffsetHorz, -1890);
    EXPECT_FLOAT_EQ(bild.OffsetVert, -1090);
    move(9000, 9000, MK_LBUTTON);
    release(9000, 9000);
    EXPECT_FLOAT_EQ(bild.OffsetHorz, 0);
    EXPECT_FLOAT_EQ(bild.OffsetVert, 0);
    press(9000, 9000);
    move(0, 0, MK_LBUTTON);
    release(0, 0);
    // The opposite limit: the enlarged picture's right edge meets the view's at 1920 - 5760 =
    // -3840.
    EXPECT_FLOAT_EQ(bild.OffsetHorz, 1920 - 3 * 1920);
    EXPECT_FLOAT_EQ(bild.OffsetVert, 1080 - 3 * 1080);
    press(0, 0);
    move(9000, 9000, MK_LBUTTON);
    release(9000, 9000);
    // At 300% Ctrl shows hollow bars 3 pixels wide around the enlarged pixel.
    move(31, 400, MK_CONTROL);
    EXPECT_TRUE(bild.FadenkreuzVisible);
    // 31 / 3 is picture pixel 10, whose block covers 30 to 32. The hollow bar inverts 30 and 32
    // and leaves 31 as it was.
    EXPECT_EQ(bild.FadenX, 30);
    EXPECT_EQ(bild.FadenDicke, 3);
    auto screen = Bildschirm(surface());
    EXPECT_EQ(Bei(screen, 30, 600), ~kBlau & 0xFFFFFF);
    EXPECT_EQ(Bei(screen, 31, 600), kBlau);
    EXPECT_EQ(Bei(screen, 32, 600), ~kBlau & 0xFFFFFF);
    form_.ZoomOutBtnClick();
    move(31, 400, MK_CONTROL);
    EXPECT_EQ(bild.FadenDicke, 3);
    EXPECT_FALSE(bild.FadenHohl);
    screen = Bildschirm(surface());
    EXPECT_EQ(Bei(screen, 31, 600), ~kBlau & 0xFFFFFF);
    move(31, 400);
    EXPECT_FALSE(bild.FadenkreuzVisible);

    // Zooming out around the centre would give 960 - 960 / 3 * 2 = 320, but that would leave a gap
    // at the left, so the offset stays 0.
    ASSERT_FLOAT_EQ(bild.OffsetHorz, 0);
    ASSERT_FLOAT_EQ(bild.OffsetVert, 0);
    // Shift+click puts the colour code on the clipboard; with F the pen takes it.
    move(1500, 700);
    EXPECT_EQ(form_.ScreenForm().ZoomPanXLab, "750");
    EXPECT_EQ(form_.ScreenForm().ZoomPanColLab, "#0000FF");
    move(10, 10);
    EXPECT_EQ(form_.ScreenForm().ZoomPanColLab, "#FF0000");
    SendMessage(surface(), WM_KEYDOWN, 'F', 0);
    press(10, 10, MK_SHIFT);
    release(10, 10, MK_SHIFT);
    EXPECT_EQ(platform::ClipboardText(form_.m_hWnd), "#FF0000");
    EXPECT_EQ(form_.Zustand().FarbMode, 0);
    EXPECT_EQ(form_.Zustand().Scol, RGB(255, 0, 0));
    EXPECT_EQ(form_.Zustand().Smode, PenMode::Copy);
    move(-1, -1);
    EXPECT_TRUE(form_.ScreenForm().ZoomPanColLab.empty());
    EXPECT_TRUE(form_.ScreenForm().ZoomPanXLab.empty());
    EXPECT_EQ(form_.ScreenForm().ZoomInfoPan.Text().find('('), std::string::npos)
        << "no brackets without a position";
}

TEST_F(InkpaneSurfaceViews, TheWheelZoomsAroundTheMouseAndBackToTheTool) {
    form_.WerkzeugWaehlen(kEllipse);
    move(400, 300);
    // MausradNachricht ignores the wheel unless the surface or the tool window is active.
    SetActiveWindow(surface());
    // The turn sits in the high word: -120 shifted by 16 is 0xFF880000, a negative 32-bit number
    // to MausradNachricht. The position stays 0, as the zoom uses the last mouse move, (400, 300).
    MSG wheel{surface(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint32_t>(-120) << 16), 0, 0, {}};
    form_.MausradNachricht(wheel);
    EXPECT_EQ(form_.Zustand().Modus, kEllipse) << "towards the user outside the zoom view: nothing";
    wheel.wParam = static_cast<WPARAM>(120u << 16);
    form_.MausradNachricht(wheel);
    ASSERT_EQ(form_.Zustand().Modus, kZoomansicht);
    const TZoomBild& bild = form_.ScreenForm().Img2;
    EXPECT_FLOAT_EQ(bild.OffsetHorz, -400);
    EXPECT_FLOAT_EQ(bild.OffsetVert, -300);
    form_.MausradNachricht(wheel);
    EXPECT_FLOAT_EQ(form_.Zustand().ZoomFak, 3);
    // The picture point under the mouse stays there: (400 + 400) / 2 = 400 = (400 + 800) / 3.
    EXPECT_FLOAT_EQ(bild.OffsetHorz, -800);
    // Two turns back go from 300% over 200% to 100%, where the zoom view closes and the ellipse
    // tool returns.
    wheel.wParam = static_cast<WPARAM>(static_cast<uint32_t>(-120) << 16);
    form_.MausradNachricht(wheel);
    form_.MausradNachricht(wheel);
    EXPECT_EQ(form_.Zustand().Modus, kEllipse);
    EXPECT_FALSE(bild.Visible);
}

TEST_F(InkpaneSurfaceViews, ThePointerShowsWhatTheZoomViewDoes) {
    const HCURSOR pfeil = LoadCursor(nullptr, IDC_ARROW);
    // Asks the surface for its pointer by WM_SETCURSOR, so the result does not hang on where the
    // real mouse is.
    const auto zeiger = [this] {
        ::SendMessage(surface(), WM_SETCURSOR, reinterpret_cast<WPARAM>(surface()), MAKELPARAM(HTCLIENT, 0));
        return ::GetCursor();
    };
    EXPECT_EQ(zeiger(), pfeil) << "the drawing has the arrow";
    form_.WerkzeugWaehlen(kLupe);
    move(300, 300);
    EXPECT_EQ(zeiger(), nullptr) << "the magnifier shows where the mouse is";
    form_.ZoomInBtnClick();
    move(300, 300);
    EXPECT_EQ(zeiger(), pfeil);
    press(300, 300);
    EXPECT_EQ(zeiger(), HandCursor()) << "the picture is dragged";
    move(310, 300, MK_LBUTTON);
    EXPECT_EQ(zeiger(), HandCursor());
    release(310, 300);
    move(320, 300, MK_SHIFT);
    EXPECT_EQ(zeiger(), PipetteCursor()) << "Shift picks a colour";
    move(330, 300, MK_CONTROL);
    EXPECT_EQ(zeiger(), nullptr) << "the cross-hair marks the position";
    // Mode 2 is applied through SetButtonEinstellungen and outranks the pipette that Shift gave
    // above.
    form_.OptionenAendern().MauszeigerMode = 2;
    form_.SetButtonEinstellungen();
    move(340, 300, MK_SHIFT);
    EXPECT_EQ(zeiger(), nullptr) << "the settings hide every pointer";
}

TEST_F(InkpaneSurfaceViews, ReleasingControlTakesTheCrossHairAway) {
    form_.ZoomInBtnClick();
    ASSERT_EQ(form_.Zustand().Modus, kZoomansicht);
    const TZoomBild& bild = form_.ScreenForm().Img2;
    move(31, 400, MK_CONTROL);
    ASSERT_TRUE(bild.FadenkreuzVisible);
    // No mouse move follows the key, so the surface has to hide the cross-hair on WM_KEYUP itself.
    SendMessage(surface(), WM_KEYUP, VK_CONTROL, 0);
    EXPECT_FALSE(bild.FadenkreuzVisible);
}

} // namespace
} // namespace inkpane::testing
