#include "lmr/frame/main_tool_bars.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

MainToolBarsMaker& ToolBarsMaker() {
    static MainToolBarsMaker maker;
    return maker;
}

const platform::RestingState toolBarsMakerState(
    "main tool bars maker", [] { return ToolBarsMaker() ? std::string("installed") : std::string(); },
    [] { ToolBarsMaker() = nullptr; });

} // namespace

void SetMainToolBarsMaker(MainToolBarsMaker maker) {
    ToolBarsMaker() = std::move(maker);
}

void MakeMainToolBars(CFrameWnd* main) {
    if (ToolBarsMaker())
        ToolBarsMaker()(main);
}
