#pragma once
// The bitmaps the tool window owns: the background, the screenshot of the last Start, the undo
// copies and the picture the output commands take. Every one is a full copy, never shared.
#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_api.h"

namespace inkpane {

// A new bitmap holding the same pixels; null for null.
HBITMAP BildKopie(HBITMAP source);
// The pixels of `area` of `source` as a new bitmap of the area's size.
HBITMAP BildAusschnitt(HBITMAP source, const RECT& area);
SIZE BildGroesse(HBITMAP bitmap);
// Replaces the bitmap in `slot`, deleting the one it held.
void BildErsetzen(HBITMAP& slot, HBITMAP replacement);

struct Bilder {
    Bilder() = default;
    Bilder(const Bilder&) = delete;
    Bilder& operator=(const Bilder&) = delete;
    ~Bilder();

    HBITMAP AuswahlBmp = nullptr;
    HBITMAP OrigScrBmp = nullptr;
    HBITMAP OrigScrStartBmp = nullptr;
    HBITMAP BackupBmp = nullptr;
    HBITMAP BackupOrigScrBmp = nullptr;
};

} // namespace inkpane
