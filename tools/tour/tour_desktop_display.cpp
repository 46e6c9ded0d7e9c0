// A driver at a real desktop (the walk's, the tour's): the program runs on an X server with a window
// manager, its input goes in as X events through XTest and its pictures are read from the X server.
// The driver runs on the program's main thread, so the events it sends wait in the program's
// connection until the driver lets the loop run after the step: they are handled in their order, as
// a quick hand's would be.
#include "tools/tour/tour_display.h"

#include "tools/tour/tour_windows.h"

#include "platform/testing/desktop_connection.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using platform::testing::DesktopConnection;
using platform::testing::DesktopWindow;

constexpr int kXDragMoves = 4;

// The X name of a key the walk presses, empty for one it has none for.
std::string XKeyName(UINT vk) {
    if (vk >= VK_F1 && vk <= VK_F12)
        return "F" + std::to_string(vk - VK_F1 + 1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk >= 'A' ? vk - 'A' + 'a' : vk));
    static const std::pair<UINT, const char*> names[] = {
        {VK_RETURN, "Return"},  {VK_ESCAPE, "Escape"},   {VK_UP, "Up"},         {VK_DOWN, "Down"},
        {VK_LEFT, "Left"},      {VK_RIGHT, "Right"},     {VK_PRIOR, "Prior"},   {VK_NEXT, "Next"},
        {VK_HOME, "Home"},      {VK_END, "End"},         {VK_ADD, "KP_Add"},    {VK_SUBTRACT, "KP_Subtract"},
        {VK_OEM_PLUS, "equal"}, {VK_OEM_MINUS, "minus"}, {VK_TAB, "Tab"},       {VK_SPACE, "space"},
        {VK_BACK, "BackSpace"}, {VK_DELETE, "Delete"},   {VK_INSERT, "Insert"}, {VK_CONTROL, "ctrl"},
        {VK_MENU, "alt"},       {VK_SHIFT, "shift"},
    };
    for (const auto& [code, name] : names)
        if (code == vk)
            return name;
    return {};
}

bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; });
}

class DesktopDisplay : public TourDisplay {
public:
    explicit DesktopDisplay(std::string name) : name_(std::move(name)) { failure_ = x_.Open(name_); }

    void Click(POINT at) override { x_.Click(at); }
    void DoubleClick(POINT at) override { x_.DoubleClick(at); }
    void RightClick(POINT at) override { x_.RightClick(at); }
    void Drag(POINT from, POINT to) override { x_.Drag(from, to, kXDragMoves); }
    void Wheel(POINT at, int delta) override {
        if (const int notches = delta / WHEEL_DELTA)
            x_.Wheel(at, notches);
    }
    void Key(UINT vk) override {
        if (const std::string name = XKeyName(vk); !name.empty())
            x_.Keys(name);
    }
    void Chord(UINT modifier, UINT vk) override {
        const std::string held = XKeyName(modifier), name = XKeyName(vk);
        if (!held.empty() && !name.empty())
            x_.Keys(held + "+" + name);
    }
    void Type(const std::string& gbk) override {
        // The desktop has no input method for Chinese: such text comes as the input method would
        // hand it over.
        if (Ascii(gbk))
            x_.Type(gbk);
        else
            platform::InjectText(gbk);
    }
    bool PictureScreen(const std::string& path) override {
        // A finding may be pictured from the watch's thread: a connection of its own.
        DesktopConnection picturing;
        return picturing.Open(name_).empty() && picturing.Picture().WritePng(path);
    }
    platform::testing::DesktopPicture Shown(const RECT& screen) override { return x_.Picture(screen); }
    std::vector<HWND> OnScreen(const std::vector<HWND>& tops) override {
        const std::vector<DesktopWindow> shown = x_.Windows();
        std::vector<HWND> kept;
        for (HWND top : tops) {
            const RECT rect = ScreenRectOf(top);
            if (std::any_of(shown.begin(), shown.end(),
                            [&](const DesktopWindow& window) { return EqualRect(&window.rect, &rect); }))
                kept.push_back(top);
        }
        return kept;
    }
    std::string Failure() const override { return failure_; }

private:
    std::string name_;
    DesktopConnection x_;
    std::string failure_;
};

} // namespace

std::unique_ptr<TourDisplay> MakeDesktopDisplay() {
    const char* name = std::getenv("DISPLAY");
    return std::make_unique<DesktopDisplay>(name != nullptr ? name : "");
}
