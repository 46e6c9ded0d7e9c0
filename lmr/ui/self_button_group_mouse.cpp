// A group's part of the owner's mouse messages: which button is hot, and which one a press hits.
#include "lmr/ui/self_button_group.h"

#include "platform/window/wnd.h"

namespace {

// Buttons without a positive command id take no part in the mouse handling, nor does a button
// whose place is still empty because no painter has drawn it.
bool Reachable(const CSelfButton& button) {
    return button.commandId > 0 && !button.rect.IsRectEmpty();
}

} // namespace

int SelfButtonGroup::OnMouseMove(int& changed, int x, int y, CWnd* window) {
    if (area.PtInRect(CPoint(x, y))) {
        // Each reachable button hears of the move, not just the one under the pointer, so the one
        // being left can react too.
        for (const auto& button : buttons)
            if (Reachable(*button))
                button->OnMouseMove(x, y, window);
        return 0;
    }
    for (const auto& button : buttons) {
        if (button->IsHot()) {
            button->flags &= ~kSelfButtonHot;
            // Set only when a hot button was cleared outside the area; otherwise the caller's
            // value stays as it was.
            changed = 1;
            break;
        }
    }
    return 0;
}

int SelfButtonGroup::OnMouseLeave() {
    for (const auto& button : buttons)
        if (Reachable(*button))
            button->flags &= ~kSelfButtonHot;
    return 1;
}

// Acts as if the pointer stood at the button's centre, so the button must have been painted and
// its centre must lie in the area.
int SelfButtonGroup::HoverByIndex(int index, CWnd* window) {
    if (window == nullptr || buttons.empty() || index < 0 || index >= Count())
        return 0;
    const CPoint centre = buttons[static_cast<size_t>(index)]->rect.CenterPoint();
    int changed = 1;
    OnMouseMove(changed, centre.x, centre.y, window);
    return 0;
}

CSelfButton* SelfButtonGroup::HitTest(int x, int y) {
    const CPoint at(x, y);
    if (!area.PtInRect(at))
        return nullptr;
    // In these placements the search starts at the last button: with three buttons the order is 2,
    // 1, 0, and the first match wins where places overlap.
    const bool fromFarEnd = mode == 1 || mode == 3;
    for (int n = 0; n < Count(); ++n) {
        const int i = fromFarEnd ? Count() - 1 - n : n;
        CSelfButton& button = *buttons[static_cast<size_t>(i)];
        if (Reachable(button) && button.rect.PtInRect(at)) {
            // A hit also selects the button, while a miss leaves the selection alone.
            selectedIndex = i;
            return &button;
        }
    }
    return nullptr;
}
