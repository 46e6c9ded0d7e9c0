// The road a user new to the program takes once the walks are done: on the K-line page a code typed,
// the keys and the wheel that zoom and page through the bars and move the cursor, a line drawn with
// the drawing tools; on a report its keys, its menu and its commands; the simulated trading and the
// screen pen from the main menu; then five minutes with nothing asked. Each step goes on from where
// the one before left the program, as the user's would: a page is brought up once, not brought back
// between the steps.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_labels.h"
#include "tools/tour/tour_menus.h"
#include "tools/tour/tour_page_keeper.h"
#include "tools/tour/tour_page_parts.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "platform/base/gbk.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"

#include <vector>

namespace {

constexpr const char* kPart = "road";
constexpr int kZoomPresses = 8;
// The instrument a new user types first, a Shanghai stock of the demo market.
constexpr char kRoadCode[] = "600000";
constexpr uint32_t kIdleMillis = 5 * 60 * 1000;
// The drawing tools' palette, as its caption reads, and the rounds the program is served while it
// comes up.
constexpr const char* kDrawingPalette = "画线工具";
constexpr int kPaletteRounds = 20;

struct RoadStep {
    std::string id;
    std::string caption; // GBK, as the program's texts
    std::function<void()> act;
    uint32_t idleMillis = 0;
    std::string note = {};
};

// The point of the view at the fractions of its width and height, on the screen.
POINT InView(HWND view, int numeratorX, int numeratorY, int denominator) {
    RECT client{};
    GetClientRect(view, &client);
    return ToScreen(view,
                    {client.right * numeratorX / denominator, client.bottom * numeratorY / denominator});
}

// The shown window of the caption, once the display shows it too (a desktop's manager maps it in a
// moment of its own); null when none.
HWND FindShown(const char* gbkCaption) {
    const std::string caption = platform::GbkToUtf8(gbkCaption);
    for (HWND window : ShownTopLevelWindows())
        if (WindowCaptionOf(window) == caption)
            return DrivenDisplay() == nullptr || !DrivenDisplay()->OnScreen({window}).empty() ? window
                                                                                              : nullptr;
    return nullptr;
}

// The road's instrument typed on the chart, the keyboard sprite taking it with Enter: the walks
// before may have left any instrument up.
void TypeCode(HWND view) {
    TakeKeyboard(view);
    TypeText(kRoadCode);
    ServeUntilQuiet();
    PressKey(VK_RETURN);
}

// Ctrl+X brings up the drawing tools; their first tool is the line, drawn by a drag across the chart.
void DrawLine(HWND view) {
    TakeKeyboard(view);
    PressChord(VK_CONTROL, 'X');
    HWND palette = nullptr;
    for (int round = 0; round < kPaletteRounds && palette == nullptr; ++round)
        if (ServeUntilQuiet())
            palette = FindShown(kDrawingPalette);
    if (palette != nullptr) {
        if (const std::vector<POINT> tools = LabelCentres(palette); !tools.empty()) {
            ClickAt(ToScreen(palette, tools.front()));
            ServeUntilQuiet();
        }
    }
    DragFromTo(InView(view, 1, 1, 3), InView(view, 2, 1, 2));
}

class RoadWalk {
public:
    explicit RoadWalk(TourRecorder& recorder) : recorder_(recorder), main_(recorder.MainWindow()) {}

    bool Walk(const TourPage& kLinePage, const TourPage& reportPage) {
        return WalkOn(kLinePage, &RoadWalk::KLineSteps) && WalkOn(reportPage, &RoadWalk::ReportSteps) &&
               Run(LastSteps());
    }

private:
    bool WalkOn(const TourPage& page, std::vector<RoadStep> (RoadWalk::*steps)()) {
        PageKeeper keeper(recorder_, page);
        if (!keeper.BringUp())
            return false;
        view_ = MainViewOf(keeper.Frame());
        if (view_ == nullptr) {
            recorder_.NoteNextStep(page.name + " shows no view: its keys are left out");
            return true;
        }
        return Run((this->*steps)());
    }

    bool Run(const std::vector<RoadStep>& steps) {
        for (const RoadStep& step : steps) {
            StepInput input{kPart, step.id, platform::GbkToUtf8(step.caption), step.act, nullptr, step.note};
            input.idleMillis = step.idleMillis;
            if (!recorder_.Run(input))
                return false;
        }
        return true;
    }

    std::function<void()> Keys(UINT vk, int times = 1) const {
        return [main = main_, vk, times] {
            for (int i = 0; i < times; ++i)
                PressOnPage(main, vk);
        };
    }
    std::function<void()> Chord(UINT modifier, UINT vk) const {
        return [view = view_, modifier, vk] {
            TakeKeyboard(view);
            PressChord(modifier, vk);
        };
    }

    std::vector<RoadStep> KLineSteps() {
        const HWND view = view_;
        const POINT middle = InView(view, 1, 1, 3);
        return {
            {"type", std::string(kRoadCode) + " Enter", [view] { TypeCode(view); }},
            {"Up x8", "K-line page: zoom in eight times", Keys(VK_UP, kZoomPresses)},
            {"Down", "K-line page: zoom out", Keys(VK_DOWN)},
            {"Home", "K-line page", Keys(VK_HOME)},
            {"End", "K-line page", Keys(VK_END)},
            {"PageUp", "K-line page", Keys(VK_PRIOR)},
            {"PageDown", "K-line page", Keys(VK_NEXT)},
            {"+", "K-line page", Keys(VK_ADD)},
            {"-", "K-line page", Keys(VK_SUBTRACT)},
            {"wheel", "K-line page: a notch away", [middle] { WheelAt(middle, WHEEL_DELTA); }},
            {"wheel", "K-line page: a notch back", [middle] { WheelAt(middle, -WHEEL_DELTA); }},
            {"Left", "K-line page: the cursor", Keys(VK_LEFT)},
            {"Right", "K-line page: the cursor", Keys(VK_RIGHT)},
            {"Ctrl+X, line, drag", "K-line page: a line drawn", [view] { DrawLine(view); }},
        };
    }

    std::vector<RoadStep> ReportSteps() {
        // Where the page walk points too: the rows at the top, not the empty ones below a short list.
        const POINT rows = InView(view_, 1, 1, 3);
        return {
            {"Down", "report", Keys(VK_DOWN)},
            {"PageDown", "report", Keys(VK_NEXT)},
            {"right click", "report", [rows] { RightClickAt(rows); }},
            {"Ctrl+F", "report", Chord(VK_CONTROL, 'F')},
            {"Ctrl+I", "report", Chord(VK_CONTROL, 'I')},
            {"Ctrl+S", "report", Chord(VK_CONTROL, 'S')},
            {"Alt+Enter", "report", Chord(VK_MENU, VK_RETURN)},
        };
    }

    // The command under the main menu's pop-up and item, as a user chooses it: one the menu greys
    // (the same item may stand greyed in another pop-up) is not given.
    std::vector<RoadStep> LastSteps() const {
        const auto command = [main = main_](const char* gbkMenu, const char* gbkItem) {
            const std::string menu = platform::GbkToUtf8(gbkMenu),
                              item = " > " + platform::GbkToUtf8(gbkItem);
            const std::string path = std::string(gbkMenu) + " > " + gbkItem;
            for (const MenuEntry& entry : ReadMenuEntries(GetMenu(main), main)) {
                const std::string& caption = entry.caption;
                if (caption.rfind(menu, 0) != 0 || caption.size() < item.size() ||
                    caption.compare(caption.size() - item.size(), item.size(), item) != 0)
                    continue;
                if (entry.greyed)
                    return RoadStep{std::to_string(entry.id), path, [] {}, 0, "the menu greys the item"};
                const UINT id = entry.id;
                return RoadStep{std::to_string(id), path,
                                [main, id] { PostMessage(main, WM_COMMAND, id, 0); }};
            }
            return RoadStep{"menu command", path, [] {}, 0, "the main menu holds no such command"};
        };
        return {
            command("窗口", "模拟交易"),
            command("工具", "电子教鞭"),
            {"idle", "five minutes with nothing asked", [] {}, kIdleMillis},
        };
    }

    TourRecorder& recorder_;
    const HWND main_;
    HWND view_ = nullptr;
};

} // namespace

bool WalkRoad(TourRecorder& recorder, const TourPage& kLinePage, const TourPage& reportPage) {
    return RoadWalk(recorder).Walk(kLinePage, reportPage);
}
