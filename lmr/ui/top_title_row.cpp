/*
 * Fills the menu bar's draw and mouse hooks with two lambdas that share one TopRow through a
 * shared_ptr, so the row lives as long as a hook still holds it. A paint loads the group on first
 * use, lays it out and returns the width it took. The mouse hook works on what a paint has loaded
 * and placed, so before the first paint it answers 0.
 */
#include "lmr/ui/top_title_row.h"

#include "lmr/frame/menu_bar_hooks.h"
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"

#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kTopSection = "Top";
constexpr const char* kButtonFile = "TopTitleButton.cfg";

struct TopRow {
    SelfButtonGroup group;
    bool loaded = false;

    void EnsureLoaded() {
        if (loaded)
            return;
        // Set before the load, so a load that brings no buttons is not tried again at the next
        // paint.
        loaded = true;
        group.Load(kTopSection, kButtonFile, GetSelfDrawBarSettings(), 0);
    }
};

} // namespace

void InstallTopTitleRow(ServiceSet& services) {
    auto row = std::make_shared<TopRow>();
    TopTitleButtonHooks& hooks = GetTopTitleButtonHooks();
    // The row stands against the caption, painted from its right end; where the menu leaves no room
    // for one button it stays off the menu items.
    services.Fill(hooks.draw, [row](CDC* dc, const CRect& rect) {
        row->EnsureLoaded();
        const CSelfButton* nearest = row->group.Last();
        // An empty group takes no width. With a picture 30 wide and a room of 5, the result is 0
        // and nothing is painted.
        if (nearest == nullptr ||
            rect.Width() < std::max(row->group.cellWidth, nearest->GetImageRect().Width()))
            return 0;
        row->group.SetArea(rect, 1);
        row->group.PaintRightToLeft(dc, rect.left, rect.top, rect.right, rect.bottom,
                                    GetSelfDrawBarSettings());
        return row->group.GetExtent().Width();
    });
    services.Fill(hooks.mouse, [row](CWnd* owner, UINT, CPoint point, UINT message) {
        if (!row->loaded)
            return 0;
        CSelfButton* button = row->group.HitTest(point.x, point.y);
        switch (message) {
        case WM_MOUSEMOVE: {
            int changed = 0;
            row->group.OnMouseMove(changed, point.x, point.y, owner);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // Claims the double click on a button without running its action.
            return button != nullptr ? 1 : 0;
        case WM_LBUTTONDOWN: {
            if (owner == nullptr || button == nullptr)
                return 0;
            const POINT origin{0, 0};
            button->OnClick(owner, 0, 0, &origin);
            return 1;
        }
        default:
            return 0;
        }
    });
}
