#pragma once
// The parameter ranges of a trading-system optimisation: one range per formula parameter, the
// parameters chosen for the run, the number of combinations, and the values of one combination
// (mixed radix, the last chosen parameter varying fastest).
#include "common/tradetest/exch_settings.h"

#include <cstdint>

class CNumericValue;

struct TExchOptimizeRange {
    char name[64];
    double minValue;
    double maxValue;
    double step;

    TExchOptimizeRange() { Clear(); }
    void Clear();
    void Assign(const TExchOptimizeRange& other) { *this = other; }
    // The number of values from minValue to maxValue; a step of 0 counts as 1. 0 when the range
    // yields no countable value (reversed, or beyond 64 bits).
    int64_t StepCount() const;
    // minValue + i x step, never above maxValue; minValue for i < 0.
    double ValueAt(int64_t i) const;
    void ApplyTo(CNumericValue& parameter) const;
    void InitFrom(CNumericValue& parameter, LPCSTR parameterName, bool narrow);
    void Serialize(CArchive& ar);
};

class TExchOptimize : public TExchHead {
public:
    TExchOptimize() : TExchHead(kExchKindOptimize) {}
    TExchOptimize(const TExchOptimize& other) : TExchHead(kExchKindOptimize) { Assign(other); }
    TExchOptimize& operator=(const TExchOptimize& other) {
        Assign(other);
        return *this;
    }
    ~TExchOptimize() override { Clear(); }

    void Assign(const TExchOptimize& other);
    void Clear();
    // n empty ranges and flags; false (and nothing kept) when they cannot be made.
    bool Reserve(int n);
    bool IsValid() const { return ranges && selected && capacity > 0 && count >= 0 && count <= capacity; }
    TExchOptimizeRange* RangeAt(int i) const;
    bool IsSelected(int i) const;
    int SelectedCount() const;
    int SelectedIndex(int k) const;
    TExchOptimizeRange* SelectedRange(int k) const;
    // The product of the chosen ranges' value counts; 0 when nothing is chosen, when the record is
    // not valid, or when the product does not fit in 32 bits.
    int CombinationCount() const;
    // Every chosen parameter's value of the combination into values (one per formula parameter);
    // 0 without a change when the record, the combination or the list is not usable.
    int Decode(int combination, double* values, int valueCount) const;
    // One range per formula parameter; narrow chooses them all and keeps them near the current values.
    int InitFromFormula(CExpression* formula, bool narrow);
    void Serialize(CArchive& ar) override;

    int count = 0;
    int capacity = 0;
    TExchOptimizeRange* ranges = nullptr;
    // 'y' chosen, 'n' not.
    char* selected = nullptr;
};
