/*
 * Runs drawing formulas over small made-up bar series and compares, bar by bar, the values of the
 * resulting line with the attachments that tell the chart what to draw. A test builds a source,
 * passes its formulas to Calc, requires zero errors, then picks a line by its output name with
 * FindLine. At flattens one bar's attachment into a Drawn, while AttachedBars and Texts walk the
 * whole line. Values and attachments are checked separately because a bar can have a price without
 * a marker. The source stays in a local variable while its results are read.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/builtin_drawing.h"
#include "platform/base/cstring.h"

#include <string>

using namespace formula_testing;

namespace {

// One element's drawing as the chart receives it; kind 0 for an element without attachment.
struct Drawn {
    int kind = 0;
    std::string text;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    double number = 0;
    // Starts as missing because 0 is a value an attachment can really carry, so an element without
    // a drawing is not mistaken for one with extra 0.
    LONG extra = MissingValue;
};

class DrawingFunctionTest : public SeriesBuiltinTest {
protected:
    static const CLineProperty* FindLine(const Run& run, const char* name) {
        for (INT_PTR i = 0; i < run.lines.GetSize(); ++i)
            if (run.lines[i]->name == name)
                return run.lines[i];
        // A wrong name is recorded as a failure without ending the test. At, AttachedBars and
        // Texts accept the null that follows and give an empty answer.
        ADD_FAILURE() << "no line " << name;
        return nullptr;
    }
    static Drawn At(const CLineProperty* line, int bar) {
        Drawn d;
        // A null line, a bar past the end and a bar without attachment all end in the default
        // Drawn, so kind 0 covers the three. Only the upper bound is tested; bar must not be
        // negative.
        const ValueAttachment* a = line && bar < line->count ? line->series[bar].attachment : nullptr;
        if (!a)
            return d;
        d.kind = a->kind;
        // A null text and an empty one both read as "". Tests that expect no text therefore check
        // kind as well, to tell a marker without text from no marker.
        d.text = a->text ? static_cast<LPCSTR>(*a->text) : "";
        d.param1 = a->param1;
        d.param2 = a->param2;
        d.param3 = a->param3;
        d.number = a->number;
        d.extra = a->extra;
        return d;
    }
    // The bars of line X that carry an attachment.
    static std::vector<int> AttachedBars(const CLineProperty* line) {
        std::vector<int> bars;
        for (int i = 0; line && i < line->count; ++i)
            if (line->series[i].attachment)
                bars.push_back(i);
        return bars;
    }
    static std::vector<std::string> Texts(const CLineProperty* line) {
        std::vector<std::string> texts;
        // Keeps one entry per bar, empty ones included, so that an index into the result is the
        // bar number.
        for (int i = 0; line && i < line->count; ++i)
            texts.push_back(At(line, i).text);
        return texts;
    }
};

TEST_F(DrawingFunctionTest, MarkersHoldThePriceAndMarkWhereTheConditionHolds) {
    auto source = FiveBars(); // up bars 0 and 3; lows 9, 10, 9, 8, 11
    // X and Y have a series as price, which is kept at every bar whatever the condition says. Z
    // has the plain price 5, which appears only at bars 0 and 3, where the condition holds, and is
    // missing elsewhere.
    auto run = Calc("X:DRAWTEXT(C>O,L,'UP');Y:DRAWTEXT(0,L,'UP');Z:DRAWTEXT(C>O,5,'UP');W:DRAWTEXT(C>O,L,7);"
                    "G:DRAWICON(1,H,7);",
                    source.get());
    ASSERT_EQ(run->errors, 0);
    const CLineProperty* x = FindLine(*run, "X");
    EXPECT_EQ(run->Line("X"), (std::vector<double>{9, 10, 9, 8, 11}));
    EXPECT_TRUE(x->TestDrawFlag(CalcDrawResult));
    EXPECT_EQ(AttachedBars(x), (std::vector<int>{0, 3}));
    EXPECT_EQ(At(x, 3).kind, AttachText);
    EXPECT_EQ(At(x, 3).text, "UP");
    EXPECT_EQ(run->Line("Y"), (std::vector<double>{9, 10, 9, 8, 11}));
    EXPECT_TRUE(AttachedBars(FindLine(*run, "Y")).empty());
    EXPECT_EQ(run->Line("Z"), (std::vector<double>{5, M, M, 5, M}));
    const CLineProperty* w = FindLine(*run, "W");
    EXPECT_EQ(At(w, 0).kind, AttachText);
    EXPECT_EQ(At(w, 0).text, "") << "a number is no text constant";
    const CLineProperty* v = FindLine(*run, "G");
    EXPECT_EQ(AttachedBars(v), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(At(v, 4).kind, AttachIcon);
    EXPECT_EQ(At(v, 4).param1, 7);
}

TEST_F(DrawingFunctionTest, NumbersAreWrittenWithTheirDecimals) {
    EXPECT_EQ(CountDecimals(12), 1);
    EXPECT_EQ(CountDecimals(1.23), 2);
    EXPECT_EQ(CountDecimals(-0.25), 2);
    // One third never comes out whole, so the count stops at its cap of 10.
    EXPECT_EQ(CountDecimals(1.0 / 3), 10);
    auto source = Closes({1050, 1200, 123, 25});
    // Dividing the whole-number closes by 100 gives 10.5, 12, 1.23 and 0.25. X and Y let each
    // number choose its own decimals, so 12 becomes "12.0"; Z passes -1 and gets two decimals
    // throughout, "12.00". REF(C,1) in R has no value at bar 0.
    auto run = Calc("X:DRAWNUMBER(1,C,C/100);Y:DRAWNUMBER(1,C,0-C/100);Z:DRAWNUMBEREX(1,C,C/100,-1);"
                    "E:DRAWNUMBEREX(1,C,C/100,40);R:DRAWNUMBER(1,C,REF(C,1));T:DRAWNUMBER(1,C,'N');",
                    source.get());
    ASSERT_EQ(run->errors, 0);
    EXPECT_EQ(Texts(FindLine(*run, "X")), (std::vector<std::string>{"10.5", "12.0", "1.23", "0.25"}));
    EXPECT_EQ(Texts(FindLine(*run, "Y")), (std::vector<std::string>{"-10.5", "-12.0", "-1.23", "-0.25"}));
    EXPECT_EQ(Texts(FindLine(*run, "Z")), (std::vector<std::string>{"10.50", "12.00", "1.23", "0.25"}));
    EXPECT_EQ(At(FindLine(*run, "E"), 1).text, "12.000000000000000") << "at most 15 decimals";
    const CLineProperty* r = FindLine(*run, "R");
    EXPECT_EQ(At(r, 0).kind, AttachText);
    EXPECT_EQ(At(r, 0).text, "") << "a missing number has no text";
    EXPECT_EQ(At(r, 1).text, "1050.0");
    EXPECT_EQ(Texts(FindLine(*run, "T")), (std::vector<std::string>{"N", "N", "N", "N"}));
}

TEST_F(DrawingFunctionTest, KTextPolylineAndSticks) {
    auto source = FiveBars(); // opens 10 12 10 9 13, closes 11 11 10 12 12
    auto run = Calc("X:KTEXT(C>O,2,C,4,255,'K');P:POLYLINE(C>O,C);Q:POLYLINE(1,C);"
                    "S:STICKLINE(C>O,C,O,3,0);",
                    source.get());
    ASSERT_EQ(run->errors, 0);
    const CLineProperty* x = FindLine(*run, "X");
    EXPECT_EQ(run->Line("X"), (std::vector<double>{11, 11, 10, 12, 12}));
    // The second argument moves the text 2 bars on: up bar 0 puts it at bar 2, while up bar 3
    // would need bar 5 and the last is 4. The line's values stay the closes and are not moved.
    EXPECT_EQ(AttachedBars(x), (std::vector<int>{2})) << "bar 3 would put its text past the last bar";
    EXPECT_EQ(At(x, 2).text, "K");
    EXPECT_EQ(At(x, 2).param1, 14);
    EXPECT_EQ(At(x, 2).extra, 255);
    EXPECT_EQ(run->Line("P"), (std::vector<double>{11, M, M, 12, M}));
    EXPECT_EQ(At(FindLine(*run, "P"), 3).kind, AttachPolyline);
    EXPECT_EQ(AttachedBars(FindLine(*run, "Q")), (std::vector<int>{0, 1, 2, 3, 4}));
    const CLineProperty* s = FindLine(*run, "S");
    EXPECT_EQ(run->Line("S"), (std::vector<double>{11, M, M, 12, M}));
    const Drawn stick = At(s, 3);
    EXPECT_EQ(stick.kind, AttachStick);
    EXPECT_EQ(stick.param1, 3);
    EXPECT_EQ(stick.param2, 0);
    // A stick needs two prices: the line's value holds the first, close 12, and the attachment's
    // number the second, open 9.
    EXPECT_EQ(stick.number, 9);
}

TEST_F(DrawingFunctionTest, DrawingsAnsweringMissingStillFillTheirLine) {
    auto source = FiveBars();
    auto run = Calc("X:DRAWCOLUMNCHART(V,C>O,C>O);K:DRAWKLINE(H,O,L,C);"
                    "D:DRAWCOLORLINE(C>O,C,255,65280);S:DRAWSL(C>0,C,0.5,300,1,7);",
                    source.get());
    ASSERT_EQ(run->errors, 0);
    const CLineProperty* x = FindLine(*run, "X");
    // Sign and colour change together here, as C>O is passed twice: up bar 0 gives 100 with colour
    // 255, and bar 1 gives -100 with 65280.
    EXPECT_EQ(run->Line("X"), (std::vector<double>{100, -100, -100, 100, -100}));
    EXPECT_EQ(At(x, 0).kind, AttachStick);
    EXPECT_EQ(At(x, 0).param1, 8);
    EXPECT_EQ(At(x, 0).extra, 255);
    EXPECT_EQ(At(x, 1).extra, 65280);

    const CLineProperty* k = FindLine(*run, "K");
    EXPECT_EQ(run->Line("K"), (std::vector<double>{11, 11, 10, 12, 12}));
    const ValueAttachment* bar = k->series[3].attachment;
    // The attachment and its count are asserted, not just expected, because the lines below
    // dereference the pointer and read three elements.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->kind, AttachKLine);
    EXPECT_EQ(bar->param1, 2);
    ASSERT_EQ(bar->count, 3);
    // The call passes high, open, low, close, but the attachment stores open, high, low; the close
    // is the line's own value, 12 at bar 3.
    EXPECT_EQ(Values(bar->series, 3), (std::vector<double>{9, 13, 8})) << "open, high, low";

    const CLineProperty* d = FindLine(*run, "D");
    EXPECT_EQ(run->Line("D"), (std::vector<double>{11, 11, 10, 12, 12}));
    // This one is an ordinary line, not marked as a drawing: each bar's colour sits in the
    // element's flags instead of in an attachment.
    EXPECT_FALSE(d->TestDrawFlag(CalcDrawResult));
    std::vector<LONG> colours;
    for (int i = 0; i < d->count; ++i)
        colours.push_back(d->series[i].flags);
    EXPECT_EQ(colours, (std::vector<LONG>{255, 65280, 65280, 255, 65280}));

    const CLineProperty* s = FindLine(*run, "S");
    // C>0 holds at all five bars, so the missing attachment at bar 4 comes from the last-bar rule
    // and not from the condition.
    EXPECT_EQ(AttachedBars(s), (std::vector<int>{0, 1, 2, 3})) << "never at the last bar";
    const Drawn slope = At(s, 0);
    EXPECT_EQ(slope.kind, AttachSlopeLine);
    // Length 300 is split over two bytes, low byte first: 300 = 1 * 256 + 44.
    EXPECT_EQ(slope.param1, 44);
    EXPECT_EQ(slope.param2, 1);
    EXPECT_EQ(slope.param3, 1);
    EXPECT_EQ(slope.number, 0.5);
    EXPECT_EQ(slope.extra, 7);
}

TEST_F(DrawingFunctionTest, DrawLineRunsFromEachStartToTheNextEnd) {
    // Starts where C is 1, ends where C is 2.
    auto source = Closes({1, 0, 1, 2, 0, 1, 0});
    auto run = Calc("X:DRAWLINE(C=1,C,C=2,C*10,3);", source.get());
    ASSERT_EQ(run->errors, 0);
    const CLineProperty* x = FindLine(*run, "X");
    EXPECT_EQ(AttachedBars(x), (std::vector<int>{0, 5})) << "bar 2 lies inside the first segment";
    EXPECT_EQ(At(x, 0).kind, AttachLine);
    // The distance from start bar 0 to end bar 3. The 3 in param3 is the call's last argument and
    // equal only by coincidence; number is the end price, C*10 = 20 at bar 3.
    EXPECT_EQ(At(x, 0).param1, 3);
    EXPECT_EQ(At(x, 0).param3, 3);
    EXPECT_EQ(At(x, 0).number, 20);
    EXPECT_EQ(At(x, 5).param1, 0) << "no end after the last start";
    EXPECT_EQ(At(x, 5).number, 0);

    // The first segment runs 300 bars, which needs both distance bytes. The second runs from bar
    // 301 to 70000, 69699 bars, more than the 65535 that two bytes hold; cut to 16 bits it would
    // read as 4163.
    std::vector<LONG> closes(70001, 0);
    closes[0] = 1;
    closes[300] = 2;
    closes[301] = 1;
    closes[70000] = 2;
    auto longer = Closes(closes);
    auto far = Calc("X:DRAWLINE(C=1,C,C=2,C,0);", longer.get());
    const CLineProperty* line = FindLine(*far, "X");
    EXPECT_EQ(At(line, 0).param1, 44);
    EXPECT_EQ(At(line, 0).param2, 1);
    EXPECT_EQ(At(line, 301).param1, 0xFF) << "a distance beyond 16 bits stops at the largest";
    EXPECT_EQ(At(line, 301).param2, 0xFF);
}

TEST_F(DrawingFunctionTest, RunsOfNineEndingAtBarNineOrLaterAreMarked) {
    // Runs: bars 1-9 (qualifies), 11-18 (eight bars: no), 20-29 open at the last bar (qualifies).
    std::vector<LONG> flags(30, 0);
    for (int i = 1; i <= 9; ++i)
        flags[i] = 1;
    for (int i = 11; i <= 18; ++i)
        flags[i] = 1;
    for (int i = 20; i <= 29; ++i)
        flags[i] = 1;
    auto source = Closes(flags);
    auto run =
        Calc("X:TDDRAWNUMBER(C,BARPOS);Y:TDLINE(C,BARPOS,100-BARPOS,1);Z:TDLINE(C,BARPOS,100-BARPOS,0);",
             source.get());
    ASSERT_EQ(run->errors, 0);
    const std::vector<std::string> texts = Texts(FindLine(*run, "X"));
    EXPECT_EQ(texts[1], "1");
    EXPECT_EQ(texts[9], "9");
    EXPECT_EQ(texts[11], "");
    // The numbering does not stop at nine: bar 29 is the tenth bar of the run that began at bar
    // 20.
    EXPECT_EQ(texts[29], "10");
    const std::vector<double> upper = run->Line("Y");
    EXPECT_EQ(upper[1], 99) << "price 2 of bar 0";
    EXPECT_EQ(upper[9], 99);
    EXPECT_EQ(upper[10], M);
    EXPECT_EQ(upper[15], M);
    // BARPOS counts from 1, so price 2 at bar 19, the bar before the run, is 100 - 20 = 80. The
    // last argument 0 in Z gives 21 instead, which is price 1 at bar 20, the run's first bar.
    EXPECT_EQ(upper[25], 80);
    EXPECT_EQ(run->Line("Z")[25], 21);

    // Bars 0 to 8 make a run of nine, long enough but ending before bar 9, so the whole line is
    // missing. Setting bar 9 below lengthens the same run until it qualifies.
    std::vector<LONG> early(12, 0);
    for (int i = 0; i <= 8; ++i)
        early[i] = 1;
    auto first = Closes(early);
    EXPECT_EQ(Eval("X:TDLINE(C,BARPOS+5,C,0)", first.get()), std::vector<double>(12, M))
        << "bars 0 to 8 end too early";
    early[9] = 1;
    auto fromZero = Closes(early);
    // A run from bar 0 has no bar before it to give price 2. The answer is BARPOS + 5 = 6 at bar
    // 0, not the 0 that C*0 would give.
    EXPECT_EQ(Eval("X:TDLINE(C,BARPOS+5,C*0,1)", fromZero.get())[0], 6) << "price 1 stands in before bar 0";
}

TEST_F(DrawingFunctionTest, AttributeMarksReachTheCaller) {
    auto source = FiveBars();
    struct MarkCase {
        const char* text;
        LONG mark;
        double value;
    };
    // Each case has the formula, the mark expected in the caller's index and the value returned.
    // DRAWCOLORKLINE encodes its plain flag in the mark, -10000 for 0 and -10001 for 1; a series
    // as flag leaves mark 0 and answers missing.
    for (const MarkCase& c : std::vector<MarkCase>{{"LINETHICK4", 3, 4},
                                                   {"SETSTYLECOLOR(LINETHICK4,COLORRED)", 5, MissingValue},
                                                   {"DRAWCOLORKLINE(C>O,1)", -10001, SeriesResult},
                                                   {"DRAWCOLORKLINE(C>O,0)", -10000, SeriesResult},
                                                   {"DRAWCOLORKLINE(C>O,C)", 0, MissingValue}}) {
        CExpression formula;
        ASSERT_EQ(formula.Compile(c.text), 0) << c.text;
        // A new parameter for each case keeps a mark left by one formula from passing as the
        // result of the next.
        CalcParam param;
        param.dataSource = source.get();
        EXPECT_EQ(formula.CalcNode(formula.root, &param), c.value) << c.text;
        EXPECT_EQ(param.index, c.mark) << c.text;
        // Mark 5 brings a one-element series that holds both attributes: the value is the colour,
        // 255, and the attachment's kind 3 and number 4 repeat the mark and value that LINETHICK4
        // gives alone in the first case.
        if (c.mark == 5) {
            ASSERT_EQ(param.count, 1);
            EXPECT_EQ(param.series[0].value, 255);
            ASSERT_NE(param.series[0].attachment, nullptr);
            EXPECT_EQ(param.series[0].attachment->kind, 3);
            EXPECT_EQ(param.series[0].attachment->number, 4);
        }
    }
    auto run = Calc("X:DRAWCOLORKLINE(C>O,1);", source.get());
    // In a full run the mark ends up in the line's int1, and the values are the condition itself
    // as 1 and 0.
    EXPECT_EQ(FindLine(*run, "X")->int1, -10001);
    EXPECT_EQ(run->Line("X"), (std::vector<double>{1, 0, 0, 1, 0}));
}

TEST_F(DrawingFunctionTest, PartLineKeepsThePriceWhereTheConditionHolds) {
    auto source = FiveBars();
    // Either argument may be a plain number as long as the other is a series: condition 1 keeps
    // every close, and price 7 is repeated at the up bars only.
    ExpectCases(source.get(), {
                                  {"PARTLINE(C>O,C)", {11, M, M, 12, M}},
                                  {"PARTLINE(1,C)", {11, 11, 10, 12, 12}},
                                  {"PARTLINE(C>O,7)", {7, M, M, 7, M}},
                              });
}

} // namespace
