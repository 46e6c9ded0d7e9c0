/*
 * Describes which formula parameters an optimisation varies and turns a combination number into
 * concrete values. A TExchOptimizeRange gives one parameter's minimum, maximum and step;
 * TExchOptimize owns an array of them with a parallel array of 'y' or 'n' marks. InitFromFormula
 * or loading fills both, then CombinationCount tells how many combination numbers exist and Decode
 * maps a number to values. Counting and decoding read the same ranges and marks, so changing
 * either can give a number another meaning.
 */
#include "common/tradetest/exch_optimize.h"

#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/base/archive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

void CopyRangeName(char (&target)[64], const char* text, size_t length) {
    std::memset(target, 0, sizeof(target));
    // At most 63 characters are copied, which leaves the zero-filled last byte as terminator.
    std::memcpy(target, text, std::min<size_t>(length, sizeof(target) - 1));
}

} // namespace

void TExchOptimizeRange::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

int64_t TExchOptimizeRange::StepCount() const {
    const double steps = (maxValue - minValue) / (step != 0 ? step : 1);
    // The negated test also catches NaN, and the upper bound keeps the cast within int64_t. A
    // range of 1 to 10 with step 4 gives 2.25, cut to 2, plus 1: the values 1, 5 and 9.
    if (!(steps > -1) || steps >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return 0;
    return static_cast<int64_t>(steps) + 1;
}

double TExchOptimizeRange::ValueAt(int64_t i) const {
    if (i < 0)
        return minValue;
    return std::min(minValue + static_cast<double>(i) * step, maxValue);
}

void TExchOptimizeRange::ApplyTo(CNumericValue& parameter) const {
    parameter.SetMaximum(maxValue);
    parameter.SetMinimum(minValue);
    parameter.SetStep(step);
}

void TExchOptimizeRange::InitFrom(CNumericValue& parameter, LPCSTR parameterName, bool narrow) {
    const char* text = parameterName ? parameterName : "";
    CopyRangeName(name, text, std::strlen(text));
    maxValue = parameter.GetMaximum();
    minValue = parameter.GetMinimum();
    const double current = parameter.GetValue(nullptr);
    // The width is cut to a whole number, so 5.9 is not narrowed. With limits 1 to 100 and a
    // current value of 3, the range becomes 1 to 8 in steps of 1.
    if (narrow && static_cast<int64_t>(maxValue - minValue) > 5) {
        maxValue = std::min(current + 5, maxValue);
        minValue = std::max(current - 5, minValue);
        step = 1;
        return;
    }
    // The step as the formula holds it: an unset or zero step takes a tenth of the range.
    step = parameter.step ? *parameter.step : 0;
    if (step == 0)
        step = (maxValue - minValue) / 10;
    // Limits 0 to 50 have given 5 above; equal limits give 0 again and end at 1.
    if (step == 0)
        step = 1;
}

void TExchOptimizeRange::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << CString(name) << minValue << maxValue << step;
        return;
    }
    CString text;
    ar >> text >> minValue >> maxValue >> step;
    CopyRangeName(name, text.GetString(), static_cast<size_t>(text.GetLength()));
}

void TExchOptimize::Assign(const TExchOptimize& other) {
    if (&other == this)
        return;
    kind = other.kind;
    if (!Reserve(other.capacity))
        return;
    count = other.count;
    for (int i = 0; i < count; ++i) {
        ranges[i] = other.ranges[i];
        selected[i] = other.selected[i];
    }
}

void TExchOptimize::Clear() {
    delete[] ranges;
    delete[] selected;
    ranges = nullptr;
    selected = nullptr;
    count = 0;
    capacity = 0;
}

bool TExchOptimize::Reserve(int n) {
    Clear();
    if (n <= 0)
        return false;
    ranges = new (std::nothrow) TExchOptimizeRange[static_cast<size_t>(n)];
    selected = new (std::nothrow) char[static_cast<size_t>(n)];
    if (!ranges || !selected) {
        Clear();
        return false;
    }
    std::memset(selected, 'n', static_cast<size_t>(n));
    capacity = n;
    return true;
}

TExchOptimizeRange* TExchOptimize::RangeAt(int i) const {
    return IsValid() && i >= 0 && i < count ? &ranges[i] : nullptr;
}

bool TExchOptimize::IsSelected(int i) const {
    return IsValid() && i >= 0 && i < count && selected[i] == 'y';
}

int TExchOptimize::SelectedCount() const {
    int chosen = 0;
    for (int i = 0; IsValid() && i < count; ++i)
        chosen += selected[i] == 'y' ? 1 : 0;
    return chosen;
}

int TExchOptimize::SelectedIndex(int k) const {
    if (k < 0)
        return -1;
    for (int i = 0; IsValid() && i < count; ++i) {
        if (selected[i] == 'y' && k-- == 0)
            return i;
    }
    return -1;
}

TExchOptimizeRange* TExchOptimize::SelectedRange(int k) const {
    return RangeAt(SelectedIndex(k));
}

int TExchOptimize::CombinationCount() const {
    const int chosen = SelectedCount();
    if (chosen == 0)
        return 0;
    int64_t product = 1;
    for (int k = 0; k < chosen; ++k) {
        const int64_t steps = SelectedRange(k)->StepCount();
        // Dividing the limit keeps the product from overflowing. Three ranges of 1000 steps make
        // 1000000000; a fourth of 3 steps exceeds 2147483647 / 1000000000 = 2, and the result is
        // 0.
        if (steps <= 0 || steps > std::numeric_limits<int32_t>::max() / product)
            return 0;
        product *= steps;
    }
    return static_cast<int>(product);
}

int TExchOptimize::Decode(int combination, double* values, int valueCount) const {
    if (!IsValid() || combination < 0 || combination >= CombinationCount() || !values || valueCount <= 0)
        return 0;
    // Every digit is written, leading zeros included, so a narrowed range starts at its own minimum.
    int64_t rest = combination;
    // The combination is read as a number with mixed bases, the last selected range changing
    // fastest. For ranges of 3 and 4 steps, combination 6 gives index 6 % 4 = 2 in the second and
    // 6 / 4 = 1 in the first. Entries of unselected parameters are left as the caller set them.
    for (int k = SelectedCount() - 1; k >= 0; --k) {
        const TExchOptimizeRange* range = SelectedRange(k);
        const int index = SelectedIndex(k);
        const int64_t steps = range->StepCount();
        // A parameter beyond the caller's array is skipped, but its digit is still divided out
        // below so the others stay right.
        if (index < valueCount)
            values[index] = range->ValueAt(rest % steps);
        rest /= steps;
    }
    return 1;
}

int TExchOptimize::InitFromFormula(CExpression* formula, bool narrow) {
    if (!formula)
        return 0;
    CMapVariabile* params = formula->GetParamMap();
    if (!params) {
        Clear();
        return 1;
    }
    const int parameters = static_cast<int>(params->GetOrderCount());
    if (!Reserve(parameters))
        return 0;
    for (int i = 0; i < parameters; ++i) {
        auto* parameter = dynamic_cast<CNumericValue*>(params->GetOrderAt(i));
        if (!parameter)
            return 0;
        ranges[i].InitFrom(*parameter, parameter->name, narrow);
        selected[i] = narrow ? 'y' : 'n';
    }
    // Set last, so a parameter that is not numeric leaves count at 0.
    count = parameters;
    return 1;
}

void TExchOptimize::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << count << capacity;
        for (int i = 0; i < count && ranges; ++i)
            ranges[i].Serialize(ar);
        ar << CString(selected ? selected : "", selected ? capacity : 0);
        return;
    }
    int storedCount = 0;
    int storedCapacity = 0;
    ar >> storedCount >> storedCapacity;
    // The ranges are read one at a time before anything is reserved, so neither stored number sizes
    // an allocation beyond what the stream really holds.
    std::vector<TExchOptimizeRange> stored;
    for (int i = 0; i < storedCount; ++i) {
        TExchOptimizeRange range;
        range.Serialize(ar);
        stored.push_back(range);
    }
    CString flags;
    ar >> flags;
    // The whole stream is read before this point, so an archive exception leaves the old contents
    // in place.
    Clear();
    // A capacity that neither the ranges nor the marks account for is refused, and the object
    // stays empty.
    const int covered = std::max(storedCount, flags.GetLength());
    if (storedCapacity > covered || !Reserve(storedCapacity))
        return;
    if (storedCount <= storedCapacity) {
        std::copy(stored.begin(), stored.end(), ranges);
        count = storedCount;
    }
    for (int i = 0; i < capacity; ++i)
        selected[i] = i < flags.GetLength() ? flags[i] : 'n';
}
