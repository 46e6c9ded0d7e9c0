#include "formix/tree/library_host_window.h"

namespace {

HWND g_libraryHostWindow = nullptr;

} // namespace

void SetLibraryHostWindow(HWND window) {
    g_libraryHostWindow = window;
}

HWND LibraryHostWindow() {
    return g_libraryHostWindow;
}
