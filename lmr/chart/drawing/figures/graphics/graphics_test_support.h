#pragma once
// Test support of the coordinate system's drawing: the settings entries it draws with in colours of
// the test's choosing, a figure owner to stand in for the figure base, and a canvas whose context a
// coordinate system is bound to.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

// Lays the coordinate system over the plot rectangle without axis areas, logical units 0 to width
// across and 0 to height down; the value range is left as it is.
inline void LayPlotArea(CGraphics& graphics, int width, int height, const CRect& plot) {
    graphics.RemoveStyle(0xFFFFFFFF);
    graphics.CalcAxisMargins(nullptr, 0, nullptr);
    graphics.SetLogicalRange(0, 0, width, height);
    graphics.SetDrawRect(plot);
}

// Lays the coordinate system over a width x height plot at (0, 0) without axis areas: one logical
// unit per pixel, values 0 to 100.
inline void LayPlainPlot(CGraphics& graphics, int width, int height) {
    LayPlotArea(graphics, width, height, CRect(0, 0, width, height));
    graphics.SetValueRange(0, 100, 0, 0, 1, 0, 1);
}

// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

// A colour entry of the chart's settings and the ink a test gives it.
struct ChartInk {
    const char* name;
    COLORREF colour;
};
// Whether the entries keep their pens or draw with solid one-pixel ones.
enum class InkPens { kKept, kSolid };
// Gives the entries their inks.
inline void SetChartInks(std::initializer_list<ChartInk> inks, InkPens pens = InkPens::kKept) {
    for (const ChartInk& ink : inks) {
        ColorProperty* entry = FindChartColor(ink.name);
        ASSERT_NE(nullptr, entry) << ink.name;
        entry->colour = ink.colour;
        if (pens == InkPens::kSolid) {
            entry->penStyle = PS_SOLID;
            entry->width = 1;
        }
    }
}

// The price colours of a rise, a fall and an unchanged price and the tables' background that
// PrepareChartSettings gives.
inline constexpr COLORREF kPreparedRiseInk = RGB(255, 0, 0);
inline constexpr COLORREF kPreparedFallInk = RGB(0, 255, 0);
inline constexpr COLORREF kPreparedFlatInk = RGB(0, 0, 255);
inline constexpr COLORREF kPreparedPaperInk = RGB(0, 0, 0);

// The test's own program folder, the settings built afresh from it (with the built-in window style,
// whatever style an earlier test loaded), and the chart's colour entries in plain colours, solid
// one-pixel pens, and no grid options.
inline void PrepareChartSettings() {
    UseTestProgramFolder();
    GetPublicData()->InitDefaults();
    GetPublicData()->m_windowStyle = WindowStyle();
    ASSERT_NO_FATAL_FAILURE(SetChartInks(
        {
            {"图形背景", RGB(10, 20, 30)},
            {"图形边框线", RGB(200, 0, 0)},
            {"分时图，网格竖线", RGB(0, 200, 0)},
            {"分时图，网格横线", RGB(0, 0, 200)},
            {"图形坐标刻度线", RGB(200, 200, 0)},
            {"日线纵坐标文本", RGB(0, 200, 200)},
            {"日线横坐标文本", RGB(200, 0, 200)},
            {"分时图, 中间横线", RGB(100, 50, 0)},
            {"上涨", kPreparedRiseInk},
            {"下跌", kPreparedFallInk},
            {"平盘", kPreparedFlatInk},
            {"背景", kPreparedPaperInk},
            {"成交量纵坐标文本", RGB(150, 150, 0)},
            {"历史分时背景", RGB(60, 60, 60)},
            {"历史分时分割线", RGB(90, 0, 90)},
            {"固定文本", RGB(0, 90, 90)},
            {"加亮背景颜色", RGB(40, 0, 0)},
            {"上涨线(阳线)", RGB(250, 100, 100)},
            {"下跌线(阴线)", RGB(100, 250, 100)},
        },
        InkPens::kSolid));
    GetPublicData()->ClearOptionBits(0xFFFFFFFF, 0);
    platform::SetTextAntialiasing(false);
}

// Stands in for the figure that owns a coordinate system and for its pane.
class TestGraphicsOwner : public GraphicsOwner {
public:
    BOOL IsTimeTrendFigure() const override { return timeTrend; }
    DWORD GetOwnerObjectID() const override { return 7; }
    DWORD GetOwnerObjectStyle() const override { return objectStyle; }
    BOOL HasPane() const override { return hasPane; }
    DWORD GetPaneStyle() const override { return hasPane ? paneStyle : 0; }
    void GetPaneTimeText(int value, int kind, CString& out) override {
        askedKinds.push_back(kind);
        if (timeText)
            out = timeText(value).c_str();
    }
    BOOL IsInFirstGroup() const override { return inFirstGroup; }

    BOOL timeTrend = FALSE;
    DWORD objectStyle = 0;
    BOOL hasPane = TRUE;
    DWORD paneStyle = 0;
    BOOL inFirstGroup = FALSE;
    std::function<std::string(int)> timeText;
    std::vector<int> askedKinds;
};

// A canvas in the paper colour with a context a coordinate system draws into.
class ChartCanvas {
public:
    ChartCanvas(int width, int height, COLORREF paper = RGB(255, 255, 255))
        : canvas(width, height, paper), m_paper(paper), m_width(width), m_height(height) {
        dc.Attach(canvas.dc);
    }
    ~ChartCanvas() { dc.Detach(); }

    COLORREF At(int x, int y) const { return GetPixel(canvas.dc, x, y); }
    bool IsPaper(int x, int y) const { return At(x, y) == m_paper; }
    // Whether the colour is within one pixel of the point, for lines whose exact pixel rounding may
    // fall either way.
    bool ColourNear(int x, int y, COLORREF colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy) == colour)
                    return true;
        return false;
    }
    // The smallest rectangle holding every pixel not in the paper colour; empty without any.
    CRect InkBox() const {
        CRect box(m_width, m_height, -1, -1);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (!IsPaper(x, y))
                    box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
        return box.right < 0 ? CRect() : box;
    }
    // The pixels of a region, ink or paper, one text row each.
    std::string Ink(const CRect& region) const {
        std::string out;
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x)
                out += IsPaper(x, y) ? '.' : '#';
            out += '\n';
        }
        return out;
    }
    int CountColour(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += At(x, y) == colour;
        return n;
    }

    // The picture as a PNG file, for review.
    bool WritePng(const std::string& path) const {
        platform::ArgbImage image(m_width, m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const COLORREF c = At(x, y);
                image.At(x, y) = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        std::string bytes;
        if (!platform::EncodePng(image, bytes))
            return false;
        std::ofstream(path, std::ios::binary) << bytes;
        return true;
    }
    // The picture as a PNG beside the test for review and, after a deliberate change of the look
    // (LMR_WRITE_CHART_PICTURES set), as the reviewed copy kept in the given folder.
    void KeepPicture(const std::string& name, const std::string& reviewedFolder) const {
        ASSERT_TRUE(WritePng(name));
        if (std::getenv("LMR_WRITE_CHART_PICTURES")) {
            ASSERT_TRUE(WritePng(reviewedFolder + "/" + name));
        }
    }

    platform::testing::Canvas canvas;
    CDC dc;

private:
    COLORREF m_paper;
    int m_width;
    int m_height;
};
