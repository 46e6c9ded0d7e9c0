/*
 * Checks the formulas that read the market index and the finance figures, with a fake host
 * supplying both. Each test fills the host's answers, builds a four-bar instrument and evaluates
 * formulas against it. The bars stay in the fixture's vectors, which must outlive every use of the
 * source or host pointing into them.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/data_source_host_fixture.h"

using namespace formula_testing;

namespace {

// Formulas over an instrument whose host window is the fake host.
class MarketDataTest : public SeriesBuiltinTest {
protected:
    // Four day bars of the instrument; the source reads them where they are, so the test keeps them.
    std::unique_ptr<CUODataSource> Instrument(WORD market) {
        const DataSourceRequest request = Request(market, "600000");
        auto source = std::make_unique<CUODataSource>(&request);
        source->SetPeriod(&request, 6);
        for (DWORD d = 0; d < 4; ++d) {
            StockDay day{};
            day.date = 20260302 + d;
            day.open = day.high = day.low = day.close = 10 + static_cast<LONG>(d);
            m_days.push_back(day);
        }
        // The pointer is taken only after the loop, because push_back may move the storage. A
        // further call can move it again, so evaluate an earlier source before making the next.
        source->RequestSeries(m_days.data(), 4, 1, 1, 0, 1, 0, FALSE);
        return source;
    }
    // The index answers bars on the first and third of the instrument's dates.
    void GiveIndexBars(WORD market, const char* code) {
        host.knowsStock = true;
        host.stock.code = Request(market, code).code;
        for (DWORD date : {20260302u, 20260304u}) {
            StockDay bar{};
            bar.date = date;
            // The day of the month times 1000 gives 2000 and 4000, far from the instrument's own
            // closes of 10 to 13.
            bar.open = bar.high = bar.low = bar.close = static_cast<LONG>(date % 100) * 1000;
            m_indexBars.push_back(bar);
        }
        host.hasBars = true;
        host.barAnswer = {m_indexBars.data(), static_cast<int>(m_indexBars.size())};
        host.priceUnit = 1;
    }

    FakeHostWindow window;
    // A reference into window, so window has to be declared, and thus constructed, first.
    FakeHost& host = window.host;
    std::vector<StockDay> m_days;
    std::vector<StockDay> m_indexBars;
};

TEST_F(MarketDataTest, IndexSeriesIsTheExchangesIndexAlignedToTheBars) {
    struct ExchangeCase {
        WORD market;
        const char* asked;
    };
    for (const ExchangeCase& c : {ExchangeCase{0x1101, "1A0001"}, ExchangeCase{0x1201, "2A01"}}) {
        m_days.clear();
        m_indexBars.clear();
        auto source = Instrument(c.market);
        // The mask clears the low four bits: 0x1101 becomes 0x1100, the market under which the
        // host knows the index.
        GiveIndexBars(static_cast<WORD>(c.market & 0xFFF0), c.asked);
        // Values land by date, not position: the second index bar belongs to bar 2, and the dates
        // without one stay missing.
        EXPECT_EQ(Eval("X:INDEXC;", source.get()), (std::vector<double>{2000, M, 4000, M})) << c.asked;
        EXPECT_STREQ(CodeInfoToText(&host.lastRequest.code), c.asked);
        EXPECT_EQ(AtBar("INDEXC", source.get(), 2), 4000);
        EXPECT_EQ(AtBar("INDEXO", source.get(), -1), M);
        EXPECT_EQ(AtBar("INDEXH", source.get(), 4), M);
    }
}

TEST_F(MarketDataTest, FiguresPassTheNoFigureValueOnAsANumber) {
    auto source = Instrument(0x1101);
    // Distinct from M: the lookup's value is passed on unchecked, so formulas see an ordinary
    // number.
    const double none = LowestValue;
    ExpectCases(source.get(), {
                                  {"DYNAINFO(7)", {none, none, none, none}},
                                  {"FINANCE(1)", {none, none, none, none}},
                                  {"CAPITAL", {none, none, none, none}},
                                  {"INDEXADV+VOLUNIT", {0, 0, 0, 0}},
                                  {"PROFFIN(1,2)", {M, M, M, M}},
                                  {"NULL", {M, M, M, M}},
                              });
    host.hasFinance = true;
    host.finance.valid = 1;
    // Figure n sits in slot n + 1, so FINANCE(1) reads slot 2. CAPITAL comes from slot 8, and its
    // 5000 is answered as 500000, a hundredfold.
    host.finance.figures[1 + 1] = 12345;
    host.finance.figures[7 + 1] = 5000;
    auto reported = Instrument(0x1101);
    ExpectCases(reported.get(), {
                                    {"FINANCE(1)", {12345, 12345, 12345, 12345}},
                                    {"FINANCE(38)", {none, none, none, none}},
                                    {"CAPITAL", {500000, 500000, 500000, 500000}},
                                });
}

} // namespace
