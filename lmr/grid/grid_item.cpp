/*
 * Each function returns the address of one static word that all its callers share.
 */
#include "lmr/grid/grid_item.h"

UINT* StaticIntRef(UINT value) {
    static UINT holder = kDefaultItemFormat;
    holder = value;
    return &holder;
}

COLORREF* NoColourRef() {
    static COLORREF noColour = kNoItemColour;
    noColour = kNoItemColour;
    return &noColour;
}
