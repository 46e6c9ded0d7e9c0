/*
 * Finds the parts of a page by going through the shown windows and judging them by class name and
 * screen size. ActivePageFrame is the starting point: PageKind and PressOnPage pass its result to
 * ViewsOf or MainViewOf, which accept a null frame and then find nothing. No result is stored, so
 * each call reads the windows as they are at that moment.
 */
#include "tools/tour/tour_page_parts.h"

#include "tools/tour/tour_input.h"
#include "tools/tour/tour_windows.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/mdi_client.h"
#include "platform/window/message_api.h"
#include "platform/window/view.h"

#include <algorithm>
#include <cstring>

namespace {

// Sizes are in pixels. The highest strip, 40, stays below the large side, 100, so no window counts
// as both.
constexpr int kLargeSide = 100;
constexpr int kStripLowest = 12;
constexpr int kStripHighest = 40;
constexpr int kStripShortest = 150;

bool IsLarge(HWND window) {
    const RECT r = ScreenRectOf(window);
    return r.right - r.left >= kLargeSide && r.bottom - r.top >= kLargeSide;
}

} // namespace

bool IsStrip(HWND window) {
    const RECT r = ScreenRectOf(window);
    const int height = r.bottom - r.top;
    return height >= kStripLowest && height <= kStripHighest && r.right - r.left >= kStripShortest;
}

HWND ActivePageFrame(HWND mainWindow) {
    for (HWND child : ShownDescendants(mainWindow)) {
        char name[32] = "";
        GetClassName(child, name, sizeof name);
        // The result is null both without a shown MDI client and when the client has no active
        // child.
        if (std::strcmp(name, "MDICLIENT") == 0)
            return reinterpret_cast<HWND>(SendMessage(child, WM_MDIGETACTIVE, 0, 0));
    }
    return nullptr;
}

void ActivatePageFrame(HWND frame) {
    if (IsWindow(frame))
        SendMessage(GetParent(frame), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
}

std::vector<HWND> ViewsOf(HWND frame) {
    std::vector<HWND> views;
    if (frame == nullptr)
        return views;
    for (HWND window : ShownDescendants(frame)) {
        if (!IsLarge(window))
            continue;
        const std::vector<HWND> inside = ShownDescendants(window);
        // A large container around a chart and a tree is dropped and the two inside it are kept,
        // so no view encloses another.
        if (std::none_of(inside.begin(), inside.end(), IsLarge))
            views.push_back(window);
    }
    return views;
}

HWND MainViewOf(HWND frame) {
    const std::vector<HWND> views = ViewsOf(frame);
    const auto area = [](HWND view) {
        const RECT r = ScreenRectOf(view);
        return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    };
    // Among views of equal area the first one found wins.
    const auto largest =
        std::max_element(views.begin(), views.end(), [&](HWND a, HWND b) { return area(a) < area(b); });
    return largest != views.end() ? *largest : nullptr;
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

std::string PageKind(HWND mainWindow) {
    std::string kind;
    for (HWND view : ViewsOf(ActivePageFrame(mainWindow)))
        kind.append(kind.empty() ? "" : ", ").append(WindowClassOf(view));
    return kind;
}

void TakeKeyboard(HWND view) {
    if (!IsWindow(view))
        return;
    // A window without a CView object behind it just gets the focus.
    if (auto* object = dynamic_cast<CView*>(CWnd::FromHandlePermanent(view)))
        if (CFrameWnd* frame = object->GetParentFrame())
            frame->SetActiveView(object);
    SetFocus(view);
}

void PressOnPage(HWND mainWindow, UINT vk) {
    // Without a view the key is still pressed, and the focus stays where it was.
    if (HWND view = MainViewOf(ActivePageFrame(mainWindow)))
        TakeKeyboard(view);
    PressKey(vk);
}
