/*
 * Hands out and takes back column memory through one KeptBlocks type, so both directions use the
 * same store.
 */
#include "common/formula/column_pool.h"

#include "common/formula/column_param.h"
#include "common/formula/kept_blocks.h"

namespace {

using ColumnBlocks = KeptBlocks<ColumnElement>;

} // namespace

ColumnElement* AcquireColumn(std::ptrdiff_t count) {
    return ColumnBlocks::Acquire(count);
}

void ReleaseColumn(ColumnElement* column) {
    ColumnBlocks::Release(column);
}
