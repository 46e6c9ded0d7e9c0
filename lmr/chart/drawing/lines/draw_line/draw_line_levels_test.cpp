// The level block of the level tools: the stored level list read over its defaults, the writer of
// the level page, the colour reset, the fill defaults and the level tail of a record.
#include "lmr/chart/drawing/lines/draw_line/draw_line_arc.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_fan.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_percent.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_time_cycle.h"

#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"

#include <cstring>
#include <limits>
#include <memory>

using line_testing::LevelToolTest;

namespace {

// Two defaults, so a case that falls back to them is recognised by two shown levels, a first ratio
// of 0.5 and a second state of 1.
constexpr double kSpeedDefaults[] = {0.5, 0.75};
// The colours ResetColours(false) must give levels 0 to 11. Some values repeat (levels 0 and 6, 1
// and 8, 3 and 11), so a match on one of those does not identify the level by itself.
constexpr COLORREF kListed[12] = {8421504, 2631884,  2673813, 2673704,  9817128, 13407528,
                                  8421504, 13379624, 2631884, 13379733, 3263637, 2673704};

TEST(LevelSettingsTest, StoredListsAreReadOverTheDefaults) {
    struct Case {
        const char* value;
        int shown;            // levels with state 1
        double first;         // ratio 0
        int secondState;      // state 1
        COLORREF firstColour; // colour 0 (all start at 7)
        COLORREF secondColour;
    } cases[] = {
        {"", 2, 0.5, 1, 7, 7},
        {"0.5:1;0.75:1", 2, 0.5, 1, 7, 7},
        {"0.5:1:65280;0.75:0", 1, 0.5, 0, 65280, 7},
        {"0.5", 2, 0.5, 1, 7, 7},
        {"0.25:1;0.5", 2, 0.5, 1, 7, 7},
        {";;0.3:1::;", 1, 0.3, -1, 7, 7},
        {"0.1:1:1:1;0.2:1:9", 2, 0.1, 1, 7, 9},
        {"x:y", 0, 0, -1, 7, 7},
    };
    for (const Case& c : cases) {
        LevelSettings levels;
        // 7 is neither the red of a reset nor a colour of the built-in list, so a 7 left after the
        // parse proves that Parse did not touch that colour.
        std::fill(std::begin(levels.colours), std::end(levels.colours), COLORREF{7});
        levels.Parse(c.value, kSpeedDefaults, 2);
        int shown = 0;
        for (int k = 0; k < LevelSettings::kCount; ++k)
            shown += levels.IsShown(k) ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.value;
        EXPECT_EQ(levels.ratios[0], c.first) << c.value;
        EXPECT_EQ(levels.states[1], c.secondState) << c.value;
        EXPECT_EQ(levels.colours[0], c.firstColour) << c.value;
        EXPECT_EQ(levels.colours[1], c.secondColour) << c.value;
        // No case lists more than two items, so levels 2 to 11 must be absent whether the list or
        // the defaults were used.
        for (int k = 2; k < LevelSettings::kCount; ++k) {
            EXPECT_EQ(levels.states[k], -1) << c.value << " level " << k;
            EXPECT_EQ(levels.ratios[k], 0) << c.value << " level " << k;
        }
    }
}

TEST(LevelSettingsTest, OnlyTwelveItemsAreReadAndNumbersThatCannotServeAreNotShown) {
    LevelSettings levels;
    CString value;
    // Builds "1:1;2:1;" up to "13:1;". The thirteenth item must be ignored rather than make the
    // list malformed, so the last ratio kept is 12.
    for (int i = 1; i <= 13; ++i) {
        CString item;
        item.Format("%d:1;", i);
        value += item;
    }
    levels.Parse(value, kSpeedDefaults, 2);
    EXPECT_EQ(levels.CountPositive(), 12);
    EXPECT_EQ(levels.ratios[11], 12);

    // The list is well formed, so these values are stored as they are and it falls to IsShown to
    // turn the first three away. The fifth item has a usable ratio, but its state saturates to
    // INT_MAX, which is not 1, so that level is not shown either.
    levels.Parse("nan:1;inf:1;-2:1;1e300:1;0.5:1e300", kSpeedDefaults, 2);
    EXPECT_FALSE(levels.IsShown(0));
    EXPECT_FALSE(levels.IsShown(1));
    EXPECT_FALSE(levels.IsShown(2));
    EXPECT_TRUE(levels.IsShown(3)) << "a huge ratio is a level; what it reaches is checked where it is used";
    EXPECT_FALSE(IsLevelValueUsable(1e300));
    EXPECT_EQ(levels.states[4], INT_MAX) << "a state beyond the int range saturates";
}

TEST(LevelSettingsTest, TheWriterKeepsTwelveItemsAndColoursResetFromTheBuiltInList) {
    LevelSettings levels;
    levels.ResetColours(false);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(levels.colours[i], kListed[i]) << i;
    // The built-in list covers twelve levels; the thirteenth colour keeps the red that the reset
    // puts in first.
    EXPECT_EQ(levels.colours[12], 255u);
    constexpr double fibonacci[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
    // An empty value selects the defaults and leaves the colours just reset, so the text written
    // below pairs these twelve ratios with the built-in colours.
    levels.Parse("", fibonacci, 12);
    const CString text = levels.Format();
    EXPECT_EQ(std::string(text).rfind("1.000:1:8421504;2.000:1:2631884;3.000:1:2673813;", 0), 0u) << text;
    // The last item is 18 characters long; finding it at the very end shows that nothing follows
    // the twelfth level.
    EXPECT_EQ(std::string(text).substr(text.GetLength() - 18), "233.000:1:2673704;");

    levels.ResetColours(true);
    for (COLORREF colour : levels.colours)
        EXPECT_EQ(colour, 255u) << "all red";
}

TEST_F(LevelToolTest, NewLevelToolsTakeTheirLevelsColoursAndFillFromTheUserFile) {
    // The percent line gets levels but no fill setting, and the wave band gets a fill setting but
    // no levels, so both fallbacks are tested next to a value that was read.
    UserFile("[画线档位]\r\n百分比线=0.2:1;0.4:1:65280;0.6:0\r\n[线属性_FILL]\r\n波段线=0\r\n");
    CDrawLPercentLine percent(RECT{0, 0, 0, 0}, host);
    percent.InitTool();
    // CountPositive looks at ratios alone, so the 0.6 level counts although its state of 0 keeps
    // it from being shown.
    EXPECT_EQ(percent.levels.CountPositive(), 3);
    EXPECT_EQ(percent.levels.colours[0], kListed[0]);
    EXPECT_EQ(percent.levels.colours[1], 65280u);
    EXPECT_EQ(percent.levels.states[2], 0);
    EXPECT_EQ(percent.fill, 1) << "filled when the setting is missing";
    EXPECT_EQ(percent.clickPlacement, 1);
    EXPECT_EQ(percent.drawState, CDrawLine::kPlacing);

    CDrawLWaveBandLine wave(RECT{0, 0, 0, 0}, host);
    wave.InitTool();
    EXPECT_EQ(wave.fill, 0);
    EXPECT_EQ(wave.levels.CountPositive(), 3) << "the wave band's own defaults";
    EXPECT_EQ(wave.levels.ratios[1], 0.33);

    // Nothing in the file names this tool, so its fill, its colours and its ratios all come from
    // its own defaults.
    CDrawLGoldenLine golden(RECT{0, 0, 0, 0}, host);
    golden.InitTool();
    EXPECT_EQ(golden.fill, 0) << "the golden section is not filled unless told";
    EXPECT_EQ(golden.levels.colours[0], 255u);
    EXPECT_EQ(golden.levels.ratios[5], 2.618);
}

TEST_F(LevelToolTest, RecordsOfVersionZeroEndAfterTheStatesAndResetTheColours) {
    struct Case {
        int tool;
        size_t tail;
        // The old tail is the new one without thirteen 4-byte colours: 196 - 52 = 144. The arc
        // carries 8 bytes more in both, for its extra double.
        size_t oldTail;
    } cases[] = {{CDrawLPercentLine::kToolId, 196, 144}, {CDrawLRadiusArc::kToolId, 204, 152}};
    for (const Case& c : cases) {
        std::unique_ptr<CDrawLine> line(CreateLine(host, c.tool, RECT{0, 0, 0, 0}));
        ASSERT_NE(line, nullptr);
        line->InitTool();
        auto* levels = &static_cast<CDrawLLevelTool*>(line.get())->levels;
        // A colour that differs from the built-in first one, so a loaded line shows whether its
        // colour was read or reset.
        levels->colours[0] = 123;
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            line->Serialize(ar);
        }
        memory.SeekToBegin();
        const ULONGLONG size = memory.GetLength();
        // The 49 + 196 bytes stand before the level tail, which starts at offset 245.
        EXPECT_EQ(size, 49u + 196u + c.tail) << c.tool;
        std::string record(static_cast<size_t>(size), '\0');
        memory.Read(record.data(), static_cast<UINT>(size));

        // The same record marked version 0 and cut after the states.
        std::string old = record.substr(0, 49 + 196 + c.oldTail);
        const int zero = 0;
        // The version is the four bytes at offset 49; writing 0 there makes the reader stop after
        // the states.
        std::memcpy(old.data() + 49, &zero, 4);
        for (const auto& [bytesRead, colour] :
             {std::pair{record, COLORREF{123}}, std::pair{old, kListed[0]}}) {
            CMemFile in(reinterpret_cast<BYTE*>(const_cast<char*>(bytesRead.data())),
                        static_cast<UINT>(bytesRead.size()));
            CArchive ar(&in, CArchive::load);
            std::unique_ptr<CDrawLine> loaded(CreateLine(host, c.tool, RECT{0, 0, 0, 0}));
            loaded->Serialize(ar);
            const LevelSettings& read = static_cast<CDrawLLevelTool*>(loaded.get())->levels;
            EXPECT_EQ(read.colours[0], colour) << c.tool;
            EXPECT_EQ(read.ratios[2], levels->ratios[2]) << c.tool;
            // The archive must stop exactly at the end of the record, since reading one byte too
            // many would shift whatever is stored after it.
            EXPECT_EQ(in.GetPosition(), bytesRead.size()) << c.tool << ": the whole record and no more";
        }
    }
}

TEST_F(LevelToolTest, ACopyOfALevelToolKeepsItsLevels) {
    auto* arc = static_cast<CDrawLRadiusArc*>(
        Draw(CDrawLRadiusArc::kToolId, At(Bar(40), PriceAt(0.5)), At(Bar(50), PriceAt(0.7))));
    ASSERT_NE(arc, nullptr);
    // Changes the line after it was drawn, so the colour in the copy can come from this line and
    // not from a fresh read of the settings.
    arc->levels.ratios[1] = 0.7;
    arc->levels.colours[1] = 65280;
    ASSERT_EQ(host->DoLineCommand(&lineView, 1, 0), 1);
    ASSERT_EQ(host->lines.size(), 2u);
    auto* copy = static_cast<CDrawLRadiusArc*>(host->lines[1]);
    EXPECT_EQ(copy->levels.ratios[1], 0.7);
    EXPECT_EQ(copy->levels.colours[1], 65280u);
    EXPECT_EQ(copy->levels.ratios[4], arc->levels.ratios[4]);
    EXPECT_EQ(copy->radius, arc->radius);
}

TEST_F(LevelToolTest, LevelsWhoseBarsOrPricesCannotBeHeldAreAbsent) {
    // Good ratios stand on both sides of the bad ones, so the last check shows that a bad level
    // does not stop the levels after it.
    UserFile("[画线档位]\r\n斐波拉契线=1:1;2:1;1e300:1;nan:1;-1e300:1;5:1\r\n");
    const POINT a = At(Bar(20), PriceAt(0.3)), b = At(Bar(40), PriceAt(0.7));
    const int tools[] = {CDrawLPeriodicLine::kToolId, CDrawLPercentLine::kToolId, CDrawLGoldenLine::kToolId,
                         CDrawLGannLine::kToolId,     CDrawLSpeedLine::kToolId,   CDrawLRadiusArc::kToolId};
    for (int tool : tools) {
        host->DeleteAllLines();
        CDrawLine* line = Draw(tool, a, b);
        ASSERT_NE(line, nullptr);
        // These replace the first four ratios and leave the other eight alone. 1e300 is finite and
        // positive, so it passes IsPositive and has to be caught by the check on the bar or price
        // it leads to.
        const double huge[4] = {0.5, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN()};
        line->SetLevelValues(huge, 4);
        // Every piece, handle and hit of the line worked out in both passes, with nothing to show for
        // the levels that reach past any bar or price.
        Paint(0);
        Paint(1);
        // Handles are numbered from 1, so the loop includes the count itself.
        for (int i = 1; i <= line->GetHandleCount(); ++i) {
            POINT p{};
            line->GetHandlePoint(&p, i);
        }
        lineView.SetMessage(WM_MOUSEMOVE);
        line->HitTest(a.x + 7, a.y + 7, &lineView, WM_MOUSEMOVE, 0);
        EXPECT_EQ(line->SaveLines(), 1) << tool;
    }
    lineView.SetDrawState(CDrawLFibonacciLine::kToolId);
    Press(a);
    Release(a);
    CDrawLine* fibonacci = host->lines.back();
    ASSERT_EQ(fibonacci->toolId, CDrawLFibonacciLine::kToolId);
    // Level k is segment k + 2 here: segment 3 belongs to the ratio 2, segments 4 to 6 to the
    // three unusable ratios, and segment 7 to the ratio 5.
    EXPECT_FALSE(fibonacci->GetSegment(3).IsEmpty()) << "two bars on";
    EXPECT_TRUE(fibonacci->GetSegment(4).IsEmpty()) << "a ratio of 1e300 reaches no bar";
    EXPECT_TRUE(fibonacci->GetSegment(5).IsEmpty()) << "no number";
    EXPECT_TRUE(fibonacci->GetSegment(6).IsEmpty()) << "behind any bar";
    EXPECT_FALSE(fibonacci->GetSegment(7).IsEmpty());
    Paint();
}

TEST_F(LevelToolTest, TheLevelPageStoresAnUntickedRowAsAbsentAndTheLineRedrawsWithIt) {
    // Without this setting the percent line is filled; with it the probes below look at the level
    // lines alone.
    UserFile("[线属性_FILL]\r\n百分比线=0\r\n");
    CDrawLine* line = Draw(CDrawLPercentLine::kToolId, At(Bar(40), PriceAt(0.2)), At(Bar(80), PriceAt(0.8)));
    ASSERT_NE(line, nullptr);
    auto* percent = static_cast<CDrawLPercentLine*>(line);
    // The third level has the ratio 0.33, so it lies at 0.2 + 0.33 * 0.6 = 0.398 of the visible
    // price range. The probes take one row more on either side to allow for rounding.
    const int thirdRow = RowOf(PriceAt(0.2) + 0.33 * (PriceAt(0.8) - PriceAt(0.2)));
    const POINT middle = At(Bar(90), PriceOfRow(thirdRow));
    Paint();
    EXPECT_TRUE(ColumnHas(middle.x, thirdRow - 1, thirdRow + 1, kListed[2]));

    double ratios[12];
    bool ticked[12];
    COLORREF colours[13];
    std::copy(std::begin(percent->levels.ratios), std::end(percent->levels.ratios), ratios);
    std::copy(std::begin(percent->levels.colours), std::end(percent->levels.colours), colours);
    // Starts from the line's present ticks, so the one change the page makes is to the third
    // level.
    for (int i = 0; i < 12; ++i)
        ticked[i] = percent->levels.states[i] == 1;
    ticked[2] = false;
    ApplyLevelPage(line, ratios, ticked, colours);
    EXPECT_EQ(percent->levels.states[2], -1);
    CString stored;
    GetPrivateProfileString("画线档位", "百分比线", "", stored.GetBuffer(1024), 1024,
                            CDrawLine::GetUserDefaultsFile());
    // GetBuffer lets the call write into the string directly; ReleaseBuffer must follow before the
    // string is used, so that its length matches the text.
    stored.ReleaseBuffer();
    // The third item keeps its ratio and colour beside the state -1, so ticking the level again
    // can bring both back.
    EXPECT_EQ(std::string(stored).rfind("0.125:1:8421504;0.250:1:2631884;0.330:-1:2673813;0.375:1:", 0), 0u)
        << stored;
    Paint();
    EXPECT_FALSE(ColumnHas(middle.x, thirdRow - 1, thirdRow + 1, kListed[2])) << "the unticked level is gone";

    // The fresh tool has no link to the edited line, so the -1 can have reached it through the
    // settings file alone.
    CDrawLPercentLine fresh(RECT{0, 0, 0, 0}, host);
    fresh.InitTool();
    EXPECT_EQ(fresh.levels.states[2], -1) << "new lines take the applied set";
}

} // namespace
