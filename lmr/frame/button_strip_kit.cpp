/*
 * Supplies a kit whose strips are empty STATIC child windows of zero size, so a holder gets real
 * windows that show no buttons and ask for no room.
 */
#include "lmr/frame/button_strip_kit.h"

#include "platform/window/wnd.h"

namespace {

// An empty strip that goes with its window.
class PlaceholderStrip : public CWnd {
protected:
    // Needs a strip made with new; its pointer is dead once the window is gone.
    void PostNcDestroy() override { delete this; }
};

} // namespace

ButtonStripKit PlaceholderStripKit() {
    ButtonStripKit kit;
    kit.make = [](CWnd* parent, const ButtonStripSpec&, UINT, UINT, UINT id) -> CWnd* {
        auto* strip = new PlaceholderStrip;
        if (!strip->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id)) {
            delete strip;
            return nullptr;
        }
        return strip;
    };
    kit.preferredRect = [](CWnd*) { return CRect(0, 0, 0, 0); };
    kit.updateLinkedGroup = [](CWnd*, int, UINT, CWnd*) {};
    return kit;
}
