#include "formix/picking/indicator_pick_runs.h"

#include "formix/picking/picking_codes.h"

#include "common/formula/select_progress.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <deque>

namespace {

// The hidden window the runs go out from and report back to. The program runs one selection at a
// time, so the ends come in the order the runs were handed over.
class CIndicatorPickReceiver : public CWnd {
public:
    std::deque<std::pair<HWND, std::unique_ptr<IndicatorPickRun>>> runs;

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM) {
        if (code == SelectionEnd && !runs.empty())
            runs.pop_front();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIndicatorPickReceiver, CWnd)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CIndicatorPickReceiver::OnCompileData)
END_MESSAGE_MAP()

// Made on the first run; it outlives the picking windows and goes when the library closes.
CIndicatorPickReceiver* receiver = nullptr;

CIndicatorPickReceiver* Receiver() {
    if (!receiver) {
        receiver = new CIndicatorPickReceiver;
        if (!receiver->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
            delete receiver;
            receiver = nullptr;
        }
    }
    return receiver;
}

void DropRunsOfGoneHosts() {
    if (receiver)
        std::erase_if(receiver->runs, [](const auto& run) { return !::IsWindow(run.first); });
}

} // namespace

bool StartIndicatorPick(HWND host, std::unique_ptr<IndicatorPickRun> run) {
    CIndicatorPickReceiver* window = Receiver();
    if (!host || !::IsWindow(host) || !window)
        return false;
    IndicatorPickRun& kept = *run;
    kept.request.range = &kept.range;
    kept.request.runName = &kept.name;
    kept.request.single = kept.request.single ? &kept.single : nullptr;
    kept.request.combined = kept.request.combined ? &kept.combined : nullptr;
    window->runs.emplace_back(host, std::move(run));
    ::SendMessage(host, messages::CompileDataMessage(), pick_code::RunIndicator,
                  reinterpret_cast<LPARAM>(&kept.request));
    return true;
}

HWND IndicatorPickReceiver() {
    return receiver ? receiver->GetSafeHwnd() : nullptr;
}

size_t IndicatorPicksRunning() {
    return receiver ? receiver->runs.size() : 0;
}

void StopIndicatorPicks() {
    if (!receiver)
        return;
    DropRunsOfGoneHosts();
    if (IndicatorPicksRunning())
        ::SendMessage(receiver->runs.front().first, messages::CompileDataMessage(), pick_code::StopRun, 0);
    while (IndicatorPicksRunning()) {
        MSG msg;
        if (::GetMessage(&msg, nullptr, 0, 0) <= 0)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        DropRunsOfGoneHosts();
    }
    receiver->DestroyWindow();
    delete receiver;
    receiver = nullptr;
}
