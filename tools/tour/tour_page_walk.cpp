// The pages' walk. The tour finds a page's parts from its windows: its views are the large windows
// of the active page frame that hold no large window themselves, its strips of tabs the thin wide
// windows in them. It points where a user points: the middle of a chart, its price axes at the left
// and the right, its time axis along the foot, and each label of a strip.
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_labels.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/mdi_client.h"
#include "platform/window/message_api.h"
#include "platform/window/view.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int kLargeSide = 100;
constexpr int kStripLowest = 12;
constexpr int kStripHighest = 40;
constexpr int kStripShortest = 150;
// How far in from a chart's edge its axes are pointed at.
constexpr int kAxisInset = 20;
// The rows at a chart's top that hold its title texts, and the channel value that counts as drawn.
constexpr int kTitleRows = 24;
constexpr int kBrightChannel = 200;
constexpr uint32_t kPageMillis = 1000;
constexpr uint32_t kSpriteMillis = 500;
// Instruments of the demo market: a Shanghai code, and the pinyin initials that several names share.
constexpr char kTypedCode[] = "600003";
constexpr char kTypedAbbreviation[] = "HCKJ";

int WidthOf(const RECT& r) {
    return r.right - r.left;
}
int HeightOf(const RECT& r) {
    return r.bottom - r.top;
}

bool IsLarge(HWND window) {
    const RECT r = ScreenRectOf(window);
    return WidthOf(r) >= kLargeSide && HeightOf(r) >= kLargeSide;
}

bool IsStrip(HWND window) {
    const RECT r = ScreenRectOf(window);
    return HeightOf(r) >= kStripLowest && HeightOf(r) <= kStripHighest && WidthOf(r) >= kStripShortest;
}

HWND ActivePageFrame(HWND main) {
    for (HWND child : ShownDescendants(main)) {
        char name[32] = "";
        GetClassName(child, name, sizeof name);
        if (std::strcmp(name, "MDICLIENT") == 0)
            return reinterpret_cast<HWND>(SendMessage(child, WM_MDIGETACTIVE, 0, 0));
    }
    return nullptr;
}

std::vector<HWND> ViewsOf(HWND frame) {
    std::vector<HWND> views;
    if (frame == nullptr)
        return views;
    for (HWND window : ShownDescendants(frame)) {
        if (!IsLarge(window))
            continue;
        const std::vector<HWND> inside = ShownDescendants(window);
        if (std::none_of(inside.begin(), inside.end(), IsLarge))
            views.push_back(window);
    }
    return views;
}

std::vector<HWND> StripsOf(HWND window) {
    std::vector<HWND> strips;
    for (HWND child : ShownDescendants(window))
        if (IsStrip(child))
            strips.push_back(child);
    return strips;
}

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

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

// The page's view becomes its frame's active view and takes the keyboard, as a click on it gives
// both, without the click's own effect: the walk's clicks on the page's other views (the right-hand
// bar's) would otherwise leave the keys and the menus' commands to the last of them.
void TakeKeyboard(HWND view) {
    if (!IsWindow(view))
        return;
    if (auto* object = dynamic_cast<CView*>(CWnd::FromHandlePermanent(view)))
        if (CFrameWnd* frame = object->GetParentFrame())
            frame->SetActiveView(object);
    SetFocus(view);
}

class PageWalk {
public:
    PageWalk(TourRecorder& recorder, const TourPage& page, StepBudget budget)
        : recorder_(recorder), page_(page), budget_(budget) {}

    bool Walk() {
        if (!page_.upAlready) {
            StepInput opening{
                page_.name,
                "open",
                page_.name,
                page_.open,
                nullptr,
                page_.reachable ? "" : "no way to the page: the main menu holds no command for it"};
            if (!budget_.Take() || !recorder_.Run(opening) || !page_.reachable)
                return !recorder_.Ending();
            // The page that was up before is still the one shown: walking it again tells nothing.
            if (recorder_.Steps().back().OpenedNothing()) {
                recorder_.NoteLastStep("the page did not come up: its walk is left out");
                return true;
            }
        }
        frame_ = ActivePageFrame(recorder_.MainWindow());
        const std::vector<HWND> views = ViewsOf(frame_);
        for (size_t v = 0; v < views.size(); ++v)
            if (!WalkView(views[v], views.size() > 1 ? "view " + std::to_string(v + 1) + " " : ""))
                return false;
        return views.empty() || WalkKeys(views.front());
    }

private:
    // Before a step, the page as the walk found it: brought up again when the last step changed it.
    bool Ready() {
        if (!recorder_.LastStepChangedMain() || !page_.reachable)
            return true;
        // A step that opened another page frame over the walked one (F10's information page) is
        // left as a user leaves it, with Esc, before the page is asked for again.
        const HWND active = ActivePageFrame(recorder_.MainWindow());
        if (active != nullptr && active != frame_ && IsWindow(frame_)) {
            PressOnPage(recorder_.MainWindow(), VK_ESCAPE);
            if (!recorder_.Wait(kPageMillis))
                return false;
        }
        page_.open();
        return recorder_.Wait(kPageMillis);
    }

    bool Step(const std::string& id, const std::string& caption, std::function<void()> act) {
        if (!Ready())
            return false;
        StepInput input{page_.name, id, caption, std::move(act), nullptr};
        return RunWithMenuItems(
            recorder_, input, [this] { return Ready(); }, budget_);
    }

    bool WalkView(HWND view, const std::string& prefix) {
        for (const ChartPlace& place : ChartPlaces(view)) {
            const POINT at = place.at;
            if (!Step("double click", prefix + place.name, [at] { DoubleClickAt(at); }) ||
                !Step("right click", prefix + place.name, [at] { RightClickAt(at); }))
                return false;
        }
        for (HWND strip : StripsOf(view))
            if (!WalkStrip(strip, prefix + "strip"))
                return false;
        return true;
    }

    bool WalkStrip(HWND strip, const std::string& name) {
        const std::vector<POINT> labels = LabelCentres(strip);
        const RECT client{0, 0, WidthOf(ScreenRectOf(strip)), HeightOf(ScreenRectOf(strip))};
        const POINT first =
            ToScreen(strip, labels.empty() ? POINT{client.right / 2, client.bottom / 2} : labels[0]);
        if (!Step("double click", name, [first] { DoubleClickAt(first); }) ||
            !Step("right click", name, [first] { RightClickAt(first); }))
            return false;
        for (size_t i = 0; i < labels.size(); ++i) {
            RestoreTabs(strip, labels, first);
            const POINT at = ToScreen(strip, labels[i]);
            const std::string tab =
                name + " tab " + std::to_string(i + 1) + " of " + std::to_string(labels.size());
            if (!Step("click", tab, [at] { ClickAt(at); }))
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
        recorder_.Wait(kPageMillis);
    }

    static bool SameCentres(const std::vector<POINT>& a, const std::vector<POINT>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
    }

    bool WalkKeys(HWND view) {
        std::vector<UINT> keys;
        for (UINT vk = VK_F1; vk <= VK_F12; ++vk)
            keys.push_back(vk);
        keys.insert(keys.end(), {VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT});
        for (UINT vk : keys)
            if (!Step(KeyName(vk), "", [view, vk] { FocusAndPress(view, vk); }))
                return false;
        for (const char* typed : {kTypedCode, kTypedAbbreviation})
            if (!Step("type", std::string(typed) + " Enter",
                      [this, view, typed] { TypeAndTake(view, typed); }))
                return false;
        return true;
    }

    static void FocusAndPress(HWND view, UINT vk) {
        TakeKeyboard(view);
        PressKey(vk);
    }

    // Typing on the page brings up the keyboard sprite; its list is pictured before Enter takes
    // what it offers.
    void TypeAndTake(HWND view, const char* typed) {
        TakeKeyboard(view);
        TypeText(typed);
        if (!recorder_.Wait(kSpriteMillis))
            return;
        recorder_.PictureNewWindows();
        PressKey(VK_RETURN);
    }

    TourRecorder& recorder_;
    const TourPage& page_;
    // The page frame the walk found the page in.
    HWND frame_ = nullptr;
    StepBudget budget_;
};

} // namespace

bool WalkPage(TourRecorder& recorder, const TourPage& page, StepBudget budget) {
    return PageWalk(recorder, page, budget).Walk();
}

bool WalkPageTabBars(TourRecorder& recorder, StepBudget budget) {
    const HWND main = recorder.MainWindow();
    const HWND frame = ActivePageFrame(main);
    bool shown = false;
    for (HWND strip : StripsOf(main)) {
        // Bars of the main window that name pages: tab bars outside the page frames.
        if (frame != nullptr && IsChild(frame, strip))
            continue;
        if (WindowClassOf(strip).find("Tab") == std::string::npos)
            continue;
        shown = true;
        const std::vector<POINT> labels = LabelCentres(strip);
        for (size_t i = 0; i < labels.size(); ++i) {
            const POINT at = ToScreen(strip, labels[i]);
            StepInput input{"page tab bar", "click", WindowClassOf(strip) + " tab " + std::to_string(i + 1),
                            [at] { ClickAt(at); }, nullptr};
            if (!RunWithMenuItems(recorder, input, nullptr, budget))
                return false;
        }
    }
    // Without a bar its pages have no way in, which the report says as it says it of a page.
    if (!shown && budget.Take())
        return recorder.Run({"page tab bar", "look", "the page tab bar", [] {}, nullptr,
                             "the main window shows no page tab bar"});
    return true;
}

void PressOnPage(HWND mainWindow, UINT vk) {
    const std::vector<HWND> views = ViewsOf(ActivePageFrame(mainWindow));
    if (!views.empty())
        TakeKeyboard(views.front());
    PressKey(vk);
}
