#pragma once
// The host's bodies of the two memory callbacks. The main frame stores them into HostAlloc and
// HostFree while it is created; every series and attachment of the engine is then made and destroyed
// by this one module's heap.
#include "platform/base/win_types.h"

// Kind 0: zero-filled bytes of the given size; 3: an attachment, a deep copy of the given one or a
// fresh one; 4: a series of the given count, every element missing; 5: an empty text; 6: a copy of
// the given text (empty for null). Null for a size or count below 1 and for any other kind.
void* HostMemoryAlloc(INT_PTR argument, int kind);
// Destroys an object made by HostMemoryAlloc with the same kind; null is ignored.
void HostMemoryFree(void* object, int kind);
