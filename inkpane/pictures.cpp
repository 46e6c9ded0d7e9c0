/*
 * Measures, copies and replaces bitmaps so that each slot of Bilder owns its own handle and frees
 * it once.
 */
#include "inkpane/pictures.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"

namespace inkpane {

// A null or unreadable handle gives 0 by 0, so callers can test the size instead of the handle.
SIZE BildGroesse(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

HBITMAP BildAusschnitt(HBITMAP source, const RECT& area) {
    if (!source)
        return nullptr;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HBITMAP copy = CreateBitmap(width, height, 1, 32, nullptr);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    {
        // The inner block deselects both bitmaps before the contexts are deleted, and the copy
        // leaves here free to be selected.
        platform::ScopedSelect fromSel(from, source);
        platform::ScopedSelect toSel(to, copy);
        BitBlt(to, 0, 0, width, height, from, area.left, area.top, SRCCOPY);
    }
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

HBITMAP BildKopie(HBITMAP source) {
    const SIZE size = BildGroesse(source);
    return BildAusschnitt(source, {0, 0, size.cx, size.cy});
}

void BildErsetzen(HBITMAP& slot, HBITMAP replacement) {
    // Storing the handle a slot already holds must not delete it.
    if (slot && slot != replacement)
        DeleteObject(slot);
    slot = replacement;
}

Bilder::~Bilder() {
    for (HBITMAP* slot : {&AuswahlBmp, &OrigScrBmp, &OrigScrStartBmp, &BackupBmp, &BackupOrigScrBmp})
        BildErsetzen(*slot, nullptr);
}

} // namespace inkpane
