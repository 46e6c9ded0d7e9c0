// Inkpane once on a real display: the screen it freezes, the stroke drawn by the mouse and the
// screenshot written with F7 are those of the X server, not of the headless stand-in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "inkpane/surface_test_support.h"
#include "inkpane/tool_buttons.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/base/native_path.h"
#include "platform/gdi/cx_image.h"
#include "platform/window/input_injection.h"

namespace inkpane::testing {
namespace {

constexpr COLORREF kTuerkis = RGB(0, 200, 200);
// A yellow marker over turquoise: the colours ANDed.
constexpr COLORREF kGelbUeberTuerkis = RGB(0, 200, 0);

LRESULT CALLBACK TuerkisProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(kTuerkis);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

class InkpaneOnX11 : public platform::testing::GtkWindowTest {};

TEST_F(InkpaneOnX11, TheStrokeAndTheWindowBelowGoIntoTheScreenshotButNotTheToolWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TuerkisProc;
    wc.lpszClassName = "InkpaneTuerkis";
    RegisterClass(&wc);
    const SIZE screen = platform::CurrentBackend().ScreenSize();
    HWND below = platform::testing::CreateTestWindow("InkpaneTuerkis", WS_POPUP | WS_VISIBLE,
                                                     {0, 0, screen.cx, screen.cy});
    ASSERT_TRUE(Until([] { return platform::testing::ScreenPixel(200, 200) == kTuerkis; }));
    const std::string documents = platform::testing::InProgramFolder("Dokumente");
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);

    TToolForm form;
    ASSERT_TRUE(form.Erzeugen());
    form.ShowWindow(SW_SHOW);
    form.ErsteAktivierung(platform::testing::TestProgramFolder());
    form.BefehlAusfuehren(kBefehlStartFertig);
    ASSERT_NE(form.ScreenForm().m_hWnd, nullptr);
    form.BefehlAusfuehren(kBefehlMarkCol1 + 1);
    form.BefehlAusfuehren(WerkzeugBefehl(kStift));
    const HWND surface = form.ScreenForm().m_hWnd;
    ASSERT_TRUE(Until([&] { return ::IsWindowVisible(surface) && ::IsWindowVisible(form.m_hWnd); }));

    // The stroke, by the mouse, across the middle of the screen.
    const int y = screen.cy / 2;
    platform::InjectMouse(WM_MOUSEMOVE, {40, y});
    platform::InjectMouse(WM_LBUTTONDOWN, {40, y});
    for (int x = 60; x <= 400; x += 20)
        platform::InjectMouse(WM_MOUSEMOVE, {x, y});
    platform::InjectMouse(WM_LBUTTONUP, {400, y});
    ASSERT_TRUE(Until([&] { return Pixel(form.ScreenForm().Zeichnung(), 200, y) == kGelbUeberTuerkis; }));

    RECT tool;
    ::GetWindowRect(form.m_hWnd, &tool);
    const POINT toolMitte = {(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2};
    EXPECT_TRUE(Until([&] { return platform::testing::ScreenPixel(toolMitte.x, toolMitte.y) != kTuerkis; }))
        << "the tool window stays above the surface";

    ASSERT_TRUE(form.Tastendruck(VK_F7, 0));
    ASSERT_EQ(form.ChronikDateiList().size(), 1u);
    CxImage png;
    ASSERT_TRUE(png.Load(platform::NativePath(form.ChronikDateiList()[0]).c_str()));
    HBITMAP bild = png.MakeBitmap();
    EXPECT_EQ(Pixel(bild, 200, y), kGelbUeberTuerkis) << "the stroke";
    EXPECT_EQ(Pixel(bild, 200, y - 40), kTuerkis) << "the window below";
    EXPECT_EQ(Pixel(bild, toolMitte.x, toolMitte.y), kTuerkis) << "no tool window in the picture";
    DeleteObject(bild);

    form.BefehlAusfuehren(kBefehlStartFertig);
    unsetenv("XDG_DOCUMENTS_DIR");
    form.DestroyWindow();
    DestroyWindow(below);
}

} // namespace
} // namespace inkpane::testing
