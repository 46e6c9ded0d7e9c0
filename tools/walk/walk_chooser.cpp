#include "tools/walk/walk_chooser.h"

#include "tools/walk/walk_avoid.h"
#include "tools/walk/walk_keys.h"
#include "tools/walk/walk_scene.h"

#include "tools/tour/tour_windows.h"

#include "platform/window/menu_api.h"

#include <algorithm>
#include <iterator>

namespace {

enum class Kind { Menu, Key, Type, Click, DoubleClick, RightClick, Drag, Wheel, Button, Close, Wait };

// How often each kind of step comes beside the main window and inside a modal dialog.
struct KindWeight {
    Kind kind;
    int main;
    int modal;
};
constexpr KindWeight kKinds[] = {
    {Kind::Menu, 12, 0},       {Kind::Key, 22, 22},       {Kind::Type, 8, 8}, {Kind::Click, 22, 20},
    {Kind::DoubleClick, 8, 5}, {Kind::RightClick, 12, 5}, {Kind::Drag, 5, 3}, {Kind::Wheel, 4, 2},
    {Kind::Button, 0, 28},     {Kind::Close, 4, 4},       {Kind::Wait, 3, 3},
};
constexpr int kCloseWeightPerWindow = 3;
constexpr int kMostCloseWeight = 24;
// After this many steps in a modal dialog the walk leans towards leaving it, as a user does.
constexpr int kModalPatience = 12;
// The share of chances a pop-up menu's item is chosen rather than the menu left.
constexpr int kChooseInMenuPercent = 85;
// Codes, pinyin initials and the short numbers of the quick commands, as a user types them for the
// keyboard sprite; now and then digits at random.
constexpr const char* kTypedTexts[] = {"600000", "600003", "600009", "000001", "000002", "399001", "HCKJ",
                                       "PF",     "ZG",     "61",     "63",     "06",     "1",      "81"};
constexpr int kRandomDigitsPercent = 25;
constexpr int kTypedEnterPercent = 70;
// The share of pointing steps beside the main window that go to the main window itself.
constexpr int kMainWindowPercent = 60;
// Points are chosen this far in from a window's edges (thousandths).
constexpr int kPointInset = 30;
constexpr int kWheelDelta = 120;
constexpr int kWaitsMillis[] = {1000, 3000, 10000};
constexpr int kTriesForAStep = 10;

} // namespace

std::optional<WalkStep> StepChooser::Next(const WalkPlace& place) {
    WalkStep step = place.scope == "menu" ? InMenu(place) : InWindows(place);
    step.scope = place.scope;
    return step;
}

WalkStep StepChooser::InMenu(const WalkPlace& place) {
    if (random_.Percent(kChooseInMenuPercent))
        if (std::optional<MenuEntry> entry = ChoosableEntry(place.menu))
            return {0, "", "choose", std::to_string(entry->id), entry->caption};
    return {0, "", "dismiss", "", ""};
}

WalkStep StepChooser::InWindows(const WalkPlace& place) {
    const bool modal = place.modal != nullptr;
    std::vector<int> weights;
    for (const KindWeight& kind : kKinds)
        weights.push_back(modal ? kind.modal : kind.main);
    // The more windows float beside the main one, the likelier the user closes one.
    if (!modal && place.tops.size() > 1)
        weights[static_cast<size_t>(Kind::Close)] +=
            std::min(kMostCloseWeight, kCloseWeightPerWindow * static_cast<int>(place.tops.size() - 1));
    for (int attempt = 0; attempt < kTriesForAStep; ++attempt) {
        std::optional<WalkStep> step;
        switch (kKinds[random_.Weighted(weights)].kind) {
        case Kind::Menu:
            step = MainMenuCommand(place);
            break;
        case Kind::Key:
            step = Key(place);
            break;
        case Kind::Type:
            step = Typing(place);
            break;
        case Kind::Click:
            step = Pointing(place, "click");
            break;
        case Kind::DoubleClick:
            step = Pointing(place, "dclick");
            break;
        case Kind::RightClick:
            step = Pointing(place, "rclick");
            break;
        case Kind::Drag:
            step = Pointing(place, "drag");
            break;
        case Kind::Wheel:
            step = Pointing(place, "wheel");
            break;
        case Kind::Button:
            step = ModalButton(place);
            break;
        case Kind::Close:
            step = Closing(place);
            break;
        case Kind::Wait:
            step = WalkStep{0, "", "wait", "",
                            std::to_string(kWaitsMillis[random_.Below(std::size(kWaitsMillis))])};
            break;
        }
        if (step)
            return *step;
    }
    return Key(place);
}

std::optional<WalkStep> StepChooser::MainMenuCommand(const WalkPlace& place) {
    if (place.main == nullptr || GetMenu(place.main) == nullptr)
        return std::nullopt;
    const std::optional<MenuEntry> entry = ChoosableEntry(ReadMenuEntries(GetMenu(place.main), place.main));
    if (!entry)
        return std::nullopt;
    return WalkStep{0, "", "menu", std::to_string(entry->id), entry->caption};
}

std::optional<WalkStep> StepChooser::Pointing(const WalkPlace& place, const std::string& action) {
    if (place.tops.empty())
        return std::nullopt;
    // A top-level window first, as a user's eye goes to a window, then a place in it; beside the main
    // window that is the main window most of the time, however many notices float over it.
    const bool mainUp = std::find(place.tops.begin(), place.tops.end(), place.main) != place.tops.end();
    const HWND top = mainUp && (place.tops.size() == 1 || random_.Percent(kMainWindowPercent))
                         ? place.main
                         : place.tops[random_.Below(place.tops.size())];
    const std::vector<SceneWindow> windows = SceneWindowsOf(place.tops, top);
    if (windows.empty())
        return std::nullopt;
    const SceneWindow& window = windows[random_.Below(windows.size())];
    const auto coordinate = [this] {
        return kPointInset + static_cast<int>(random_.Below(1000 - 2 * kPointInset));
    };
    const int x = coordinate();
    const int y = coordinate();
    std::string detail = FormatStepPoint(x, y);
    if (action == "drag") {
        const int toX = coordinate();
        const int toY = coordinate();
        detail += " " + FormatStepPoint(toX, toY);
    } else if (action == "wheel") {
        detail += " " + std::to_string(random_.Percent(50) ? kWheelDelta : -kWheelDelta);
    }
    return WalkStep{0, "", action, window.path, detail};
}

std::optional<WalkStep> StepChooser::ModalButton(const WalkPlace& place) {
    if (place.modal == nullptr)
        return std::nullopt;
    const std::vector<HWND> buttons = PushButtonsIn(place.modal);
    if (buttons.empty())
        return std::nullopt;
    const HWND button = buttons[random_.Below(buttons.size())];
    for (const SceneWindow& window : SceneWindowsOf(place.tops, place.modal))
        if (window.hwnd == button)
            return WalkStep{0, "", "click", window.path,
                            FormatStepPoint(500, 500) + " " + WindowCaptionOf(button)};
    return std::nullopt;
}

std::optional<WalkStep> StepChooser::Closing(const WalkPlace& place) {
    std::vector<SceneWindow> closable;
    for (const SceneWindow& window : SceneWindows(place.tops)) {
        const bool top = std::find(place.tops.begin(), place.tops.end(), window.hwnd) != place.tops.end();
        if (top && window.hwnd != place.main && (place.modal == nullptr || window.hwnd == place.modal))
            closable.push_back(window);
    }
    if (closable.empty())
        return std::nullopt;
    const SceneWindow& window = closable[random_.Below(closable.size())];
    return WalkStep{0, "", "close", window.path, WindowCaptionOf(window.hwnd)};
}

WalkStep StepChooser::Typing(const WalkPlace&) {
    std::string text;
    if (random_.Percent(kRandomDigitsPercent)) {
        const size_t digits = 1 + random_.Below(6);
        for (size_t i = 0; i < digits; ++i)
            text += static_cast<char>('0' + random_.Below(10));
    } else {
        text = kTypedTexts[random_.Below(std::size(kTypedTexts))];
    }
    return {0, "", "type", text, random_.Percent(kTypedEnterPercent) ? "Enter" : ""};
}

WalkStep StepChooser::Key(const WalkPlace& place) {
    if (place.modal != nullptr && place.stepsHere >= kModalPatience && random_.Percent(50))
        return {0, "", "key", "Esc", ""};
    const std::vector<WalkKey>& keys = WalkKeys();
    return {0, "", "key", keys[random_.Below(keys.size())].name, ""};
}

std::optional<MenuEntry> StepChooser::ChoosableEntry(const std::vector<MenuEntry>& entries) {
    std::vector<const MenuEntry*> choosable;
    for (const MenuEntry& entry : entries)
        if (!entry.greyed && !entry.emptyPopup && entry.id != 0 && WhyCommandAvoided(entry.id) == nullptr)
            choosable.push_back(&entry);
    if (choosable.empty())
        return std::nullopt;
    return *choosable[random_.Below(choosable.size())];
}
