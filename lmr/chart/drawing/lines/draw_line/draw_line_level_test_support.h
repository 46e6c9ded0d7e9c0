#pragma once
// Test support of the level tools: the K-line figure of the drawing-line tests with a user defaults
// file the test writes, prices at shares of the visible range, and pixel probes along rows and
// columns of the painted canvas.
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/framework/queued_messages_test_support.h"

#include "common/config/user_path.h"

#include <cmath>
#include <string>

namespace line_testing {

class LevelToolTest : public LineFigureTest {
protected:
    void SetUp() override {
        LineFigureTest::SetUp();
        CreateDirectory(GetUserPath(4, 0) + "UserSeting", nullptr);
    }
    void UserFile(const std::string& text) { WriteBytes(CDrawLine::GetUserDefaultsFile(), text); }
    double PriceAt(double share) const {
        return figure.valueMin + (figure.valueMax - figure.valueMin) * share;
    }
    double BarTime(int bar) const { return figure.bars[bar].date; }
    // The price the figure reads at a pixel row.
    double PriceOfRow(int y) const {
        const CRect chart = host->GetChartRect();
        return figure.valueMin +
               static_cast<double>(chart.bottom - y) * (figure.valueMax - figure.valueMin) / chart.Height();
    }
    int RowOf(double price) const { return host->DataToPixel(CDoublePoint{BarTime(Bar(0)), price}).y; }
    // Whether any pixel of the column x between the rows has the colour.
    bool ColumnHas(int x, int top, int bottom, COLORREF colour) const {
        for (int y = top; y <= bottom; ++y)
            if (canvas.At(x, y) == colour)
                return true;
        return false;
    }
    bool RowHas(int y, int left, int right, COLORREF colour) const {
        for (int x = left; x <= right; ++x)
            if (canvas.At(x, y) == colour)
                return true;
        return false;
    }
    // Arms the tool and places a three-point line: press a, move to b, press, move to c, press.
    CDrawLine* DrawThree(int tool, POINT a, POINT b, POINT c) {
        lineView.SetDrawState(tool);
        Press(a);
        Hover(b);
        Press(b);
        Hover(c);
        Press(c);
        Release(c);
        return host->lines.empty() ? nullptr : host->lines.back();
    }
    // Saves the figure's lines, reads them back into an empty figure and saves again.
    std::string RoundTrip() {
        host->GetDrawLineFileName(nullptr, 1);
        const std::string first = ReadBytes(LinesFile());
        host->DeleteAllLines();
        host->GetDrawLineFileName(nullptr, 0);
        host->GetDrawLineFileName(nullptr, 1);
        const std::string second = ReadBytes(LinesFile());
        EXPECT_EQ(first, second) << "the file survives a reload byte for byte";
        return first;
    }
};

} // namespace line_testing
