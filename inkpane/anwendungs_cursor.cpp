#include "inkpane/anwendungs_cursor.h"

namespace inkpane {
namespace {

HCURSOR EigenerCursor(LPCSTR name, LPCSTR ersatz) {
    HCURSOR cursor = LoadCursor(nullptr, name);
    return cursor ? cursor : LoadCursor(nullptr, ersatz);
}

} // namespace

HCURSOR HandCursor() {
    static const HCURSOR cursor = EigenerCursor("HAND", IDC_HAND);
    return cursor;
}

HCURSOR PipetteCursor() {
    static const HCURSOR cursor = EigenerCursor("PIPETTE", IDC_CROSS);
    return cursor;
}

} // namespace inkpane
