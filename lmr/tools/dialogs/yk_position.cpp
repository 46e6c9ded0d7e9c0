/*
 * Turns lists of trades into the figures the calculator shows, as free functions over tagYkInfo
 * with no state of their own. RecomputeSide derives quantity and average from the entries, and the
 * other calculations read those stored results rather than the lists. It must therefore run for a
 * side after that side's lists change, before any result is taken.
 */
#include "lmr/tools/dialogs/yk_position.h"

#include <cstring>

namespace {

bool SameInstrument(const tagYkInfo& position, const CodeInfo& code) {
    return position.code.market == code.market && std::memcmp(position.code.code, code.code, 6) == 0;
}

} // namespace

int FindTradeByCode(const std::vector<tagYkInfo>& positions, const CString& codeText, WORD market) {
    // With duplicates the first match wins.
    for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i].codeText == codeText && positions[i].code.market == market)
            return static_cast<int>(i);
    return -1;
}

void RecomputeSide(tagYkInfo& position, bool buySide) {
    const std::vector<tagPrice>& entries = buySide ? position.buys : position.sells;
    const std::vector<tagPrice>& reductions = buySide ? position.buyReductions : position.sellReductions;
    int quantity = 0;
    float amount = 0;
    for (const tagPrice& entry : entries) {
        quantity += entry.quantity;
        amount += static_cast<float>(entry.quantity) * entry.price;
    }
    // A reduction leaves at its own price, not at the average: 10 at 10 and 10 at 12 make 220, and
    // taking back 10 at 12 leaves 100 over 10, an average of 10.
    for (const tagPrice& reduction : reductions) {
        quantity -= reduction.quantity;
        amount -= static_cast<float>(reduction.quantity) * reduction.price;
    }
    // Guards the division. A side reduced below zero keeps its negative quantity but gets average
    // 0.
    const float average = quantity > 0 ? amount / static_cast<float>(quantity) : 0;
    (buySide ? position.buyQuantity : position.sellQuantity) = quantity;
    (buySide ? position.buyAverage : position.sellAverage) = average;
}

float ProfitOrLoss(const tagYkInfo& position, float rate) {
    // Only the sold quantity counts, so with nothing sold the result is 0 and unsold purchases
    // bear no tax here.
    const float sold = static_cast<float>(position.sellQuantity);
    return (position.sellAverage - position.buyAverage) * sold - sold * position.sellAverage * rate / 1000 -
           sold * position.buyAverage * rate / 1000;
}

double RemainingCapital(double total, const std::vector<tagYkInfo>& positions, float rate) {
    double held = 0;
    for (const tagYkInfo& position : positions) {
        // Unlike ProfitOrLoss, the tax here falls on the whole bought amount, sold or not.
        // Widening to double before multiplying keeps the sums out of float rounding.
        const double bought = static_cast<double>(position.buyQuantity) * position.buyAverage;
        const double sold = static_cast<double>(position.sellQuantity) * position.sellAverage;
        held += (bought - sold) + (bought + sold) * rate / 1000;
    }
    return total - held;
}

std::vector<int> ApplyQuotePrice(std::vector<tagYkInfo>& positions, const CodeInfo& code, LONG price) {
    std::vector<int> changed;
    for (size_t i = 0; i < positions.size(); ++i) {
        tagYkInfo& position = positions[i];
        if (!SameInstrument(position, code))
            continue;
        // The price is in thousandths, so 14000 is 14.00. No tax enters, and positions of other
        // instruments keep their earlier floating result.
        position.floating = (static_cast<float>(price) / 1000 - position.buyAverage) *
                            static_cast<float>(position.buyQuantity - position.sellQuantity);
        changed.push_back(static_cast<int>(i));
    }
    return changed;
}
