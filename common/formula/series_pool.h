#pragma once
// Series memory kept for reuse. Every formula run makes and drops series of the same few sizes (one
// per operator, function and line); handing a dropped block to the next request of its size spares
// the heap and, for long series, the page faults of fresh memory on every run. Each thread keeps its
// own few blocks, so concurrent selection runs never wait for one another.
#include <cstddef>

struct FormulaValue;

// A series of count elements, each missing and without attachment; null for a count below 1 or when
// no memory is left.
FormulaValue* AcquireSeries(std::ptrdiff_t count);
// Releases the elements' attachments and keeps the block for reuse, or frees it when the thread
// already keeps enough. Null is ignored.
void ReleaseSeries(FormulaValue* series);
