#include "lmr/info/pages/page_own_ask.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>

bool SendPageOwnAsk(CViewCutPage& page, DWORD sendFlags) {
    int length = 0;
    const std::unique_ptr<BYTE[]> request(
        page.MakeAsk(nullptr, NextAskSerial(1), &length, 0, nullptr, nullptr, nullptr));
    CPageFrameBase* frame = GetActiveChildFrame();
    if (request == nullptr || length <= 0 || frame == nullptr)
        return false;
    frame->SendPacket(request.get(), length, sendFlags, 0);
    return true;
}
