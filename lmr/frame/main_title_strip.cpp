#include "lmr/frame/main_title_strip.h"

#include "platform/base/resting_state.h"

namespace {

MainTitleStripMaker g_maker;
const platform::RestingState makerState(
    "main title strip maker", [] { return g_maker ? std::string("installed") : std::string(); },
    [] { g_maker = nullptr; });

} // namespace

void SetMainTitleStripMaker(MainTitleStripMaker maker) {
    g_maker = std::move(maker);
}

CControlBar* MakeMainTitleStrip(CFrameWnd* frame) {
    return g_maker ? g_maker(frame) : nullptr;
}
