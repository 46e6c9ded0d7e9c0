// Inkpane once on a real display: the screen it freezes, the stroke drawn by the mouse and the
// screenshot written with F7 are those of the X server, not of the headless stand-in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "inkpane/surface_test_support.h"
#include "inkpane/tool_buttons.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/backend/display_clipboard_testing.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/base/native_path.h"
#include "platform/gdi/cx_image.h"
#include "platform/window/input_injection.h"

namespace inkpane::testing {
namespace {

// Green and blue are equal, so a yellow marker, which takes out the blue, leaves a colour that
// can't be mistaken for the background.
constexpr COLORREF kTuerkis = RGB(0, 200, 200);
// A yellow marker over turquoise: the colours ANDed.
constexpr COLORREF kGelbUeberTuerkis = RGB(0, 200, 0);

// Fills whatever part needs painting. BeginPaint and EndPaint also mark that part as done; without
// them WM_PAINT would keep coming.
LRESULT CALLBACK TuerkisProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FlaecheFuellen(dc, ps.rcPaint, kTuerkis);
    EndPaint(hwnd, &ps);
    return 0;
}

// Inkpane started over a turquoise window that covers the screen, with a yellow marker stroke
// drawn by the mouse across the middle.
class InkpaneOnX11 : public platform::testing::GtkWindowTest {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        // A skip in the base class returns from its own SetUp alone, so it has to be asked for
        // here before any window is created.
        if (IsSkipped())
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = TuerkisProc;
        wc.lpszClassName = "InkpaneTuerkis";
        RegisterClass(&wc);
        screen_ = platform::CurrentBackend().ScreenSize();
        below_ = platform::testing::CreateTestWindow("InkpaneTuerkis", WS_POPUP | WS_VISIBLE,
                                                     {0, 0, screen_.cx, screen_.cy});
        // The program freezes what the screen shows, so the turquoise must have arrived there
        // before the drawing is started.
        ASSERT_TRUE(Until([] { return platform::testing::ScreenPixel(200, 200) == kTuerkis; }));
        const std::string documents = platform::testing::InProgramFolder("Dokumente");
        // Set before the form is created, so that the documents folder lies inside the test's
        // program folder from the start; TearDown removes the variable again.
        setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);

        ASSERT_TRUE(form_.Erzeugen());
        form_.ShowWindow(SW_SHOW);
        form_.ErsteAktivierung(platform::testing::TestProgramFolder());
        // The surface exists after this command, as the check below demands; colour and pen are
        // chosen after it.
        form_.BefehlAusfuehren(kBefehlStartFertig);
        ASSERT_NE(form_.ScreenForm().m_hWnd, nullptr);
        form_.BefehlAusfuehren(kBefehlMarkCol1 + 1);
        form_.BefehlAusfuehren(WerkzeugBefehl(kStift));
        const HWND surface = form_.ScreenForm().m_hWnd;
        // Both windows must be showing before the mouse is injected, or the input could reach
        // something else.
        ASSERT_TRUE(Until([&] { return ::IsWindowVisible(surface) && ::IsWindowVisible(form_.m_hWnd); }));

        // The stroke runs level from x = 40 to 400 in steps of 20, so the pixel at x = 200 that
        // the tests look at lies well inside it.
        platform::InjectMouse(WM_MOUSEMOVE, {40, strichY()});
        platform::InjectMouse(WM_LBUTTONDOWN, {40, strichY()});
        for (int x = 60; x <= 400; x += 20)
            platform::InjectMouse(WM_MOUSEMOVE, {x, strichY()});
        platform::InjectMouse(WM_LBUTTONUP, {400, strichY()});
        // The input is handled some time after it is injected; waiting for the finished colour
        // lets the tests begin with a complete stroke.
        ASSERT_TRUE(Until(
            [&] { return BitmapPixelAt(form_.ScreenForm().Zeichnung(), 200, strichY()) == kGelbUeberTuerkis; }));
    }

    // Also runs when SetUp was skipped or broke off at an assertion, hence the checks of both
    // handles.
    void TearDown() override {
        if (form_.m_hWnd) {
            form_.BefehlAusfuehren(kBefehlStartFertig);
            form_.DestroyWindow();
        }
        unsetenv("XDG_DOCUMENTS_DIR");
        if (below_)
            DestroyWindow(below_);
        GtkWindowTest::TearDown();
    }

    // Valid once SetUp has read the screen size; until then it is 0.
    int strichY() const { return screen_.cy / 2; }

    SIZE screen_{};
    HWND below_ = nullptr;
    TToolForm form_;
};

// Compares the same point, the middle of the tool window, on the screen and in the saved picture:
// it must differ from turquoise on the first and be turquoise in the second.
TEST_F(InkpaneOnX11, TheStrokeAndTheWindowBelowGoIntoTheScreenshotButNotTheToolWindow) {
    const int y = strichY();
    RECT tool;
    ::GetWindowRect(form_.m_hWnd, &tool);
    const POINT toolMitte = {(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2};
    EXPECT_TRUE(Until([&] { return platform::testing::ScreenPixel(toolMitte.x, toolMitte.y) != kTuerkis; }))
        << "the tool window stays above the surface";

    // F7 has to add exactly one entry to the list, whose file is then loaded back and examined.
    ASSERT_TRUE(form_.Tastendruck(VK_F7, 0));
    ASSERT_EQ(form_.ChronikDateiList().size(), 1u);
    CxImage png;
    ASSERT_TRUE(png.Load(platform::NativePath(form_.ChronikDateiList()[0]).c_str()));
    HBITMAP bild = png.MakeBitmap();
    EXPECT_EQ(BitmapPixelAt(bild, 200, y), kGelbUeberTuerkis) << "the stroke";
    // 40 pixels above the middle of the stroke, where the marker has not touched the background.
    EXPECT_EQ(BitmapPixelAt(bild, 200, y - 40), kTuerkis) << "the window below";
    EXPECT_EQ(BitmapPixelAt(bild, toolMitte.x, toolMitte.y), kTuerkis) << "no tool window in the picture";
    DeleteObject(bild);
}

// The copy is an image other programs can paste; another program's image becomes the sheet.
TEST_F(InkpaneOnX11, PicturesGoToAndComeFromTheDisplaysClipboard) {
    form_.BefehlAusfuehren(kBefehlClip);
    platform::ArgbImage kopie;
    // The image comes by way of the display, so it is asked for until it has arrived.
    ASSERT_TRUE(Until([&] { return platform::testing::DisplayClipboardImage(kopie); }));
    EXPECT_EQ(kopie.width, screen_.cx);
    EXPECT_EQ(kopie.height, screen_.cy);
    // The mask drops the alpha byte. These pixels hold red in the high byte, unlike COLORREF, so
    // RGB(0, 200, 0) reads 0x00C800 and the turquoise 0x00C8C8.
    EXPECT_EQ(kopie.At(200, strichY()) & 0xFFFFFF, 0x00C800u) << "the stroke";
    EXPECT_EQ(kopie.At(200, strichY() - 40) & 0xFFFFFF, 0x00C8C8u) << "the window below";

    // An opaque red image of 40 by 30, far smaller than the sheet. Point (10, 10) lies inside it,
    // (50, 10) just to the right of it, where the sheet must be grey.
    platform::ArgbImage fremd(40, 30, 0xFFFF0000);
    platform::testing::OfferDisplayClipboardImage(fremd);
    form_.BefehlAusfuehren(kBefehlAusZwischenablage);
    EXPECT_EQ(BitmapPixelAt(form_.ScreenForm().Zeichnung(), 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixelAt(form_.ScreenForm().Zeichnung(), 50, 10), RGB(192, 192, 192));
    EXPECT_EQ(BitmapPixelAt(form_.ScreenForm().Zeichnung(), 200, strichY()), RGB(192, 192, 192))
        << "the stroke is gone";
}

} // namespace
} // namespace inkpane::testing
