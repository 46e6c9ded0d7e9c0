/*
 * Gathers window class descriptions, passed in by `SystemClass` constructors during static
 * initialisation, into one list that `SystemClasses` exposes.
 */
#include "platform/window/system_classes.h"

#include "platform/window/dialog_manager.h"

namespace platform {
namespace {

std::vector<WNDCLASSEX>& declared() {
    // Made on first use, so constructors in other source files may run before this file's statics;
    // not deleted, so it stays valid during exit.
    static std::vector<WNDCLASSEX>* classes = new std::vector<WNDCLASSEX>;
    return *classes;
}

LRESULT CALLBACK dialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

WNDCLASSEX dialogClass() {
    WNDCLASSEX dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.style = CS_DBLCLKS | CS_SAVEBITS;
    dialog.lpfnWndProc = dialogClassProc;
    dialog.cbWndExtra = 30;
    dialog.lpszClassName = WC_DIALOG;
    return dialog;
}

const SystemClass dialogSystemClass(dialogClass());

} // namespace

SystemClass::SystemClass(const WNDCLASSEX& wc) {
    declared().push_back(wc);
}

const std::vector<WNDCLASSEX>& SystemClasses() {
    return declared();
}

} // namespace platform
