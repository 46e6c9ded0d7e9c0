/*
 * Empties a cached bar value and tells whether it holds a usable number for a given bar.
 */
#include "common/formula/cached_value.h"

void CachedValue::Init() {
    value.Release();
    value.SetDouble(MissingValue);
    Reset();
}

void CachedValue::Reset() {
    index = -1;
    value.SetDouble(-1.0);
}

bool CachedValue::IsValidFor(int bar) const {
    // The test for -1 keeps an emptied cache from matching a request for bar -1.
    return index != -1 && index == bar && value.value != static_cast<double>(MissingValue) &&
           value.value != static_cast<double>(LowestValue);
}
