/*
 * Adjusts the prices, amount and volume of bars for ex-rights events, and can also link a bar to
 * the event of its own date. AdjustBarsForExRights fetches the event list and price unit once,
 * then runs AdjustBarForExRights over the bars without marking. Events apply in list order, each
 * to the already truncated result of the one before, so the bar is changed in place and a second
 * run would adjust it again.
 */
#include "common/store/ex_rights_adjust.h"

#include "common/config/answer_extras.h"
#include "common/stock/market_kind.h"
#include "platform/base/pointer_token.h"

#include <cmath>
#include <limits>

namespace {

// The largest eight-digit number: a day date such as 20240315 stays below it, so anything above is
// taken as a minute stamp.
constexpr DWORD kMinuteStampFloor = 99999999;

// Casting a double outside the range of LONG is undefined, so the value is pinned first. The
// negated comparison also catches NaN, which ends at the minimum.
LONG ClampedPrice(double value) {
    const double cut = std::trunc(value);
    if (!(cut >= std::numeric_limits<LONG>::min()))
        return cut > 0 ? std::numeric_limits<LONG>::max() : std::numeric_limits<LONG>::min();
    return cut > std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max() : static_cast<LONG>(cut);
}

// Negative values and NaN both fail the comparison and become 0.
DWORD ClampedAmount(double value) {
    const double cut = std::trunc(value);
    if (!(cut >= 0))
        return 0;
    return cut > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max()
                                                   : static_cast<DWORD>(cut);
}

// The signed amount is read as a DWORD, so a value with the top bit set scales as a large positive
// number.
void ScaleAmountAndVolume(StockDay& bar, float ratio) {
    bar.amount =
        static_cast<LONG>(ClampedAmount(static_cast<DWORD>(bar.amount) * static_cast<double>(ratio)));
    bar.volume = ClampedAmount(bar.volume * static_cast<double>(ratio));
}

// The offset applies to the price after division by the unit. With p 1000, u 100, offset -0.5 and
// ratio 2: (10 - 0.5) / 2 * 100 = 475.
void AdjustForward(StockDay& bar, const ChuQuanData& e, double u) {
    auto price = [&](LONG p) { return ClampedPrice((p / u + e.offset) / e.ratio * u); };
    bar.open = price(bar.open);
    bar.high = price(bar.high);
    bar.low = price(bar.low);
    bar.close = price(bar.close);
    bar.settlement = price(bar.settlement);
    ScaleAmountAndVolume(bar, e.ratio);
}

// With p 1000, u 100, ratio 2, rights ratio 0.5, rights price 8 and dividend 1: (20 - 4 + 1) * 100
// = 1700.
void AdjustBackward(StockDay& bar, const ChuQuanData& e, double u) {
    auto price = [&](LONG p) {
        return ClampedPrice(
            (p / u * e.ratio - static_cast<double>(e.rightsRatio) * e.rightsPrice + e.dividend) * u);
    };
    bar.open = price(bar.open);
    bar.high = price(bar.high);
    bar.low = price(bar.low);
    bar.close = price(bar.close);
    ScaleAmountAndVolume(bar, e.ratio);
}

StockDayMark* ChainOfBar(const StockDay& bar) {
    return bar.markValue ? static_cast<StockDayMark*>(platform::PointerFromToken(bar.markValue)) : nullptr;
}

// An existing chain is reused. Slot 0 refers to the event itself and not to a copy, so the event
// list must outlive the marks.
void MarkBar(StockDay& bar, const ChuQuanData& e, StockDayMarkArray& marks) {
    bar.markWord |= kBarMarkLinked | kBarMarkExRights;
    StockDayMark* chain = ChainOfBar(bar);
    if (!chain) {
        chain = AddDayMark(marks);
        bar.markValue = platform::PointerToken(chain);
    }
    if (StockDayMark* slot = GetDayMarkNode(chain, 0))
        slot->value = static_cast<LONG>(platform::PointerToken(const_cast<ChuQuanData*>(&e)));
}

// The chain stays attached to the bar; only its slot 0 is cleared.
void UnmarkBar(StockDay& bar) {
    bar.markWord &= ~kBarMarkLinked;
    if (StockDayMark* slot = GetDayMarkNode(ChainOfBar(bar), 0))
        slot->value = 0;
}

} // namespace

int AdjustBarForExRights(StockDay* bar, const ExRightsList* list, DWORD flags, int priceUnit,
                         StockDayMarkArray* markList) {
    if (!bar || !list)
        return 1;
    // For 3403150935, d becomes (34 + 1990) * 10000 + 315 = 20240315. A day bar gets d = 0, which
    // the conditions below use to tell the two kinds apart.
    const DWORD t = bar->date;
    // A minute stamp is compared by its day.
    const DWORD d = t > kMinuteStampFloor ? ((t / 10000) / 10000 + 1990) * 10000 + (t / 10000) % 10000 : 0;
    // A unit of zero or less falls back to 1, which keeps the price formulas from dividing by
    // zero.
    const double u = priceUnit > 0 ? priceUnit : 1;
    bool marked = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const ChuQuanData* e = list->GetAt(i);
        if (!e)
            continue;
        const DWORD date = static_cast<DWORD>(e->date);
        const bool isEvent = e->kind == 1;
        if (flags & kExRightsForward) {
            // Forward changes bars before the event: for 20240315, the day bar of 20240314 is
            // adjusted and that of 20240315 is only marked.
            if (isEvent && (t < date || (d > 0 && d < date)))
                AdjustForward(*bar, *e, u);
            else if (markList && date == t) {
                MarkBar(*bar, *e, *markList);
                marked = true;
            }
        } else if (flags & kExRightsBackward) {
            // Backward includes the event day itself. The d == 0 test matters because a raw minute
            // stamp is larger than any eight-digit date.
            if (isEvent && ((t >= date && d == 0) || d >= date))
                AdjustBackward(*bar, *e, u);
            if (markList && date == t) {
                MarkBar(*bar, *e, *markList);
                marked = true;
            }
        } else if (markList && date == t) {
            MarkBar(*bar, *e, *markList);
            marked = true;
            break;
        }
    }
    // A bar that matched no event loses a link left by an earlier run.
    if (markList && !marked)
        UnmarkBar(*bar);
    return 1;
}

int AdjustBarsForExRights(StockDay* bars, int count, const CodeInfo* code, int mode) {
    if (!bars || !code || mode == 0)
        return -1;
    const ExRightsList* list = GetExRightsData(code);
    if (!list)
        return -1;
    // Mode 1 means forward; other nonzero modes are used directly as flag bits.
    const DWORD flags = mode == 1 ? kExRightsForward : static_cast<DWORD>(mode);
    const int unit = GetPriceUnit(code);
    for (int i = 0; i < count; ++i)
        AdjustBarForExRights(bars + i, list, flags, unit, nullptr);
    return count;
}
