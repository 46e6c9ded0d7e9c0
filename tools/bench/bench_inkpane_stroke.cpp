// A 1000-point marker stroke on a frozen 1920 x 1080 screen, as mouse messages to the surface: each
// event draws its segment and moves the tool symbol, repainting only what changed.
#include "inkpane/tool_form.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStrokePoints = 1000;

void InkpaneMarkerStroke(benchmark::State& state) {
    inkpane::TToolForm form;
    form.Erzeugen();
    form.StartFertigBtnClick();
    form.FarbeWaehlen(2); // transparent yellow
    HWND surface = form.ScreenForm().m_hWnd;
    for (auto _ : state) {
        SendMessage(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 500));
        for (int i = 1; i <= kStrokePoints; ++i) {
            const int x = 100 + i * 17 / 10;
            const int y = 500 + ((i / 40) % 2 ? 40 - i % 40 : i % 40) * 5;
            SendMessage(surface, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        }
        SendMessage(surface, WM_LBUTTONUP, 0, MAKELPARAM(1800, 500));
        // The repaints the stroke asked for, as the message loop would run them.
        ::UpdateWindow(surface);
    }
    state.SetItemsProcessed(state.iterations() * kStrokePoints);
}
BENCHMARK(InkpaneMarkerStroke)->Unit(benchmark::kMillisecond);

} // namespace
