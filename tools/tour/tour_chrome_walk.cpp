// The walk of the main window's own bars, outside its page area: the menu bar with the title and
// its buttons, the tool bars, the page tab strips, the status bar and the bars at the side. Each
// label of a bar gets a right click (the bar's or the button's own menu) and, but on the menu bar,
// whose clicks the main menu's walk gives and whose buttons would end or hide the window, a click.
// The page the walk keeps up between its steps is the program's first.
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_labels.h"
#include "tools/tour/tour_page_keeper.h"
#include "tools/tour/tour_page_parts.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "platform/window/menu_api.h"

#include <vector>

namespace {

// A bar at the side: narrow and tall.
constexpr int kSideBarWidest = 80;
constexpr int kSideBarShortest = 300;

bool IsSideBar(HWND window) {
    const RECT r = ScreenRectOf(window);
    return r.right - r.left <= kSideBarWidest && r.bottom - r.top >= kSideBarShortest;
}

bool Holds(HWND window, POINT screen) {
    const RECT r = ScreenRectOf(window);
    return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

struct Bar {
    HWND window;
    bool menuBar;
};

// The outermost bars of the main window outside its page area (a bar inside a bar is walked as part
// of it: its labels are read from the outer bar's picture).
std::vector<Bar> BarsOf(HWND main) {
    RECT first{};
    const bool hasMenu = GetMenuItemRect(main, GetMenu(main), 0, &first);
    const POINT menuItem{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    const HWND pageArea = GetParent(ActivePageFrame(main));
    std::vector<Bar> bars;
    for (HWND window : ShownDescendants(main)) {
        if ((pageArea != nullptr && (window == pageArea || IsChild(pageArea, window))) ||
            !(IsStrip(window) || IsSideBar(window)))
            continue;
        const HWND parent = GetParent(window);
        if (parent != main && (IsStrip(parent) || IsSideBar(parent)))
            continue;
        bars.push_back({window, hasMenu && Holds(window, menuItem)});
    }
    return bars;
}

class ChromeWalk {
public:
    ChromeWalk(TourRecorder& recorder, const TourPage& firstPage, StepBudget budget)
        : recorder_(recorder), keeper_(recorder, firstPage), budget_(budget) {}

    bool Walk() {
        if (!keeper_.BringUp())
            return false;
        for (const Bar& bar : BarsOf(recorder_.MainWindow()))
            if (!WalkBar(bar))
                return false;
        return true;
    }

private:
    bool WalkBar(const Bar& bar) {
        const HWND window = bar.window;
        const std::string name = WindowClassOf(window);
        std::vector<POINT> labels;
        if (IsSideBar(window)) {
            const RECT r = ScreenRectOf(window);
            labels.push_back({(r.right - r.left) / 2, (r.bottom - r.top) / 2});
        } else {
            labels = LabelCentres(window);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const POINT at = ToScreen(window, labels[i]);
            const std::string caption =
                name + " label " + std::to_string(i + 1) + " of " + std::to_string(labels.size());
            if (!Step("right click", caption, [at] { RightClickAt(at); }) ||
                (!bar.menuBar && !Step("click", caption, [at] { ClickAt(at); })))
                return false;
        }
        return true;
    }

    bool Step(const std::string& id, const std::string& caption, std::function<void()> act) {
        if (!keeper_.Ready())
            return false;
        StepInput input{"main window's bars", id, caption, std::move(act), nullptr};
        return RunWithMenuItems(
            recorder_, input, [this] { return keeper_.Ready(); }, budget_);
    }

    TourRecorder& recorder_;
    PageKeeper keeper_;
    StepBudget budget_;
};

} // namespace

bool WalkMainWindowBars(TourRecorder& recorder, const TourPage& firstPage, StepBudget budget) {
    return ChromeWalk(recorder, firstPage, budget).Walk();
}
