#include "lmr/frame/main_tool_bars.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

MainToolBarsMaker& Maker() {
    static MainToolBarsMaker maker;
    return maker;
}

const platform::RestingState makerState(
    "main tool bars maker", [] { return Maker() ? std::string("installed") : std::string(); },
    [] { Maker() = nullptr; });

} // namespace

void SetMainToolBarsMaker(MainToolBarsMaker maker) {
    Maker() = std::move(maker);
}

void MakeMainToolBars(CFrameWnd* main) {
    if (Maker())
        Maker()(main);
}
