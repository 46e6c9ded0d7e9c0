// The walk on the headless display: input is injected into the window system as the display would
// report it, and the screen's picture is the windows' surfaces laid over each other in z-order.
//
// A hand's input comes in phases (a press, the moves, the release), and what one phase brings about
// is handled before the next arrives: a press whose handler posts the start of a move loop sees that
// loop take the release, as it would for a user. So each phase goes in only after two round trips of
// a message posted to the display's own window, which any loop then running (the program's, a modal
// one, a loop of the program's own waiting for the release) passes on.
#include "tools/walk/walk_headless_display.h"

#include "tools/tour/tour_input.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/window/backend.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"

#include <deque>
#include <functional>

namespace {

constexpr int kDragMoves = 4;
constexpr UINT kNextPhaseMessage = WM_APP + 0x58;
// The round trips before a phase: what the phase before posted is handled first, and what that posted.
constexpr int kRoundTrips = 2;
constexpr const char* kInputClass = "LmrWalkInput";

class HeadlessDisplay : public TourDisplay {
public:
    HeadlessDisplay() {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &HeadlessDisplay::InputProc;
        windowClass.lpszClassName = kInputClass;
        RegisterClass(&windowClass);
        window_ =
            CreateWindowEx(0, kInputClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    void Click(POINT at) override { Phases({Press(at, WM_LBUTTONDOWN), Mouse(at, WM_LBUTTONUP)}); }
    void DoubleClick(POINT at) override {
        Phases({Press(at, WM_LBUTTONDOWN), Mouse(at, WM_LBUTTONUP), Mouse(at, WM_LBUTTONDOWN),
                Mouse(at, WM_LBUTTONUP)});
    }
    void RightClick(POINT at) override { Phases({Press(at, WM_RBUTTONDOWN), Mouse(at, WM_RBUTTONUP)}); }
    void Drag(POINT from, POINT to) override {
        std::vector<std::function<void()>> phases{Press(from, WM_LBUTTONDOWN)};
        for (int move = 1; move <= kDragMoves; ++move)
            phases.push_back(Mouse(
                {from.x + (to.x - from.x) * move / kDragMoves, from.y + (to.y - from.y) * move / kDragMoves},
                WM_MOUSEMOVE));
        phases.push_back(Mouse(to, WM_LBUTTONUP));
        Phases(phases);
    }
    void Wheel(POINT at, int delta) override {
        Phases({Mouse(at, WM_MOUSEMOVE), [at, delta] { platform::InjectMouse(WM_MOUSEWHEEL, at, delta); }});
    }
    void Key(UINT vk) override {
        Phases({[vk] { platform::InjectKey(vk, true); }, [vk] { platform::InjectKey(vk, false); }});
    }
    void Chord(UINT modifier, UINT vk) override {
        Phases({[modifier] { platform::InjectKey(modifier, true); }, [vk] { platform::InjectKey(vk, true); },
                [vk] { platform::InjectKey(vk, false); },
                [modifier] { platform::InjectKey(modifier, false); }});
    }
    void Type(const std::string& gbk) override {
        Phases({[gbk] { TypeText(gbk); }});
    }
    bool PictureScreen(const std::string& path) override {
        const std::shared_ptr<platform::BitmapObject> screen = platform::CurrentBackend().CaptureScreen();
        if (screen == nullptr)
            return false;
        screen->BeginAccess();
        const bool written =
            cairo_surface_write_to_png(screen->Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
        screen->EndAccess();
        return written;
    }
    platform::testing::DesktopPicture Shown(const RECT&) override { return {}; }
    std::vector<HWND> OnScreen(const std::vector<HWND>& tops) override { return tops; }
    std::string Failure() const override { return {}; }

private:
    static std::function<void()> Mouse(POINT at, UINT message) {
        return [at, message] { platform::InjectMouse(message, at); };
    }
    static std::function<void()> Press(POINT at, UINT message) {
        return [at, message] {
            platform::InjectMouse(WM_MOUSEMOVE, at);
            platform::InjectMouse(message, at);
        };
    }

    void Phases(const std::vector<std::function<void()>>& phases) {
        const bool idle = pending_.empty();
        pending_.insert(pending_.end(), phases.begin(), phases.end());
        if (idle)
            RunNext();
    }

    // The next phase goes in now; the one after it waits its round trips.
    void RunNext() {
        const std::function<void()> phase = std::move(pending_.front());
        pending_.pop_front();
        phase();
        if (!pending_.empty()) {
            tripsLeft_ = kRoundTrips;
            PostMessage(window_, kNextPhaseMessage, 0, 0);
        }
    }

    void OnRoundTrip() {
        if (pending_.empty())
            return;
        if (--tripsLeft_ > 0)
            PostMessage(window_, kNextPhaseMessage, 0, 0);
        else
            RunNext();
    }

    static LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kNextPhaseMessage) {
            if (auto* display = reinterpret_cast<HeadlessDisplay*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)))
                display->OnRoundTrip();
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    std::deque<std::function<void()>> pending_;
    int tripsLeft_ = 0;
};

} // namespace

std::unique_ptr<TourDisplay> MakeHeadlessDisplay() {
    return std::make_unique<HeadlessDisplay>();
}
