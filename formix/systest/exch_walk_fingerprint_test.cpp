// Whole runs over a generated market under many settings, each pinned by a fingerprint of every bit
// the run leaves: the deals, the money, the signal counters, the floating extremes and the summary.
// A change to how the walk is computed must leave every fingerprint as it is.
#include "formix/systest/exch_test_support.h"

#include "common/formula/seeded_random_test_support.h"

#include <cstdint>
#include <cstdio>

namespace {

using formula_testing::NextSeededRandom;
using systest_testing::MemoryExchHost;
using systest_testing::MemoryInstrument;

// The bar and instrument counts shape the generated market, so changing either one changes the
// expected values in the table below.
constexpr int kBars = 240;
constexpr int kInstruments = 5;

// A 64-bit FNV-1a hash: each byte is XORed in, then the hash is multiplied, wrapping at 64 bits.
// The order of the calls counts, so the same values added in another order give another
// fingerprint.
class Fingerprint {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ull;
        }
    }
    // Hashes the value's own bytes, so its type counts too: an int adds four bytes and a double
    // eight, and 0.0 and -0.0 differ. A pointer passed alone would add its address, which changes
    // from run to run.
    template <class T> void Add(T value) { Add(&value, sizeof value); }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

// Closes walking from about 3 to 40 a share, a buy line of 0s and 1s with some invalid values, and a
// formula-sell line that fires now and then.
void AddMarket(MemoryExchHost& host) {
    // One fixed state feeds every draw: for each instrument first one draw a bar for the closes,
    // then three a bar for the lines. An extra, dropped or reordered draw shifts all that follow.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < kInstruments; ++i) {
        std::vector<LONG> closes;
        // The instruments start at 300, 1000, 1700, 2400 and 3100 units, which is 3.00 to 31.00 at
        // 100 units.
        LONG close = 300 + 700 * i;
        for (int k = 0; k < kBars; ++k) {
            // The remainder 0 to 60 less 30 gives a step from -30 to 30. The cast to LONG comes
            // before the subtraction, so a small draw goes negative instead of wrapping. The floor
            // of 30 keeps prices positive: a close of 50 with the largest fall would be 20 and
            // becomes 30.
            close = std::max<LONG>(30, close + static_cast<LONG>(NextSeededRandom(state) % 61) - 30);
            closes.push_back(close);
        }
        char code[8];
        std::snprintf(code, sizeof code, "60000%d", i);
        MemoryInstrument& one = host.Add(0x1101, code, closes);
        for (int k = 0; k < kBars; ++k) {
            const uint64_t draw = NextSeededRandom(state) % 100;
            // Of 100 draws 0 to 2 give a missing value, 3 to 29 a one and 30 to 99 a zero, so
            // about 27 bars in 100 signal.
            one.lines[0].push_back(draw < 3 ? double(MissingValue) : draw < 30 ? 1.0 : 0.0);
            one.lines[1].push_back(NextSeededRandom(state) % 100 < 8 ? 1.0 : 0.0);
            one.lines[2].push_back(static_cast<double>(NextSeededRandom(state) % 100) / 100.0);
        }
    }
}

// The rows of the table fill these fields by position, so a field added or moved here has to be
// added or moved in each row.
struct WalkCase {
    const char* name;
    bool wholeMarket;
    short maxHeld;
    int buyAll;
    short maxPerBuy;
    BYTE buyKind;
    const char* operand1;
    short amountMode;
    float amount;
    short repeatMode;
    int ignoreRepeats;
    short ignorePeriods;
    int dayCount;
    // Close-out switches: after N, take profit, stop loss, fall-back, sideways.
    int rules[5];
    float closeAfter;
    uint64_t fingerprint;
    // The two counts are there for the reader: a changed fingerprint tells only that something
    // differs, while these show whether the number of deals or of signals moved.
    int deals;
    int signals;
};

class ExchWalkFingerprintTest : public systest_testing::ExchDriverTest {
protected:
    // Everything the run left, over every instrument.
    uint64_t RunFingerprint(int& deals, int& signals) const {
        Fingerprint print;
        deals = 0;
        signals = 0;
        TDealFlowList* flows = driver->GetDealFlows(-1);
        for (int i = 0; flows && i < flows->Count(); ++i) {
            const TDealFlowStock& flow = *flows->At(i);
            // Deals are hashed as raw memory, so a new member or another layout of TDealFlowItem
            // changes the fingerprints even when the deals are the same.
            for (int d = 0; d < flow.DealCount(); ++d)
                print.Add(flow.DealAt(d), sizeof(TDealFlowItem));
            deals += flow.DealCount();
            signals += flow.signalCount;
            // The list turns each value into a double, so each adds eight bytes whatever the type
            // of the member.
            for (double value : {flow.funds, flow.firstClose, flow.lastClose, flow.positionCost,
                                 flow.maxFloatProfit, flow.maxFloatLoss})
                print.Add(value);
            for (int value : {flow.heldShares, flow.periodCount, flow.signalCount, flow.successSignals,
                              flow.win5Signals, flow.win10Signals, flow.win20Signals, flow.winTargetSignals,
                              flow.signalEvents})
                print.Add(value);
        }
        // The cast picks the base part of the summary; members that TCaclAllStockResult adds
        // itself are not hashed.
        if (const TCaclAllStockResult* summary = driver->GetSummary(-1))
            print.Add(static_cast<const TCaclOneStockResult*>(summary), sizeof(TCaclOneStockResult));
        return print.Value();
    }
};

TEST_F(ExchWalkFingerprintTest, EveryRunLeavesTheSameBits) {
    // The market is built once and shared by all cases; ResetDriver renews the driver and the
    // settings but leaves the host's instruments alone.
    AddMarket(host);
    // The 1200 bars at 27 in 100 would give about 324 ones, and the cases that compare with 0.5
    // over all the bars count 316 signals. Crossing counts fewer, 234, since a stretch of ones
    // crosses the line once. With 150 days it is 197.
    const WalkCase cases[] = {
        {"all money, close after 5", false, 30, 1, 10, kBuyGreater, "0.5", 0, 0, 0, 0, 10, kBars,
         {1, 0, 0, 0, 0}, 5, 0x87b91b41f1fce827, 282, 316},
        {"every rule, repeats smaller", false, 30, 1, 10, kBuyGreater, "0.5", 1, 40, 2, 0, 10, kBars,
         {1, 1, 1, 1, 1}, 12, 0x471ef408476cf2a2, 369, 316},
        {"repeats equal after the third, fixed shares", false, 30, 1, 10, kBuyGreater, "0.5", 3, 1500, 1, 1, 3,
         kBars, {0, 1, 1, 0, 0}, 20, 0x7a52d2c3c6c8d6a2, 209, 316},
        {"repeats larger, fixed money, half periods", false, 30, 1, 10, kBuyGreater, "0.5", 2, 30000, 3, 0, 10,
         kBars, {1, 0, 1, 1, 0}, 7.5f, 0x49cbe2179f55f251, 311, 316},
        {"crossing a line, formula sells", false, 30, 1, 10, kBuyCrossAbove, "0.5", 0, 0, 0, 0, 10, kBars,
         {0, 0, 0, 1, 1}, 20, 0x76d7c0ee36b99755, 274, 234},
        {"line above another line", false, 30, 1, 10, kBuyGreater, "B", 1, 60, 1, 0, 10, kBars,
         {1, 1, 0, 0, 0}, 9, 0xfc547b2318e5ab72, 227, 284},
        {"a test range shorter than the bars", false, 30, 1, 10, kBuyGreater, "0.5", 0, 0, 1, 0, 10, 150,
         {1, 1, 1, 1, 1}, 6, 0xb5aa99f4ac11c707, 179, 197},
        {"whole market, few held", true, 2, 0, 1, kBuyGreater, "0.5", 1, 50, 2, 0, 10, kBars,
         {1, 1, 1, 1, 1}, 8, 0xb7b470855ebe90ee, 162, 316},
        {"whole market, all bought", true, 30, 1, 10, kBuyGreater, "0.5", 0, 0, 1, 1, 2, kBars,
         {1, 0, 0, 0, 0}, 4, 0x4c02e49a005d41c7, 362, 316},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, settings and shared values of the case before would leak into the next
        // one.
        ResetDriver();
        // ResetDriver does not touch the kind, so it is set in both directions. The driver holds a
        // pointer to the formula and sees the change.
        formula.kind = c.buyKind == kBuyCrossAbove ? FormulaKindSystem : FormulaKindIndicator;
        TExchModel model;
        model.maxHeldStocks = c.maxHeld;
        model.buyAllSignalled = c.buyAll;
        model.maxStocksPerBuy = c.maxPerBuy;
        // The model has to reach the driver here, because Run starts from driver->Model() and
        // replaces only perStockModel and the stocks. The buy and sell settings need no such call,
        // as Run passes on the fixture's buy and sell itself.
        driver->SetParam(model);
        buy.compare.kind = c.buyKind;
        buy.compare.operand1 = c.operand1;
        buy.amountMode = c.amountMode;
        buy.amount = c.amount;
        buy.repeatMode = c.repeatMode;
        buy.repeatPercent = 25;
        buy.ignoreRepeats = c.ignoreRepeats;
        buy.ignorePeriods = c.ignorePeriods;
        // Replaces the 30 days that ResetDriver sets.
        buy.barCount = c.dayCount;
        // The five switches follow the order in the row: {0, 1, 1, 0, 0} turns on only take profit
        // and stop loss. The percentages and periods below are the same for all cases, so only the
        // switches and closeAfter vary.
        sell.closeAfterEnabled = c.rules[0];
        sell.takeProfitEnabled = c.rules[1];
        sell.stopLossEnabled = c.rules[2];
        sell.fallBackEnabled = c.rules[3];
        sell.sidewaysEnabled = c.rules[4];
        sell.closeAfterPeriods = c.closeAfter;
        sell.takeProfitPercent = 6;
        sell.stopLossPercent = 3;
        sell.fallBackPercent = 3;
        sell.fallBackPeriods = 8;
        sell.sidewaysPercent = 5;
        sell.sidewaysPeriods = 6;
        Run(c.wholeMarket);
        // Run also returns when the driver reports a failure, so the last notification is checked
        // before the result is read.
        ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
        int deals = 0;
        int signals = 0;
        const uint64_t print = RunFingerprint(deals, signals);
        // These checks do not stop the loop, so one run of the test shows each case that changed,
        // named by the trace.
        EXPECT_EQ(print, c.fingerprint);
        EXPECT_EQ(deals, c.deals);
        EXPECT_EQ(signals, c.signals);
    }
}

} // namespace
