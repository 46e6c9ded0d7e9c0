/*
 * Constructs and destroys FormulaValue elements inside raw blocks from KeptBlocks, so a block goes
 * back with no live element in it.
 */
#include "common/formula/series_pool.h"

#include "common/formula/formula_value.h"
#include "common/formula/kept_blocks.h"

#include <new>

namespace {

using SeriesBlocks = KeptBlocks<FormulaValue>;

} // namespace

FormulaValue* AcquireSeries(std::ptrdiff_t count) {
    FormulaValue* elements = SeriesBlocks::Acquire(count);
    for (std::ptrdiff_t i = 0; elements && i < count; ++i)
        new (elements + i) FormulaValue();
    return elements;
}

void ReleaseSeries(FormulaValue* series) {
    if (!series)
        return;
    // The caller passes only the pointer, so the element count has to come from the block itself.
    const std::size_t count = SeriesBlocks::CountOf(series);
    for (std::size_t i = 0; i < count; ++i)
        series[i].~FormulaValue();
    SeriesBlocks::Release(series);
}
