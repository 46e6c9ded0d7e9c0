// The pages' walk. It points where a user points: the middle of a chart, its price axes at the left
// and the right, its time axis along the foot, each label of a strip; it clicks the page's own tool
// bars' buttons, presses the function and movement keys and types a code and an abbreviation. A
// view of a class the page showed before (the ranking page's lists) is only pointed at in its
// middle.
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_labels.h"
#include "tools/tour/tour_page_keeper.h"
#include "tools/tour/tour_page_parts.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "platform/window/input_api.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

namespace {

// How far in from a chart's edge its axes are pointed at.
constexpr int kAxisInset = 20;
// The rows at a chart's top that hold its title texts, and the channel value that counts as drawn.
constexpr int kTitleRows = 24;
constexpr int kBrightChannel = 200;
constexpr uint32_t kTabMillis = 1000;
constexpr uint32_t kSpriteMillis = 500;
// Instruments of the demo market: a Shanghai code, and the pinyin initials that several names share,
// in lower case as a user types them (on a real keyboard a capital goes in with Shift held, and no
// character typed with Shift opens the keyboard wizard).
constexpr char kTypedCode[] = "600003";
constexpr char kTypedAbbreviation[] = "hckj";

// The first point below top, down the view's column x, that shows a bright colour: a bar, a line or
// a label rather than the dark background and its dotted grid.
std::optional<POINT> FirstDrawnPointDown(HWND view, int x, int top, int bottom) {
    const HWND topLevel = GetAncestor(view, GA_ROOT);
    for (int y = top; y < bottom; ++y) {
        const POINT at = ToScreen(view, {x, y});
        const COLORREF colour = ShownColourAt(topLevel, at);
        if (std::max({GetRValue(colour), GetGValue(colour), GetBValue(colour)}) >= kBrightChannel)
            return at;
    }
    return std::nullopt;
}

// The places of a view a user points at, in screen coordinates, above the strips at its foot.
struct ChartPlace {
    const char* name;
    POINT at;
};
std::vector<ChartPlace> ChartPlaces(HWND view) {
    RECT client{};
    GetClientRect(view, &client);
    int foot = client.bottom;
    for (HWND strip : StripsOf(view)) {
        POINT top{0, ScreenRectOf(strip).top};
        ScreenToClient(view, &top);
        foot = std::min<int>(foot, top.y);
    }
    const int middle = foot / 3;
    std::vector<ChartPlace> places{{"chart", ToScreen(view, {client.right / 2, middle})}};
    // A right click on the chart's background gives the page's menu, one on a bar or a line the
    // figure's: the first bright point down the chart's middle is on one of them.
    if (std::optional<POINT> drawn = FirstDrawnPointDown(view, client.right / 2, kTitleRows, foot * 2 / 3))
        places.push_back({"price bar", *drawn});
    places.push_back({"left axis", ToScreen(view, {kAxisInset, middle})});
    places.push_back({"right axis", ToScreen(view, {client.right - kAxisInset, middle})});
    places.push_back({"time axis", ToScreen(view, {client.right / 2, foot - kAxisInset / 2})});
    return places;
}

// The strips below the window that hold no strip themselves: a dock bar's tool bar, not the dock bar.
std::vector<HWND> InnermostStrips(HWND window) {
    std::vector<HWND> strips;
    for (HWND strip : StripsOf(window))
        if (StripsOf(strip).empty())
            strips.push_back(strip);
    return strips;
}

bool InsideAny(HWND window, const std::vector<HWND>& parents) {
    return std::any_of(parents.begin(), parents.end(),
                       [window](HWND parent) { return IsChild(parent, window); });
}

class PageWalk {
public:
    PageWalk(TourRecorder& recorder, const TourPage& page, StepBudget budget)
        : recorder_(recorder), keeper_(recorder, page), budget_(budget) {}

    bool Walk() {
        const TourPage& page = keeper_.Page();
        if (!page.upAlready) {
            StepInput opening{
                page.name, "open",
                page.name, page.open,
                nullptr,   page.reachable ? "" : "no way to the page: the main menu holds no command for it"};
            if (!budget_.Take() || !recorder_.Run(opening) || !page.reachable)
                return !recorder_.Ending();
            // The page that was up before is still the one shown: walking it again tells nothing.
            if (const TourStep& opened = recorder_.Steps().back();
                !opened.mainChanged && opened.shown.empty()) {
                recorder_.NoteLastStep("the page did not come up: its walk is left out");
                return true;
            }
        }
        keeper_.Capture();
        std::ofstream(recorder_.Folder() + "/windows.txt", std::ios::app)
            << "== " << page.name << "\n"
            << DescribeShownTree(recorder_.MainWindow());
        const std::vector<HWND> views = ViewsOf(keeper_.Frame());
        std::set<std::string> classesWalked;
        for (size_t v = 0; v < views.size(); ++v) {
            const bool whole = classesWalked.insert(WindowClassOf(views[v])).second;
            if (!WalkView(views[v], views.size() > 1 ? "view " + std::to_string(v + 1) + " " : "", whole))
                return false;
        }
        // The page frame's own bars, outside its views: its tool bar's buttons.
        for (HWND strip : InnermostStrips(keeper_.Frame()))
            if (!InsideAny(strip, views) && !WalkStrip(strip, WindowClassOf(strip), "button"))
                return false;
        return views.empty() || WalkKeys();
    }

private:
    bool Step(const std::string& id, const std::string& caption, std::function<void()> act) {
        if (!keeper_.Ready())
            return false;
        StepInput input{keeper_.Page().name, id, caption, std::move(act), nullptr};
        return RunWithMenuItems(
            recorder_, input, [this] { return keeper_.Ready(); }, budget_);
    }

    bool WalkView(HWND view, const std::string& prefix, bool whole) {
        std::vector<ChartPlace> places = ChartPlaces(view);
        if (!whole)
            places.resize(1);
        for (size_t p = 0; p < places.size(); ++p) {
            const POINT at = places[p].at;
            const size_t doubleClick = recorder_.Steps().size();
            if (!Step("double click", prefix + places[p].name, [at] { DoubleClickAt(at); }))
                return false;
            const size_t rightClick = recorder_.Steps().size();
            if (!Step("right click", prefix + places[p].name, [at] { RightClickAt(at); }))
                return false;
            // A view that takes neither click in its middle (a panel of figures) has no axes to point at.
            if (p == 0 && places.size() > 1 && DidNothing(doubleClick) && DidNothing(rightClick)) {
                recorder_.NoteLastStep(
                    "the view took neither click in its middle: its other places are left out");
                break;
            }
        }
        for (HWND strip : whole ? StripsOf(view) : std::vector<HWND>())
            if (!WalkStrip(strip, prefix + "strip", "tab"))
                return false;
        return true;
    }

    // A double and a right click on the strip's first label, then a click on each label (its tabs,
    // or a tool bar's buttons).
    bool WalkStrip(HWND strip, const std::string& name, const char* label) {
        const std::vector<POINT> labels = LabelCentres(strip);
        const RECT area = ScreenRectOf(strip);
        const POINT first = labels.empty() ? POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2}
                                           : ToScreen(strip, labels[0]);
        if (!Step("double click", name, [first] { DoubleClickAt(first); }) ||
            !Step("right click", name, [first] { RightClickAt(first); }))
            return false;
        for (size_t i = 0; i < labels.size(); ++i) {
            RestoreTabs(strip, labels, first);
            const POINT at = ToScreen(strip, labels[i]);
            const std::string caption =
                name + " " + label + " " + std::to_string(i + 1) + " of " + std::to_string(labels.size());
            if (!Step("click", caption, [at] { ClickAt(at); }))
                return false;
        }
        return true;
    }

    // A tab that fills the strip with another list (a bar's selector of formula lists) would leave
    // the later clicks on tabs that are gone: the first tab brings the walked list back.
    void RestoreTabs(HWND strip, const std::vector<POINT>& walked, POINT first) {
        if (!IsWindow(strip) || SameCentres(LabelCentres(strip), walked))
            return;
        ClickAt(first);
        recorder_.Wait(kTabMillis);
    }

    // The step of that number was taken and did nothing.
    bool DidNothing(size_t index) const {
        return index < recorder_.Steps().size() && recorder_.Steps()[index].DidNothing();
    }

    static bool SameCentres(const std::vector<POINT>& a, const std::vector<POINT>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
    }

    bool WalkKeys() {
        const HWND main = recorder_.MainWindow();
        std::vector<UINT> keys;
        for (UINT vk = VK_F1; vk <= VK_F12; ++vk)
            keys.push_back(vk);
        keys.insert(keys.end(), {VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT});
        for (UINT vk : keys)
            if (!Step(KeyName(vk), "", [main, vk] { PressOnPage(main, vk); }))
                return false;
        for (const char* typed : {kTypedCode, kTypedAbbreviation})
            if (!Step("type", std::string(typed) + " Enter", [this, typed] { TypeAndTake(typed); }))
                return false;
        return true;
    }

    // Typing on the page brings up the keyboard sprite; its list is pictured before Enter takes
    // what it offers.
    void TypeAndTake(const char* typed) {
        if (HWND view = MainViewOf(ActivePageFrame(recorder_.MainWindow())))
            TakeKeyboard(view);
        TypeText(typed);
        if (!recorder_.Wait(kSpriteMillis))
            return;
        recorder_.PictureNewWindows();
        PressKey(VK_RETURN);
    }

    TourRecorder& recorder_;
    PageKeeper keeper_;
    StepBudget budget_;
};

} // namespace

bool WalkPage(TourRecorder& recorder, const TourPage& page, StepBudget budget) {
    return PageWalk(recorder, page, budget).Walk();
}
