// The flat look's tints as numbers, its off-screen context and its selectors read from pixels and
// from the objects left selected in a context.
#include "common/controls/flat_look.h"

#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 bitmap in a memory context, filled with one colour.
struct FlatCanvas {
    explicit FlatCanvas(COLORREF fill) {
        HDC screen = ::GetDC(nullptr);
        dc.Attach(::CreateCompatibleDC(screen));
        bitmap.Attach(::CreateCompatibleBitmap(screen, 100, 100));
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
        dc.FillSolidRect(0, 0, 100, 100, fill);
    }
    ~FlatCanvas() {
        ::SelectObject(dc.m_hDC, old);
        ::DeleteDC(dc.Detach());
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ old = nullptr;
};

TEST(FlatLookColours, TintsOfTheButtonFaceAndOtherEdges) {
    const struct {
        COLORREF colour;
        int lightness, saturation;
        COLORREF expected;
    } cases[] = {
        {RGB(240, 240, 240), 20, 0, RGB(243, 243, 243)},  {RGB(240, 240, 240), 73, 0, RGB(250, 250, 250)},
        {RGB(240, 240, 240), 75, 0, RGB(251, 251, 251)},  {RGB(240, 240, 240), -15, 0, RGB(204, 204, 204)},
        {RGB(240, 240, 240), -18, 0, RGB(196, 196, 196)}, {RGB(240, 240, 240), -20, 0, RGB(192, 192, 192)},
        {RGB(240, 240, 240), -27, 0, RGB(175, 175, 175)}, {RGB(0, 0, 0), 0, 0, RGB(0, 0, 0)},
        {RGB(255, 255, 255), 0, 0, RGB(255, 255, 255)},   {RGB(200, 40, 90), -100, 0, RGB(0, 0, 0)},
        {RGB(128, 128, 128), 100, 0, RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, AdjustColorHls(c.colour, c.lightness, c.saturation))
            << std::hex << c.colour << " " << std::dec << c.lightness << "," << c.saturation;
}

TEST(FlatLookColours, HueLightnessAndSaturationBytes) {
    const DWORD grey = ColorToHls(RGB(90, 90, 90));
    EXPECT_EQ(0u, grey & 0xFF);
    EXPECT_EQ(90u, (grey >> 8) & 0xFF) << "the grey level itself";
    EXPECT_EQ(0u, grey >> 16);
    EXPECT_EQ(RGB(77, 77, 77), HlsToColor(77u << 8)) << "a grey keeps its lightness byte unscaled";
    EXPECT_EQ(42u, ColorToHls(RGB(255, 255, 0)) & 0xFF) << "red and green share the top: green's hue, 60 degrees";
    EXPECT_EQ(170u, ColorToHls(RGB(0, 0, 255)) & 0xFF);
    const COLORREF red = HlsToColor(ColorToHls(RGB(255, 0, 0)));
    EXPECT_GE(GetRValue(red), 250);
    EXPECT_LE(GetGValue(red), 4);
    EXPECT_EQ(255, HueToChannel(0.0f, 1.0f, 120.0f));
    EXPECT_EQ(0, HueToChannel(0.0f, 1.0f, 300.0f));
    EXPECT_EQ(127, HueToChannel(0.0f, 1.0f, 390.0f)) << "past a turn comes round";
}

TEST(FlatLookBuffer, OnlyTheRectangleReachesTheTarget) {
    FlatCanvas canvas(RGB(0, 0, 255));
    {
        CBufferDC buffer(canvas.dc.m_hDC, CRect(20, 30, 60, 70));
        buffer.FillSolidRect(0, 0, 100, 100, RGB(255, 0, 0));
        EXPECT_EQ(RGB(0, 0, 255), canvas.At(40, 40)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(20, 30));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(59, 69));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(10, 40));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(40, 20));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(60, 40));

    // An empty rectangle buffers the clip box.
    ::IntersectClipRect(canvas.dc.m_hDC, 50, 50, 80, 80);
    {
        CBufferDC buffer(canvas.dc.m_hDC, CRect());
        buffer.FillSolidRect(0, 0, 100, 100, RGB(0, 255, 0));
    }
    ::SelectClipRgn(canvas.dc.m_hDC, nullptr);
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(55, 55));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(45, 45));
}

TEST(FlatLookSelectors, PenAndBrushAreTheirsForTheirLifeOnly) {
    FlatCanvas canvas(RGB(255, 255, 255));
    const HGDIOBJ pen0 = ::GetCurrentObject(canvas.dc.m_hDC, OBJ_PEN);
    const HGDIOBJ brush0 = ::GetCurrentObject(canvas.dc.m_hDC, OBJ_BRUSH);
    {
        CPenSelector pen(canvas.dc.m_hDC, RGB(255, 0, 0));
        CBrushSelector brush(canvas.dc.m_hDC, CLR_INVALID);
        canvas.dc.Rectangle(10, 10, 40, 40);
        pen.SetColor(RGB(0, 0, 255));
        EXPECT_EQ(RGB(0, 0, 255), pen.GetColor());
        brush.SetColor(RGB(0, 255, 0));
        canvas.dc.Rectangle(50, 50, 80, 80);
    }
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(10, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(25, 25)) << "the null brush fills nothing";
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(50, 60));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(65, 65));
    EXPECT_EQ(pen0, ::GetCurrentObject(canvas.dc.m_hDC, OBJ_PEN));
    EXPECT_EQ(brush0, ::GetCurrentObject(canvas.dc.m_hDC, OBJ_BRUSH));
}

TEST(FlatLookSelectors, BoldChangesOnlyWhatIsNotSoAlready) {
    FlatCanvas canvas(RGB(255, 255, 255));
    const auto weight = [&] {
        LOGFONT font{};
        ::GetObject(::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT), sizeof font, &font);
        return font.lfWeight;
    };
    const struct {
        LONG start;
        bool bold;
        LONG during;
    } cases[] = {{600, true, 700}, {600, false, 600}, {700, true, 700}, {700, false, 400}, {400, false, 400}};
    for (const auto& c : cases) {
        LOGFONT log{};
        log.lfHeight = -12;
        log.lfWeight = c.start;
        CFont font;
        font.CreateFontIndirect(&log);
        const HGDIOBJ before = ::SelectObject(canvas.dc.m_hDC, font.m_hObject);
        const HGDIOBJ started = ::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT);
        {
            CBoldFontSelector selector(canvas.dc.m_hDC, c.bold);
            EXPECT_EQ(c.during, weight()) << c.start << (c.bold ? " bold" : " normal");
            EXPECT_EQ(c.during == c.start, ::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT) == started);
        }
        EXPECT_EQ(started, ::GetCurrentObject(canvas.dc.m_hDC, OBJ_FONT));
        ::SelectObject(canvas.dc.m_hDC, before);
    }
}

} // namespace
