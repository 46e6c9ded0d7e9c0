/*
 * Keeps one program-wide pointer to the formula source. It owns nothing, so whoever installs a
 * source must clear it before destroying it.
 */
#include "formix/analysis/block_item_formula_source.h"

namespace {

BlockItemFormulaSource*& InstalledSource() {
    static BlockItemFormulaSource* source = nullptr;
    return source;
}

} // namespace

void SetBlockItemFormulaSource(BlockItemFormulaSource* source) {
    InstalledSource() = source;
}

BlockItemFormulaSource* GetBlockItemFormulaSource() {
    return InstalledSource();
}
