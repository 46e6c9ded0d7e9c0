/*
 * Checks the records that describe how output is drawn: colour and pen styles, fonts, indicator
 * line definitions, and lines that own a value series and a format text. The style, font and
 * definition tests use plain objects, while the line tests run on CountingHostTest, whose ledger
 * counts live host allocations by kind. Several tests change one object step by step, so their
 * later expectations depend on the earlier calls.
 */
#include "common/formula/output_line.h"

#include "common/formula/calc_param.h"
#include "common/formula/formula_test_util.h"
#include "platform/base/exception.h"

using namespace formula_testing;

namespace {

// The fourth byte is dropped, not inverted: 0xFF808080 gives 0x7F7F7F.
TEST(ColorPropertyTest, InvertColorFlipsTheThreeColourBytes) {
    const std::pair<COLORREF, COLORREF> cases[] = {
        {0x0000FF, 0xFFFF00},
        {0x000000, 0xFFFFFF},
        {0x123456, 0xEDCBA9},
        {0xFF808080, 0x7F7F7F},
    };
    for (const auto& [colour, inverted] : cases)
        EXPECT_EQ(ColorProperty(colour, 1, 0).InvertColor(), inverted) << std::hex << colour;
}

TEST(ColorPropertyTest, CopyFromAnotherOrFromNothing) {
    ColorProperty style(7, 0x00FF00, 2, 3, "均线");
    style.flag = 9;
    style.extraWord = 4;
    ColorProperty source(8, 0x0000FF, 5, 6, "量");
    // The source gets a flag of its own, so a copy that took it over would show below as 1 instead
    // of 9.
    source.flag = 1;
    style.CopyFrom(&source);
    EXPECT_EQ(style.id, 8);
    EXPECT_EQ(style.colour, 0x0000FFu);
    EXPECT_EQ(style.width, 5);
    EXPECT_EQ(style.penStyle, 6);
    EXPECT_EQ(style.name, "量");
    EXPECT_EQ(style.flag, 9) << "flag and extraWord stay";
    EXPECT_EQ(style.extraWord, 4);

    // A null source resets id, colour and pen but keeps the name copied before. The values differ
    // from those of a new object, which has width 0 and colour 0xFFFFFF.
    style.CopyFrom(nullptr);
    EXPECT_EQ(style.id, -1);
    EXPECT_EQ(style.GetColor(), 0xFFFF00u);
    EXPECT_EQ(style.width, 1);
    EXPECT_EQ(style.penStyle, 1);
    EXPECT_EQ(style.name, "量");

    ColorProperty fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.colour, 0xFFFFFFu);
    EXPECT_EQ(fresh.width, 0);
    EXPECT_TRUE(fresh.name.IsEmpty());
}

class LineTest : public CountingHostTest {};

// The number is converted to suit the format: integer conversions cut the fraction (12.9 gives 12,
// -7.5 gives -7), and 1e30 is held at the largest 64-bit integer. A format without a percent sign
// falls back to three decimals, as does having no format.
TEST_F(LineTest, FormatValueShowsTextsNumbersAndSafeFormats) {
    struct Case {
        const char* format; // null: none
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"%.2f", 12.3456, "12.35"},
        {"Vol %d", 12.9, "Vol 12"},
        {nullptr, 5, "5.000"},
        {nullptr, MissingValue, ""},
        {"%.2f", MissingValue, ""},
        {"no conversion", 5, "5.000"},
        {"Day %.1f", 3.26, "Day 3.3"},
        {"%5.1f%%", 12.34, " 12.3%"},
        {"%x", 255, "ff"},
        {"%I64d", 7, "7"},
        {"%ld", -7.5, "-7"},
        {"%d", 1e30, "9223372036854775807"},
        {"%e", 1500, "1.500000e+03"},
        // Anything but exactly one numeric conversion is shown as it stands.
        {"%s", 1, "%s"},
        {"%d %d", 1, "%d %d"},
        {"%n", 1, "%n"},
        {"%*d", 1, "%*d"},
        {"50%%", 1, "50%%"},
        {"%", 1, "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "(none)");
        CLineProperty line;
        if (c.format)
            line.SetFormatText(c.format);
        EXPECT_EQ(line.FormatValue(FormulaValue(c.value)), c.expected);
    }
    CLineProperty line;
    line.SetFormatText("%.2f");
    // The attached text wins over the format and over the missing value, which alone would give an
    // empty text.
    FormulaValue labelled(MissingValue);
    labelled.Attach(nullptr, TRUE)->SetText("标签");
    EXPECT_EQ(line.FormatValue(labelled), "标签");
    EXPECT_EQ(Ledger().LiveOfKind(HostEmptyText), 1);
    line.FreeFormatText();
    EXPECT_EQ(line.formatText, nullptr);
    EXPECT_EQ(line.FormatValue(FormulaValue(1)), "1.000");
}

// The second argument is the caller's idea of the previous size. The line goes by its own count
// and capacity instead, so a wrong figure there does no harm.
TEST_F(LineTest, SetSeriesSizeUsesTheLinesOwnSize) {
    CLineProperty line;
    EXPECT_TRUE(line.IsEmpty());
    line.SetSeriesSize(100, 0);
    ASSERT_EQ(line.count, 100);
    EXPECT_EQ(line.capacity, 100);
    FormulaValue* first = line.series;
    line.series[10] = FormulaValue(3);
    // Asking for the same size keeps the array but resets its elements, so the 3 written above
    // must be gone.
    line.SetSeriesSize(100, 100);
    EXPECT_EQ(line.series, first);
    EXPECT_TRUE(line.series[10].IsMissing());

    // A wrong belief about the previous size neither keeps a short array nor loses track of one.
    line.SetSeriesSize(100, 7);
    EXPECT_EQ(line.series, first);
    line.SetSeriesSize(150, 150);
    ASSERT_EQ(line.count, 150);
    EXPECT_EQ(line.capacity, 150);
    // Writing the last element needs an array that really grew from 100 to 150 places.
    line.series[149] = FormulaValue(1);
    line.SetSeriesSize(20, 150);
    EXPECT_EQ(line.count, 20);
    // After one growth and one shrink a single series is alive, so the replaced array was given
    // back.
    EXPECT_EQ(Ledger().LiveOfKind(HostSeries), 1);

    line.SetSeriesSize(0, 20);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.count, 0);
}

TEST_F(LineTest, ValuesAndFlags) {
    CLineProperty line;
    EXPECT_EQ(line.GetValueAt(0), 0);
    line.SetSeriesSize(3, 0);
    line.series[0] = FormulaValue(-2.7);
    line.series[1] = FormulaValue(9.9);
    // Fractions are cut towards zero (-2.7 gives -2), and the third element, which was not
    // written, reads as 0.
    const int expected[] = {-2, 9, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line.GetValueAt(i), expected[i]) << i;
    line.value1 = FormulaValue(1);
    line.ResetValues();
    EXPECT_TRUE(line.value1.IsMissing());
    EXPECT_TRUE(line.value2.IsMissing());
    // SetDrawFlags replaces the whole word, the other two touch single bits: 0x5, then 0x105, then
    // 0x104.
    line.SetDrawFlags(0x5);
    line.SetDrawFlag(0x100);
    line.ClearDrawFlag(0x1);
    EXPECT_EQ(line.drawFlags, 0x104);
    EXPECT_EQ(line.TestDrawFlag(0x104), 0x104);
    EXPECT_EQ(line.int3, -1);
    EXPECT_EQ(line.int4, -1);
}

TEST_F(LineTest, WithoutTheHostAllocatorALineStaysEmpty) {
    // With no allocator, neither the series nor the format text can be stored, so formatting falls
    // back to three decimals.
    HostAlloc = nullptr;
    CLineProperty line;
    line.SetSeriesSize(10, 0);
    line.SetFormatText("%d");
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.formatText, nullptr);
    EXPECT_EQ(line.FormatValue(FormulaValue(2)), "2.000");
}

TEST_F(LineTest, SeriesTextJoinsTheAttachmentTexts) {
    CalcParam param;
    param.SetResult(3, FormulaValue());
    param.series[0].Attach(nullptr, TRUE)->SetText("甲");
    // Element 1 gets no attachment and must add nothing to the joined text.
    param.series[2].Attach(nullptr, TRUE)->SetText("乙");
    EXPECT_EQ(SeriesText(&param), "甲乙");
    EXPECT_EQ(SeriesText(nullptr), "");
}

struct CountedFont : CObject {
    static inline int destroyed = 0;
    ~CountedFont() override { ++destroyed; }
};

TEST(FontPropertyTest, OwnsItsFont) {
    CountedFont::destroyed = 0;
    {
        // The inner scope ends the property's life, and the counter then shows that the font was
        // deleted exactly once.
        FontProperty font(3, new CountedFont, "宋体");
        EXPECT_EQ(font.id, 3);
        EXPECT_EQ(font.name, "宋体");
    }
    EXPECT_EQ(CountedFont::destroyed, 1);
    FontProperty fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.font, nullptr);
}

TEST(IndicatorLineDefTest, FlagsAndNameComparison) {
    IndicatorLineDef def;
    EXPECT_TRUE(def.IsNameEmpty());
    EXPECT_EQ(def.style.id, -1);
    def.name = "Macd";
    EXPECT_EQ(def.CompareName("MACD"), 0);
    EXPECT_NE(def.CompareName("KDJ"), 0);
    def.SetFlags(0x8000);
    def.SetFlag(0x800);
    def.ClearFlag(0x8000);
    EXPECT_EQ(def.flags, 0x800);
    // The result is the masked bits, not a yes or no: 0x800 out of 0x1800.
    EXPECT_EQ(def.TestFlag(0x1800), 0x800);
    bool thrown = false;
    try {
        // The exception arrives as a pointer, so the handler has to release it with Delete().
        def.CompareName(nullptr);
    } catch (CException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

} // namespace
