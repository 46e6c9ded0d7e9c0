#pragma once
// Column memory of the column evaluator, kept for reuse by the thread that released it as series
// memory is (kept_blocks.h). Columns are the engine's own temporaries and never leave it, so they
// need not come from the host's callbacks.
#include <cstddef>

struct ColumnElement;

// Room for count elements, their values unset; null for a count below 1 or when no memory is left.
ColumnElement* AcquireColumn(std::ptrdiff_t count);
// Null is ignored.
void ReleaseColumn(ColumnElement* column);
