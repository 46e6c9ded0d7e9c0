/*
 * Names windows by path and finds them again. InSceneOrder fixes the order of the top-level
 * windows, SceneWindows walks them and numbers each class as it goes, and the two lookups rebuild
 * that scene from the whole list at every call. A path therefore holds only together with a list
 * in the same order as the one it was made from. The rest picks screen points and buttons inside
 * one window.
 */
#include "tools/walk/walk_scene.h"

#include "tools/tour/tour_windows.h"

#include "platform/window/control_messages.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <map>
#include <strings.h>
#include <tuple>

namespace {

// Windows narrower or lower than this are no place a user points at.
constexpr int kSmallestSide = 3;

bool BigEnough(HWND window) {
    const RECT r = ScreenRectOf(window);
    return r.right - r.left >= kSmallestSide && r.bottom - r.top >= kSmallestSide;
}

std::string Numbered(const std::string& windowClass, std::map<std::string, int>& counts) {
    return windowClass + "#" + std::to_string(counts[windowClass]++);
}

} // namespace

std::vector<HWND> InSceneOrder(std::vector<HWND> tops) {
    const auto key = [](HWND window) {
        const RECT r = ScreenRectOf(window);
        return std::make_tuple(WindowClassOf(window), WindowCaptionOf(window), r.left, r.top, r.right,
                               r.bottom);
    };
    // Windows alike in class, caption and rectangle keep the order they came in.
    std::stable_sort(tops.begin(), tops.end(), [&](HWND a, HWND b) { return key(a) < key(b); });
    return tops;
}

std::vector<SceneWindow> SceneWindows(const std::vector<HWND>& tops) {
    std::vector<SceneWindow> scene;
    std::map<std::string, int> topCounts;
    for (HWND top : tops) {
        // The number is taken before the visibility check, so a hidden window uses one up: with
        // the first of a class hidden, the shown second is still #1.
        const std::string topPath = Numbered(WindowClassOf(top), topCounts);
        if (!IsWindowVisible(top))
            continue;
        scene.push_back({top, topPath});
        std::map<std::string, int> counts;
        for (HWND child : ShownDescendants(top)) {
            // Counted before the size check too, so a child shrinking below the limit does not
            // rename its later siblings.
            const std::string path = topPath + ">" + Numbered(WindowClassOf(child), counts);
            if (BigEnough(child))
                scene.push_back({child, path});
        }
    }
    return scene;
}

std::vector<SceneWindow> SceneWindowsOf(const std::vector<HWND>& tops, HWND top) {
    std::vector<SceneWindow> mine;
    // The whole list is numbered first; the one window alone would come out as #0.
    for (const SceneWindow& window : SceneWindows(tops))
        if (window.hwnd == top || IsChild(top, window.hwnd))
            mine.push_back(window);
    return mine;
}

HWND FindScenePath(const std::vector<HWND>& tops, const std::string& path) {
    for (const SceneWindow& window : SceneWindows(tops))
        if (window.path == path)
            return window.hwnd;
    return nullptr;
}

POINT ScreenPointIn(HWND window, int xPermille, int yPermille) {
    RECT client{};
    GetClientRect(window, &client);
    // A window with no client area (a bare frame) is pointed at within its whole rectangle.
    if (client.right <= 0 || client.bottom <= 0) {
        const RECT r = ScreenRectOf(window);
        return {r.left + (r.right - r.left) * xPermille / 1000,
                r.top + (r.bottom - r.top) * yPermille / 1000};
    }
    // Multiplied before dividing: 333 thousandths of a width of 200 is 66600 / 1000 = 66.
    POINT at{client.right * xPermille / 1000, client.bottom * yPermille / 1000};
    ClientToScreen(window, &at);
    return at;
}

std::vector<HWND> PushButtonsIn(HWND window) {
    std::vector<HWND> buttons;
    for (HWND child : ShownDescendants(window)) {
        char name[32] = "";
        GetClassName(child, name, sizeof name);
        const LONG_PTR type = GetWindowLongPtr(child, GWL_STYLE) & BS_TYPEMASK;
        if (strcasecmp(name, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
            IsWindowEnabled(child))
            buttons.push_back(child);
    }
    return buttons;
}
