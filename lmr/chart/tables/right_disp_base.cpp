/*
 * Builds and sends the alert-event request of one bottom-panel tab, and accepts formula outputs
 * without storing them. A pending flag links the two ways to send: MakeAsk yields a packet only
 * while it is set and clears it, and SetParameter sets it again and sends the packet through the
 * main frame.
 */
#include "lmr/chart/tables/right_disp_base.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "platform/gdi/cdc.h"

#include <cstring>
#include <memory>

namespace {

constexpr BYTE kAlertEventsChannel = 1;
// The body counts in 8-byte units: two of them hold four ints.
constexpr SHORT kAlertEventsBodyUnits = 2;
constexpr int kAlertEventsLimit = 100;

} // namespace

CRightDispBase::CRightDispBase(int panelKind) : kind(panelKind) {}

// The length is zeroed first, so each return without a packet reports 0. The caller owns the
// returned array and frees it with delete[].
BYTE* CRightDispBase::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                              AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    if (!requestPending || kind != kBottomMovesCommand)
        return nullptr;
    requestPending = 0;
    // The parentheses zero the array, so bytes not written below are sent as 0.
    auto* ask = new BYTE[kAlertEventsAskSize]();
    AskDataHead head{};
    head.type = kAlertEventsAsk;
    head.serial = serial;
    head.SetChannel(kAlertEventsChannel);
    head.key = AskRequesterId(this);
    head.count = kAlertEventsBodyUnits;
    std::memcpy(ask, &head, sizeof head);
    // The second int is the event mask, which is -1 until SetParameter is called.
    const int body[4] = {0, parameter, 0, kAlertEventsLimit};
    std::memcpy(ask + sizeof head, body, sizeof body);
    if (outLength != nullptr)
        *outLength = kAlertEventsAskSize;
    return ask;
}

void CRightDispBase::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr)
        return;
    // Takes the panel's rectangle out of the clip region, so later drawing on this dc leaves it
    // untouched.
    dc->ExcludeClipRect(&m_rect);
    dc->SetBkMode(TRANSPARENT);
}

BOOL CRightDispBase::ChangeStock(StockUserInfo* stock) {
    // A null stock keeps the instrument held before.
    if (stock != nullptr)
        instrument.CopyFrom(stock);
    return FALSE;
}

// Every change of the mask is sent: the request becomes pending again.
void CRightDispBase::SetParameter(int value) {
    parameter = value;
    // Must come before MakeAsk, which returns nothing once an earlier request has cleared the
    // flag.
    requestPending = 1;
    int length = 0;
    std::unique_ptr<BYTE[]> ask(MakeAsk(nullptr, 0, &length, 0, nullptr, nullptr, nullptr));
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (ask != nullptr && frame != nullptr)
        frame->SendPacket(ask.get(), length, 0, kAlertEventsChannel);
}

int COutDrawDispHolder::ReceiveOutput(int kind, const void*) {
    return kind == kTextOutput || kind == kPictureOutput ? 1 : 0;
}
