/*
 * Puts questions about instruments, signals and prices to another window and hands its answers
 * back. Every method first checks that m_window is a live window, then sends it the one registered
 * message, with the request code in wParam and the argument in lParam. SendMessage returns only
 * once the window has handled the message, so arguments can be passed by address from the caller's
 * stack.
 */
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "common/tradetest/exch_calc_request.h"
#include "formix/systest/exch_host.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {

// The name field covers bytes 12 to 75 of the record.
constexpr int kHostNameOffset = 12;
constexpr size_t kHostNameSize = 64;

} // namespace

StockUserInfo* CompileDataHost::FindStock(const CodeInfo& code) {
    if (!::IsWindow(m_window))
        return nullptr;
    // The copy gives lParam an object that the const argument does not expose, and it lives until
    // SendMessage returns.
    CodeInfo asked = code;
    return reinterpret_cast<StockUserInfo*>(::SendMessage(
        m_window, messages::CompileDataMessage(), kExchRequestFindStock, reinterpret_cast<LPARAM>(&asked)));
}

CString CompileDataHost::StockName(const CodeInfo& code) {
    if (!::IsWindow(m_window))
        return CString();
    CodeInfo asked = code;
    const auto* record = reinterpret_cast<const char*>(::SendMessage(
        m_window, messages::CompileDataMessage(), kExchRequestStockName, reinterpret_cast<LPARAM>(&asked)));
    if (record == nullptr)
        return CString();
    // The name fills the 64 bytes from byte 12 of the host's record; a full field has no terminator.
    return FixedFieldText(record + kHostNameOffset, kHostNameSize);
}

// The request goes by address without a copy, so the window works on the caller's own object.
int CompileDataHost::CalcSignals(TExchCalcRequest& request) {
    if (!::IsWindow(m_window))
        return kExchSignalsRefused;
    return static_cast<int>(::SendMessage(m_window, messages::CompileDataMessage(), kExchRequestSignals,
                                          reinterpret_cast<LPARAM>(&request)));
}

int CompileDataHost::PriceUnit(WORD market) {
    // With no window the unit is 1, so a caller that multiplies or divides by it keeps its number
    // unchanged.
    if (!::IsWindow(m_window))
        return 1;
    return static_cast<int>(
        ::SendMessage(m_window, messages::CompileDataMessage(), kExchRequestPriceUnit, market));
}

StockUserInfo* CompileDataHost::CurrentStock() {
    if (!::IsWindow(m_window))
        return nullptr;
    return reinterpret_cast<StockUserInfo*>(
        ::SendMessage(m_window, messages::CompileDataMessage(), kExchRequestCurrentStock, 0));
}

const ExchStockList* CompileDataHost::RangeStocks(const ExchRangeList& ranges) {
    if (!::IsWindow(m_window))
        return nullptr;
    return reinterpret_cast<const ExchStockList*>(::SendMessage(m_window, messages::CompileDataMessage(),
                                                                kExchRequestRangeStocks,
                                                                reinterpret_cast<LPARAM>(&ranges)));
}

void CompileDataHost::ChooseGroup(HWND window) {
    if (::IsWindow(m_window))
        ::SendMessage(m_window, messages::CompileDataMessage(), kExchRequestChooseGroup,
                      reinterpret_cast<LPARAM>(window));
}
