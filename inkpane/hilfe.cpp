/*
 * Stores a help context as a window property and passes it to one installed handler when help is
 * asked for.
 */
#include "inkpane/hilfe.h"

#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr const char* kKontextEigenschaft = "InkpaneHilfeKontext";

HilfeAnzeiger& installierterAnzeiger() {
    // Never deleted, so it stays usable while other statics are destroyed.
    static auto* anzeiger = new HilfeAnzeiger;
    return *anzeiger;
}

} // namespace

void HilfeKontextSetzen(HWND window, DWORD kontext) {
    ::SetProp(window, kKontextEigenschaft, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(kontext)));
}

DWORD HilfeKontext(HWND window) {
    // The nearest window with a nonzero context wins; 0 counts as unset.
    for (HWND w = window; w; w = ::GetParent(w)) {
        const auto kontext =
            static_cast<DWORD>(reinterpret_cast<UINT_PTR>(::GetProp(w, kKontextEigenschaft)));
        if (kontext)
            return kontext;
    }
    return 0;
}

void HilfeAnzeigerSetzen(HilfeAnzeiger anzeiger) {
    installierterAnzeiger() = std::move(anzeiger);
}

bool HilfeZeigen(HWND window) {
    const DWORD kontext = HilfeKontext(window);
    // Called through a copy, so the handler may install another one while it runs.
    const HilfeAnzeiger anzeiger = installierterAnzeiger();
    if (!kontext || !anzeiger)
        return false;
    anzeiger(window, kontext);
    return true;
}

} // namespace inkpane
