// The figure's lines file: written byte for byte as stored files hold it, read back after a restart
// and a period switch, and never read past its end or lost when it is damaged or a save dies.
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

#include "common/config/user_path.h"

#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <csignal>
#include <cstring>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

using line_testing::FileExists;
using line_testing::LineFigureTest;
using line_testing::ReadBytes;
using line_testing::WriteBytes;

namespace {

// Little-endian bytes of values, as the archive writes them.
class Bytes {
public:
    // Appends the value's raw memory, so the literal's type sets the width: 0 and 0u add four
    // bytes, 0.0 adds eight. Changing a literal's type shifts everything after it.
    template <typename T> Bytes& operator<<(T value) {
        const char* p = reinterpret_cast<const char*>(&value);
        text.append(p, sizeof value);
        return *this;
    }
    Bytes& Append(const std::string& more) {
        text += more;
        return *this;
    }
    std::string text;
};

class LineFilesTest : public LineFigureTest {
protected:
    // Turns a pixel row back into a price, counting up from the chart's bottom: with values from
    // 10 to 20 and a height of 200, a row 50 above the bottom gives 10 + 50 * 10 / 200 = 12.5.
    double PriceOfRow(int y) const {
        const CRect chart = host->GetChartRect();
        return figure.valueMin +
               static_cast<double>(chart.bottom - y) * (figure.valueMax - figure.valueMin) / chart.Height();
    }
    // Keeps both end points in a and b, since tests work out the expected prices from those rows
    // later.
    CDrawLine* DrawSegment() {
        a = At(Bar(20), figure.valueMin + (figure.valueMax - figure.valueMin) * 0.3);
        b = At(Bar(60), figure.valueMin + (figure.valueMax - figure.valueMin) * 0.7);
        return Draw(CDrawLTrendLine::kToolId, a, b);
    }
    // The record of one line: its object part (as the file holds it) and its own part from values.
    std::string OwnPart(double x1, double y1, double x2, double y2, int period) const {
        // The part is 196 bytes long: seven 4-byte values, four doubles from offset 28, one int,
        // the 32-byte name at 64, five ints with the period at 108, fifteen ints, then 20 closing
        // bytes. Other tests patch and read at these offsets.
        Bytes part;
        part << 1 << 0u << 1 << 0 << 0x0000FFu << -1 << -1 << x1 << y1 << x2 << y2 << 4;
        char name[32] = {};
        // Copies the name without its terminator; the zeroed array supplies that and the padding
        // up to 32 bytes.
        std::memcpy(name, "线段", std::strlen("线段"));
        part.Append(std::string(name, 32));
        part << 30134 << static_cast<int>(figure.valueMax) << static_cast<int>(figure.valueMin) << period
             << 1;
        for (int i = 0; i < 15; ++i)
            part << (i == 10 ? 1 : 0);
        part << 0u << 0.0 << 0.0;
        return part.text;
    }
    // Stands in for a restart: the lines leave memory, then argument 0 reads them back from the
    // file, where argument 1 would write it.
    void Reload() {
        host->DeleteAllLines();
        host->GetDrawLineFileName(nullptr, 0);
    }

    POINT a{}, b{};
};

TEST_F(LineFilesTest, ASavedSegmentIsByteForByteTheStoredRecord) {
    ASSERT_NE(DrawSegment(), nullptr);
    const std::string file = ReadBytes(LinesFile());
    // 20 bytes of head, 4 of tool id, 49 of object part and 196 of own part make 269.
    ASSERT_EQ(file.size(), 269u);
    Bytes head;
    // The head is five ints with the line count last; the sixth int here is the tool id that
    // precedes the record.
    head << 0 << 1 << 0 << 0 << 1 << 30134;
    EXPECT_EQ(file.substr(0, 24), head.text);
    // The ends are stored as bar date and price rather than pixels, which is what lets a line find
    // its place again on another scale.
    EXPECT_EQ(file.substr(24 + 49), OwnPart(figure.bars[Bar(20)].date, PriceOfRow(a.y),
                                            figure.bars[Bar(60)].date, PriceOfRow(b.y), 6));
    UINT style = 0;
    std::memcpy(&style, file.data() + 24 + 4 + 32 + 8, 4);
    EXPECT_EQ(style & 0x3000u, 0u) << "no open ends on a segment";
}

TEST_F(LineFilesTest, LinesSurviveARestartAndKeepTheirEncodingUntilMoved) {
    ASSERT_NE(DrawSegment(), nullptr);
    const std::string saved = ReadBytes(LinesFile());
    Paint(0);
    // This is a reference to the live canvas, not a copy, so the red pixels must be collected
    // before the next Paint overwrites them.
    const ChartCanvas& before = canvas;
    // The chart itself (the current line's axis labels lie outside it).
    const CRect chart = host->GetChartRect();
    std::vector<POINT> red;
    for (int y = chart.top; y < chart.bottom; ++y)
        for (int x = chart.left; x < chart.right; ++x)
            if (before.At(x, y) == RGB(255, 0, 0))
                red.push_back(POINT{x, y});
    // With no red pixels the comparison loop below would pass without checking anything.
    ASSERT_FALSE(red.empty());

    Reload();
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0]->committed, 0);
    Paint(0);
    for (const POINT& p : red)
        ASSERT_EQ(canvas.At(p.x, p.y), RGB(255, 0, 0))
            << "the same pixels after a restart at " << p.x << "," << p.y;

    // The period has to change before the reload, because the keys are converted while the file is
    // read. The largest yyyymmdd date is 99991231, so a greater value must be a minute key.
    pane.period = 2;
    Reload();
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_GT(host->lines[0]->anchors.first.x, 99991231) << "minute keys on 5-minute bars";
    host->GetDrawLineFileName(nullptr, 1);
    EXPECT_EQ(ReadBytes(LinesFile()), saved) << "unmoved, written as it was read";

    // Minute bars: each day's bars stamped with their 5-minute keys from the open on.
    std::vector<StockDay> minutes = kline_testing::SeededBars(300);
    // 48 bars make a day: bar 50 falls on day 2 + 1 = 3 at minute 575 + 5 * 2 = 585.
    for (size_t i = 0; i < minutes.size(); ++i)
        minutes[i].date = static_cast<DWORD>(line_periods::MakeMinuteKey(
            2024, 1, 2 + static_cast<int>(i / 48), 575 + 5 * static_cast<int>(i % 48)));
    kline_testing::BarSeries minuteSeries(minutes);
    figure.SetData(minuteSeries.Update(0), &lineView, FALSE, -1);
    figure.Draw(&canvas.dc, &lineView);
    CDrawLine* line = host->lines[0];
    // Puts the ends exactly on bars of the new series, so that one step right must land on bar 21.
    line->anchors = DrawLineAnchors{{static_cast<double>(minutes[Bar(20)].date), PriceOfRow(a.y)},
                                    {static_cast<double>(minutes[Bar(60)].date), PriceOfRow(b.y)}};
    Paint(0);
    // The key press saves by itself; the file is read next with no save call between.
    ASSERT_EQ(line->OnKeyDown(VK_RIGHT, 1, 0, &lineView), 1);
    const std::string moved = ReadBytes(LinesFile());
    ASSERT_EQ(moved.size(), 269u);
    double x1 = 0;
    int period = 0;
    std::memcpy(&x1, moved.data() + 24 + 49 + 28, 8);
    std::memcpy(&period, moved.data() + 24 + 49 + 108, 4);
    EXPECT_EQ(x1, static_cast<double>(minutes[Bar(21)].date)) << "moved: the minute key of its new bar";
    EXPECT_EQ(period, 2);
}

TEST_F(LineFilesTest, FileNamesFollowTheFigureAndRefuseNamesThatLeaveTheFolder) {
    const CString folder = GetUserPath(1, 0);
    EXPECT_EQ(LinesFile(), folder + "600036.dawline");
    figure.SetName("VOL1");
    EXPECT_EQ(LinesFile(), folder + "600036_VOL1.dawline");
    figure.SetName("VOL\xD5\x5C");
    EXPECT_EQ(LinesFile(), folder + "600036_VOL\xD5\x5C.dawline") << "a GBK trail byte 0x5C is no separator";
    // Separators, a drive colon, the parent folder and a control character each give an empty
    // path.
    for (const char* bad : {"a\\b", "a/b", "c:", "..", "x\x01y"}) {
        figure.SetName(bad);
        EXPECT_TRUE(LinesFile().IsEmpty()) << bad;
    }
    // Back to a valid figure name, so that the stock code alone causes the refusal below. The code
    // is altered in a copy of the stock, leaving the view's own for the last check.
    figure.SetName("KLINE0");
    StockUserInfo stock = *lineView.stock;
    std::memcpy(stock.code.code, "..\\x  ", 6);
    EXPECT_TRUE(host->BuildFilePath(&stock).IsEmpty());
    figure.figureType |= CUOMinuteFigure::kTimeTrend;
    EXPECT_EQ(LinesFile(), folder + "600036_Fenshi.dawline");
}

TEST_F(LineFilesTest, ASubFigureNamedLikeTheMainOneIsNeitherLoadedNorSaved) {
    // The name, and with it the path, stays the same while the object id changes, so the refusal
    // has to come from the id.
    figure.AssignObjectID(0x20005, 2);
    ::DeleteFile(LinesFile());
    host->GetDrawLineFileName(nullptr, 1);
    EXPECT_FALSE(FileExists(LinesFile()));
}

TEST_F(LineFilesTest, AnEmptyListWritesTwentyBytesThatTheNextLoadDeletes) {
    // With no lines only the five head ints are written, 5 * 4 = 20 bytes.
    host->GetDrawLineFileName(nullptr, 1);
    EXPECT_EQ(ReadBytes(LinesFile()).size(), 20u);
    host->GetDrawLineFileName(nullptr, 0);
    EXPECT_FALSE(FileExists(LinesFile()));
}

TEST_F(LineFilesTest, DamagedFilesAreNeverReadPastTheirEndAndAreKeptAside) {
    ASSERT_NE(DrawSegment(), nullptr);
    const std::string good = ReadBytes(LinesFile());
    // Drops the 20-byte head and the 4-byte tool id, leaving the record that the cases below
    // rebuild and damage.
    const std::string record = good.substr(24);
    const auto withAnchor = [&](double x1) {
        std::string r = record;
        std::memcpy(r.data() + 49 + 28, &x1, 8);
        return r;
    };
    const auto file = [](int count, const std::string& body) {
        Bytes b;
        b << 0 << 1 << 0 << 0 << count;
        return b.Append(body).text;
    };
    const auto id = [](int value) { return (Bytes() << value).text; };
    std::string unterminated = record;
    // Fills all 32 name bytes, leaving no terminator; the strlen check at the end shows that the
    // loaded name was cut to fit.
    std::memset(unterminated.data() + 49 + 64, 'A', 32);
    // A file that runs out of bytes is set aside as .bad, while one with bad values stays in
    // place. Lines read before the damage are kept in both cases.
    struct Case {
        const char* what;
        std::string bytes;
        size_t lines;
        bool setAside;
    } cases[] = {
        {"a count beyond the file", file(5, id(30134) + record), 1, true},
        {"a record cut short", file(1, id(30134) + record.substr(0, 100)), 0, true},
        {"a head cut short", std::string("\0\0\0\0\1\0", 6), 0, true},
        {"a negative count", file(-3, id(30134) + record), 0, false},
        {"a time that is no number",
         file(1, id(30134) + withAnchor(std::numeric_limits<double>::quiet_NaN())), 0, false},
        {"a time beyond 32 bits", file(1, id(30134) + withAnchor(4294967296.0)), 0, false},
        {"a negative time", file(1, id(30134) + withAnchor(-1)), 0, false},
        {"an unknown tool ends the read",
         file(3, id(30134) + record + id(99999) + record + id(30134) + record), 1, false},
        {"the trade line has no record", file(2, id(30152) + id(30134) + record), 1, false},
        {"an unterminated name", file(1, id(30134) + unterminated), 1, false},
    };
    // The .bad file goes first, or one left by an earlier case could satisfy the check.
    for (const Case& c : cases) {
        ::DeleteFile(LinesFile() + ".bad");
        WriteBytes(LinesFile(), c.bytes);
        Reload();
        EXPECT_EQ(host->lines.size(), c.lines) << c.what;
        EXPECT_EQ(FileExists(LinesFile() + ".bad"), c.setAside) << c.what;
        EXPECT_EQ(FileExists(LinesFile()), !c.setAside) << c.what << ": only a file with a count of 0 goes";
        for (CDrawLine* line : host->lines)
            EXPECT_LT(std::strlen(line->GetToolName()), 32u) << c.what;
    }
}

// A save that dies halfway leaves the old file as it was.
class KillingLine : public CDrawLTrendLine {
public:
    using CDrawLTrendLine::CDrawLTrendLine;
    // The flush pushes the written bytes out of the archive's buffer, so the process dies with a
    // partly written file. SIGKILL cannot be caught, so no destructor or cleanup runs.
    void Serialize(CArchive& ar) override {
        CDrawLTrendLine::Serialize(ar);
        ar.Flush();
        raise(SIGKILL);
    }
};

TEST_F(LineFilesTest, ASaveKilledHalfwayLeavesTheOldFile) {
    ASSERT_NE(DrawSegment(), nullptr);
    const std::string before = ReadBytes(LinesFile());
    ASSERT_EQ(before.size(), 269u);
    // The child works on its own copy of the host, so the killing line and the signal do not touch
    // the parent's list.
    const pid_t child = fork();
    if (child == 0) {
        host->AppendLine(new KillingLine(RECT{a.x, a.y, b.x, b.y}, host));
        host->GetDrawLineFileName(nullptr, 1);
        // Reached only if the save did not die, in which case WIFSIGNALED fails the test. _exit
        // skips the exit handlers inherited from the test runner.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(LinesFile()), before);
    EXPECT_EQ(host->SerializeDrawLineFile(GetUserPath(1, 0) + "no such folder\\x.dawline", 0), 0);
}

} // namespace
