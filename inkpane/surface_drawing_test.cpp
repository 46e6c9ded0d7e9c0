/*
 * Draws on the surface with real mouse and key messages and compares the resulting bitmap with
 * exact pixels, counts of a colour or an earlier copy of the whole drawing. The base class puts
 * blue under the left half, white under the right and a red band on top, so the strokes mostly go
 * onto white. The tool symbol that follows the mouse is painted into the drawing itself;
 * CheckPanels takes it out, which is why it is called before a comparison the symbol could
 * disturb. Colours and widths are chosen by index, not by value. The last tests leave the pixels
 * and check mouse capture and the context menu.
 */
#include <gtest/gtest.h>

#include "inkpane/surface_test_support.h"
#include "inkpane/tool_geometry.h"

namespace inkpane::testing {
namespace {

constexpr COLORREF kGelb = RGB(255, 255, 0);

// Counts the pixels of exactly one colour; right and bottom of the area are exclusive. The area
// must lie inside the bitmap, because the raster is read without a range check.
int ZaehleFarbe(HBITMAP bitmap, RECT area, COLORREF colour) {
    const BildRaster bild(bitmap);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += bild.Farbe(x, y) == colour;
    return count;
}

using InkpaneSurfaceDrawing = SurfaceTest;

TEST_F(InkpaneSurfaceDrawing, MarkerTintsByAndAndNeverDarkensWhereItCrosses) {
    form_.FarbeWaehlen(2); // transparent yellow
    // A stroke crossing itself on white, then across into the blue half.
    drag({{1200, 500}, {1400, 700}, {1400, 500}, {1200, 700}, {900, 700}});
    form_.CheckPanels();
    // Both diagonals pass through (1300, 600). ANDing yellow twice gives yellow again, so a
    // crossing looks like the rest of the stroke.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1300, 600), kGelb) << "the crossing";
    EXPECT_EQ(BitmapPixelAt(drawing(), 1250, 550), kGelb);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1250, 556), kGelb) << "within the stroke width";
    // 0xFFFF00 AND 0x0000FF is 0, so the marker turns pure blue black.
    EXPECT_EQ(BitmapPixelAt(drawing(), 930, 700), RGB(0, 0, 0)) << "yellow over pure blue";
    // Twenty pixels below the diagonal is about 14 from its centre line and outside the stroke;
    // the 6 pixels of the check before are only about 4.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1250, 570), kFlaecheWeiss);
    // The same place drawn again stays as it was.
    const auto before = BildPixel(drawing());
    drag({{1200, 500}, {1400, 700}});
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), before);
}

TEST_F(InkpaneSurfaceDrawing, PenSegmentsHaveTheStrokeWidthAndTheSymbolLeavesNoTrace) {
    form_.FarbeWaehlen(16); // opaque black
    form_.DickeWaehlen(1);
    form_.CheckPanels();
    const auto background = BildPixel(drawing());
    // The tool symbol follows the mouse and goes again when the mouse moves on.
    move(1500, 300);
    move(1510, 310);
    // While the mouse rests, the symbol is part of the drawing; the next check shows that
    // CheckPanels restores what was under it.
    EXPECT_NE(BildPixel(drawing()), background);
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), background);

    drag({{1100, 400}, {1300, 400}});
    form_.CheckPanels();
    // Width index 1 means 3 pixels: rows 399 to 401 around y 400 are black, and the rows on either
    // side stay white.
    for (int y = 398; y <= 402; ++y)
        EXPECT_EQ(BitmapPixelAt(drawing(), 1200, y), y >= 399 && y <= 401 ? RGB(0, 0, 0) : kFlaecheWeiss)
            << y;
    form_.DickeWaehlen(4);
    drag({{1100, 800}, {1300, 800}});
    form_.CheckPanels();
    // The area is one column wide, so the count is the stroke's thickness: index 4 gives 21
    // pixels.
    EXPECT_EQ(ZaehleFarbe(drawing(), {1200, 780, 1201, 820}, RGB(0, 0, 0)), 21);
}

TEST_F(InkpaneSurfaceDrawing, EraserRestoresA121By91BlockAtWidth13) {
    form_.FarbeWaehlen(16);
    form_.WerkzeugWaehlen(kRechteckGefuellt);
    drag({{1100, 300}, {1700, 800}});
    // The eraser can only be measured on a surface known to be black, hence the stop if the
    // rectangle is missing.
    ASSERT_EQ(BitmapPixelAt(drawing(), 1400, 500), RGB(0, 0, 0));
    form_.WerkzeugWaehlen(kRadierer);
    press(1400, 500);
    release(1400, 500);
    form_.CheckPanels();
    // The counted area lies wholly inside the black rectangle, so white there comes from the
    // eraser alone. The block is centred on the mouse: x 1340 to 1460 is 121 columns, y 455 to 545
    // is 91 rows.
    EXPECT_EQ(ZaehleFarbe(drawing(), {1300, 400, 1500, 600}, kFlaecheWeiss), 121 * 91);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1340, 455), kFlaecheWeiss);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1460, 545), kFlaecheWeiss);
    // The first column and row outside the block must still be black.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1339, 455), RGB(0, 0, 0));
    EXPECT_EQ(BitmapPixelAt(drawing(), 1400, 546), RGB(0, 0, 0));
}

TEST_F(InkpaneSurfaceDrawing, ShiftMakesARectangleASquareAndRightPressFinishesIt) {
    form_.FarbeWaehlen(16);
    form_.DickeWaehlen(1);
    form_.WerkzeugWaehlen(kRechteckGefuellt);
    press(1100, 300);
    move(1200, 350, MK_LBUTTON | MK_SHIFT);
    // The right button finishes the drag where the mouse is.
    SendMessage(surface(), WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, MAKELPARAM(1200, 350));
    SendMessage(surface(), WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(1200, 350));
    // The drag is already finished by the right press, so this release must add nothing; the count
    // below would show it.
    release(1200, 350);
    form_.CheckPanels();
    // The drag spans 100 by 50, and Shift cuts it to the shorter side. Corners (1100, 300) and
    // (1150, 350) both belong to the square, which makes 51 pixels a side.
    EXPECT_EQ(ZaehleFarbe(drawing(), {1050, 250, 1250, 450}, RGB(0, 0, 0)), 51 * 51);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1150, 350), RGB(0, 0, 0));
    EXPECT_EQ(BitmapPixelAt(drawing(), 1151, 340), kFlaecheWeiss);
}

TEST_F(InkpaneSurfaceDrawing, ArrowAtWidth13HasItsHeadLinesAndThePreviewLeavesNoTrace) {
    form_.FarbeWaehlen(16);
    form_.WerkzeugWaehlen(kPfeil);
    press(1100, 500);
    move(1150, 520, MK_LBUTTON);
    move(1200, 500, MK_LBUTTON);
    release(1200, 500);
    form_.CheckPanels();
    // The two head lines lie mirrored about the shaft at y 500: 16 below it at 516 and 16 above it
    // at 484, both 43 pixels behind the tip.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1157, 116 + 400), RGB(0, 0, 0));
    EXPECT_EQ(BitmapPixelAt(drawing(), 1157, 84 + 400), RGB(0, 0, 0));
    EXPECT_EQ(BitmapPixelAt(drawing(), 1150, 500), RGB(0, 0, 0));
    // Nothing of the preview towards (1150, 520) is left.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1125, 510), kFlaecheWeiss);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1160, 530), kFlaecheWeiss);
}

TEST_F(InkpaneSurfaceDrawing, ATickIsStampedOncePerPress) {
    form_.WerkzeugWaehlen(kHaekchen);
    const auto background = BildPixel(drawing());
    press(1200, 500);
    // A move with the button held must not stamp again, so the place where the drag ends stays
    // free of green.
    move(1400, 500, MK_LBUTTON);
    release(1400, 500);
    form_.CheckPanels();
    const COLORREF gruen = RGB(0, 0xC4, 0);
    // Counts with a lower bound, since the exact shape of the tick is not what matters here.
    EXPECT_GT(ZaehleFarbe(drawing(), {1150, 430, 1250, 570}, gruen), 50);
    EXPECT_EQ(ZaehleFarbe(drawing(), {1350, 430, 1450, 570}, gruen), 0);
    EXPECT_NE(BildPixel(drawing()), background);
    press(1400, 500);
    release(1400, 500);
    EXPECT_GT(ZaehleFarbe(drawing(), {1350, 430, 1450, 570}, gruen), 50);
}

TEST_F(InkpaneSurfaceDrawing, EnterDrawsTheTextWithShadowEscDropsIt) {
    form_.FarbeWaehlen(11); // opaque red
    form_.WerkzeugWaehlen(kText);
    const auto background = BildPixel(drawing());
    press(1100, 600);
    release(1100, 600);
    TTextBox& box = form_.ScreenForm().Memo1();
    ASSERT_TRUE(form_.ScreenForm().TextboxSichtbar());
    EXPECT_EQ(BildPixel(drawing()), background) << "no bar while the box is open";
    // Character 27 is Esc: the box closes and the drawing stays exactly as it was.
    SendMessage(box.m_hWnd, WM_CHAR, 27, 0);
    EXPECT_FALSE(form_.ScreenForm().TextboxSichtbar());
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), background);

    press(1100, 600);
    release(1100, 600);
    for (char c : std::string("HHH"))
        SendMessage(box.m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
    RECT einzeilig;
    ::GetWindowRect(box.m_hWnd, &einzeilig);
    // Character 10 is what Ctrl+Enter sends; it adds a line and leaves the box open, while 13,
    // plain Enter, accepts the text.
    SendMessage(box.m_hWnd, WM_CHAR, 10, 0);
    RECT zweizeilig;
    ::GetWindowRect(box.m_hWnd, &zweizeilig);
    // The box grows by whole lines, so two lines make it exactly twice as high.
    EXPECT_EQ(zweizeilig.bottom - zweizeilig.top, 2 * (einzeilig.bottom - einzeilig.top));
    SendMessage(box.m_hWnd, WM_CHAR, 13, 0);
    EXPECT_FALSE(form_.ScreenForm().TextboxSichtbar());
    form_.CheckPanels();
    EXPECT_GT(ZaehleFarbe(drawing(), {1100, 550, 1200, 600}, RGB(255, 0, 0)), 20);
    // The ground here is white and the text red, so pure black can only come from the shadow.
    EXPECT_GT(ZaehleFarbe(drawing(), {1100, 550, 1200, 600}, RGB(0, 0, 0)), 5) << "the shadow";
}

TEST_F(InkpaneSurfaceDrawing, TheTextBoxShowsWhiteTextOnSilverAndHintsAtItsKeys) {
    form_.FarbeWaehlen(15); // opaque white
    form_.WerkzeugWaehlen(kText);
    press(1100, 600);
    release(1100, 600);
    TTextBox& box = form_.ScreenForm().Memo1();
    ASSERT_TRUE(form_.ScreenForm().TextboxSichtbar());
    for (char c : std::string("HHH"))
        SendMessage(box.m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
    ::UpdateWindow(box.m_hWnd);
    RECT client;
    ::GetClientRect(box.m_hWnd, &client);
    int silver = 0;
    int white = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x) {
            // The box is a window of its own, so its pixels are read from that window and not from
            // the drawing.
            const COLORREF pixel = platform::WindowPixel(box.m_hWnd, {x, y});
            silver += pixel == RGB(192, 192, 192);
            white += pixel == RGB(255, 255, 255);
        }
    // White text on silver can be told apart by exact colour, so the ground must fill over half of
    // the box and the letters at least a few pixels.
    EXPECT_GT(silver, (client.right - client.left) * (client.bottom - client.top) / 2) << "a silver box";
    EXPECT_GT(white, 10) << "the text in the chosen white";

    CString hint;
    form_.ScreenForm().Memo1Hinweis().GetText(hint, &box);
    EXPECT_STREQ(hint, "Zeilenumbruch einfügen mit Strg+Enter, Text übernehmen mit Enter, abbrechen mit ESC");
}

TEST_F(InkpaneSurfaceDrawing, UndoTwiceEqualsOnceAndLeavesNoTextBar) {
    form_.FarbeWaehlen(11);
    const auto background = BildPixel(drawing());
    drag({{1100, 300}, {1300, 300}});
    const auto first = BildPixel(drawing());
    drag({{1100, 400}, {1300, 400}});
    form_.RueckgaengigBtnClick();
    form_.CheckPanels();
    const auto once = BildPixel(drawing());
    // Undo goes back one step only: the second call changes nothing, so the line at y 300 stays
    // and the one at y 400 stays gone.
    form_.RueckgaengigBtnClick();
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), once);
    EXPECT_EQ(BitmapPixelAt(drawing(), 1200, 300), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixelAt(drawing(), 1200, 400), kFlaecheWeiss);

    form_.ClearBtnClick();
    EXPECT_EQ(BildPixel(drawing()), background);
    form_.WerkzeugWaehlen(kText);
    // The move puts the text tool's mark under the mouse before the press; after the undo neither
    // that mark nor the letter may remain.
    move(1500, 700);
    press(1500, 700);
    release(1500, 700);
    SendMessage(form_.ScreenForm().Memo1().m_hWnd, WM_CHAR, 'X', 0);
    SendMessage(form_.ScreenForm().Memo1().m_hWnd, WM_CHAR, 13, 0);
    form_.RueckgaengigBtnClick();
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), background);
}

TEST_F(InkpaneSurfaceDrawing, ANewStartKeepsToolColourWidthAndSelection) {
    form_.WerkzeugWaehlen(kEllipse);
    form_.FarbeWaehlen(13);
    form_.DickeWaehlen(4);
    form_.ZustandAendern().BereichRect = {10, 20, 110, 70};
    // Ends the running surface, so that start() opens a new one; the tool settings live in the
    // form and outlast it.
    form_.StartFertigBtnClick();
    start();
    EXPECT_EQ(form_.Zustand().Modus, kEllipse);
    EXPECT_EQ(form_.Zustand().FarbMode, 13);
    EXPECT_EQ(form_.Zustand().Sdicke, 21);
    EXPECT_EQ(form_.Zustand().BereichRect.right, 110);
    // The mouse position belongs to the surface and starts again at -1, which means no position
    // yet.
    EXPECT_EQ(form_.ScreenForm().Sx, -1);
}

TEST_F(InkpaneSurfaceDrawing, TheSurfaceLeavesItsBackgroundToItsPicture) {
    HDC dc = ::GetDC(surface());
    // A result of 1 tells Windows that the background is dealt with, so nothing is erased before
    // the picture is painted.
    EXPECT_EQ(SendMessage(surface(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ::ReleaseDC(surface(), dc);
}

TEST_F(InkpaneSurfaceDrawing, AnyButtonHoldsTheMouseUntilTheLastOneIsReleased) {
    SendMessage(surface(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(500, 500));
    EXPECT_EQ(::GetCapture(), surface());
    SendMessage(surface(), WM_LBUTTONDOWN, MK_LBUTTON | MK_MBUTTON, MAKELPARAM(500, 500));
    // The flags of a release name the buttons still held, here the left one, so the capture must
    // stay.
    SendMessage(surface(), WM_MBUTTONUP, MK_LBUTTON, MAKELPARAM(500, 500));
    EXPECT_EQ(::GetCapture(), surface()) << "the left button is still down";
    release(500, 500);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The context menus opened over the tool window, each closed again at once.
int geoeffneteMenues = 0;
// The tool window's own procedure, kept so that the counting one can pass messages on and be taken
// out again.
WNDPROC werkzeugProc = nullptr;

// Counts the popups by WM_INITMENUPOPUP. An open menu runs its own message loop and would hold up
// the SendMessage that opened it, so EndMenu closes it as soon as that loop goes idle.
LRESULT CALLBACK MenuesZaehlen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP)
        ++geoeffneteMenues;
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        EndMenu();
    return CallWindowProc(werkzeugProc, hwnd, message, wParam, lParam);
}

TEST_F(InkpaneSurfaceDrawing, TheRightButtonReleasedAloneOpensTheContextMenu) {
    // The counter is global and must start at zero whenever the test runs again.
    geoeffneteMenues = 0;
    werkzeugProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(form_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuesZaehlen)));
    SendMessage(surface(), WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, MAKELPARAM(500, 500));
    SendMessage(surface(), WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(500, 500));
    // Taken before the second right click, so the two cases can be told apart: 0 menus with the
    // left button down, then 1 in all.
    const int mitLinks = geoeffneteMenues;
    release(500, 500);
    SendMessage(surface(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(500, 500));
    SendMessage(surface(), WM_RBUTTONUP, 0, MAKELPARAM(500, 500));
    ::SetWindowLongPtr(form_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(werkzeugProc));
    EXPECT_EQ(mitLinks, 0) << "not while the left button is down";
    EXPECT_EQ(geoeffneteMenues, 1);
}

} // namespace
} // namespace inkpane::testing
