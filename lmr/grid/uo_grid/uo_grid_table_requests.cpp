// What a table asks the quote servers for: the quotes of its visible rows (one record per server kind
// for a list mixing markets), or one page of a list the server sorts. Every record carries the
// table's own requester token, so the answers can be told apart from other tables'.
#include "common/config/channel_routing.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/byte_fields.h"

#include <algorithm>

namespace {

constexpr WORD kQuoteListAskType = 0x0201;
// A packet is this head followed by codes of eight bytes each, so code i lies at 20 + 8 * i.
constexpr int kAskHeadBytes = 20;
// Also fixes the order of the records for a mixed list. A stock whose channel is not listed here
// gets into no record.
constexpr int kServerKindsInOrder[] = {1, 2, 4, 5, 6};
constexpr DWORD kSendPlain = 1;
constexpr DWORD kSendRerequest = 2;
constexpr DWORD kSendTimedRerequest = 0x1802;
constexpr UINT kRefreshMessage = WM_USER + 100;

// Lays the head over the packet's own bytes, so the packet must hold at least a whole head, and
// the pointer must not be used after the packet is resized.
AskDataHead* HeadOf(AskPacket& packet) {
    return reinterpret_cast<AskDataHead*>(packet.data());
}

} // namespace

// A null entry keeps its place as eight zero bytes and is counted, unlike in MakeQuotePacket,
// which closes such gaps. Three entries give 20 + 3 * 8 = 44 bytes; an empty list gives an empty
// packet.
AskPacket MakeQuoteListRequest(BYTE serial, DWORD requesterKey, const std::vector<StockUserInfo*>& stocks) {
    if (stocks.empty())
        return {};
    const int count = static_cast<int>(stocks.size());
    AskPacket packet(static_cast<size_t>(kAskHeadBytes + 8 * count), 0);
    AskDataHead* head = HeadOf(packet);
    head->type = kQuoteListAskType;
    head->serial = serial;
    head->key = requesterKey;
    head->count = static_cast<SHORT>(count);
    // The head names an instrument only when exactly one is asked for; for several it stays zero.
    if (count == 1 && stocks[0] != nullptr)
        head->code = stocks[0]->code;
    for (int i = 0; i < count; ++i)
        if (stocks[i] != nullptr)
            WriteField(packet.data(), kAskHeadBytes + 8 * i, stocks[i]->code);
    return packet;
}

// Size is that of the whole packet and must be at least 28, because the code is written into the
// head and again behind it. What lies beyond stays zero for the caller to fill.
AskPacket MakeInstrumentAsk(size_t size, WORD type, BYTE serial, DWORD requesterKey, const CodeInfo& code,
                            SHORT count) {
    AskPacket packet(size, 0);
    AskDataHead* head = HeadOf(packet);
    head->type = type;
    head->serial = serial;
    head->key = requesterKey;
    head->code = code;
    head->count = count;
    WriteField(packet.data(), kAskHeadBytes, code);
    return packet;
}

// The index is tested first, so an unsorted table, whose sort column is -1, is answered without
// looking up a column.
bool CUOGridTable::HasSortDescriptor() {
    return GetSortColumn() >= 0 && GetColumn(GetSortColumn()) != nullptr;
}

// Asks for more than HasSortDescriptor: the sorted column's id must also differ from the one the
// sort state holds as its last.
bool CUOGridTable::IsServerSortInForce() {
    const auto* sorted = static_cast<hxTableColume*>(GetColumn(GetSortColumn()));
    return GetSortColumn() >= 0 && sorted != nullptr &&
           sorted->GetColumnId() != GetSortState().LastColumnId();
}

// Returns one record and puts further records of the same ask into packets. An empty result means
// there is nothing to ask; mode matters only to the sorted way.
AskPacket CUOGridTable::MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                          std::vector<AskPacket>* packets) {
    if (HasSortDescriptor())
        return MakeSortPacket(serial, mode, stocks, packets);
    return MakeQuotePacket(serial, stocks, packets);
}

AskPacket CUOGridTable::MakeQuotePacket(BYTE serial, std::vector<StockUserInfo*>* stocks,
                                        std::vector<AskPacket>* packets) {
    if (m_codeList.IsEmpty())
        return {};
    const CellRange visible = GetVisibleNonFixedCellRange();
    // Starts one row above the first visible one. With the table at its top that is row 0, the
    // header, which has no instrument and is skipped when the codes are written.
    const int first = GetTopleftNonFixedCell().row - 1;
    int count = std::min(visible.maxRow - visible.minRow + 1, rowCount - first);
    // A grid row then stands for several stock rows, one per section, so the count is multiplied
    // before the extra row is added.
    if (IsMultiSection())
        count *= displayParam.sectionCount;
    // Must come before the increment, or a table without visible rows would still ask for one.
    if (count <= 0)
        return {};
    // Makes up for starting a row early: four visible rows become rows 0 to 4.
    ++count;
    std::vector<StockUserInfo*> rows;
    for (int row = first; row < first + count; ++row)
        rows.push_back(GetStockByRow(row));

    if ((m_tableParam.flags & kListKindMask) == kListKindCodes) {
        std::vector<AskPacket> records;
        for (int kind : kServerKindsInOrder) {
            std::vector<StockUserInfo*> ofKind;
            for (StockUserInfo* stock : rows)
                if (stock != nullptr && ChannelOfMarketClass(stock->code.market) == kind)
                    ofKind.push_back(stock);
            if (ofKind.empty())
                continue;
            const int codes = static_cast<int>(ofKind.size());
            // Sixteen bytes more than head and codes need, left at zero: two codes give 2 * 8 + 36
            // = 52 bytes.
            AskPacket record(static_cast<size_t>(codes * 8 + 36), 0);
            AskDataHead* head = HeadOf(record);
            head->type = kQuoteAskType;
            head->serial = serial;
            head->key = m_requesterToken;
            head->code = ofKind[0]->code;
            // Counts one more than the codes written, so the entry after the last code is a zero
            // one.
            head->count = static_cast<SHORT>(codes + 1);
            for (int i = 0; i < codes; ++i)
                WriteField(record.data(), kAskHeadBytes + 8 * i, ofKind[i]->code);
            // The asked stocks are collected kind by kind, in the order of the records, and not in
            // row order.
            if (stocks != nullptr)
                stocks->insert(stocks->end(), ofKind.begin(), ofKind.end());
            records.push_back(std::move(record));
        }
        if (records.empty())
            return {};
        // The record of the last kind found is the return value and the earlier ones go to
        // packets, so a caller that passes no packets gets the last kind alone.
        AskPacket last = std::move(records.back());
        records.pop_back();
        if (packets != nullptr)
            for (AskPacket& record : records)
                packets->push_back(std::move(record));
        return last;
    }

    AskPacket packet(static_cast<size_t>(count * 8 + 28), 0);
    AskDataHead* head = HeadOf(packet);
    head->type = kQuoteAskType;
    head->serial = serial;
    head->key = m_requesterToken;
    // Provisional: the rows without an instrument are still included, and the count is corrected
    // below once a code has been written.
    head->count = static_cast<SHORT>(count);
    int written = 0;
    for (StockUserInfo* stock : rows) {
        if (stock == nullptr)
            continue;
        if (written == 0)
            head->code = stock->code;
        // Written codes close up over skipped rows, so the slot number is not the row number.
        WriteField(packet.data(), kAskHeadBytes + 8 * written++, stock->code);
        if (stocks != nullptr)
            stocks->push_back(stock);
    }
    if (written > 0)
        head->count = static_cast<SHORT>(written);
    return packet;
}

// One serial covers all records of the ask. MakeRequestPacket also puts the current sort into
// effect, so it runs even when no frame is active and nothing gets sent.
void CUOGridTable::RequestData() {
    const BYTE serial = NextAskSerial(1);
    std::vector<AskPacket> packets;
    std::vector<StockUserInfo*> stocks;
    AskPacket packet = MakeRequestPacket(serial, 0, &stocks, &packets);
    if (packet.empty() || GetActiveGridFrame() == nullptr)
        return;
    // The returned record goes to the front. For a list of stocks and futures the futures record
    // therefore precedes the stock record.
    packets.insert(packets.begin(), std::move(packet));
    SendAskBatch(serial, packets, stocks, HasSortDescriptor() ? kSendRerequest : kSendPlain);
}

// Asks again with mode -1. The fallback to a plain RequestData applies only when no packet came
// about, not when the frame is missing, and it draws a serial of its own.
void CUOGridTable::Rerequest(BOOL fallBack) {
    const BYTE serial = NextAskSerial(1);
    std::vector<AskPacket> packets;
    std::vector<StockUserInfo*> stocks;
    AskPacket packet = MakeRequestPacket(serial, -1, &stocks, &packets);
    if (packet.empty()) {
        if (fallBack)
            RequestData();
        return;
    }
    if (GetActiveGridFrame() == nullptr)
        return;
    packets.insert(packets.begin(), std::move(packet));
    SendAskBatch(serial, packets, stocks, kSendRerequest);
}

// Tells whether the timer was one of the table's three; false leaves it to the caller.
bool CUOGridTable::OnRequestTimer(UINT_PTR id) {
    if (id == RedrawTimerId()) {
        // While another frame is active the timer keeps running, so the redraw is put off until
        // the table's own frame returns.
        if (IsOwnFrameActive()) {
            KillTimer(id);
            m_redrawTimer = 0;
            // The pushed cells lose their flash boxes, and what a push could not draw at once shows;
            // a table without cells of its own knows no changed cell and is repainted whole.
            if (!InvalidateChangedCells() && IsCellLess())
                Invalidate(FALSE);
        }
        return true;
    }
    if (id == RerequestTimerId()) {
        // Fires once: the timer is stopped and its id cleared before the packet is made, so an
        // empty packet does not leave it ticking.
        KillTimer(id);
        m_rerequestTimer = 0;
        const BYTE serial = NextAskSerial(1);
        std::vector<AskPacket> packets;
        AskPacket packet = MakeRequestPacket(serial, -1, nullptr, &packets);
        if (!packet.empty()) {
            packets.insert(packets.begin(), std::move(packet));
            SendAskBatch(serial, packets, {}, kSendTimedRerequest);
        }
        return true;
    }
    // An id of 0 means that no delayed request is pending, hence the test before comparing.
    if (m_delayedRequestTimer != 0 && id == m_delayedRequestTimer) {
        // Stopped only when the request really goes out; until then each tick tries again.
        if (IsOwnFrameActive()) {
            KillTimer(id);
            m_delayedRequestTimer = 0;
            RequestData();
        }
        return true;
    }
    return false;
}

LRESULT CUOGridTable::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage()) {
        TakeAnswerRecord(reinterpret_cast<const CommNotifyRecord*>(lParam));
        return 0;
    }
    // wParam 1 asks for the page data from the start, any other value for the quotes.
    if (message == kRefreshMessage) {
        if (wParam == 1)
            RequestPageData(0, 0);
        else
            RequestData();
        return 0;
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        // The menus' column commands act on the header clicked last.
        const CCellID cell = GetCellFromPt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), TRUE);
        // Only header cells are noted, so a click on a data row keeps the column chosen before.
        // The message then runs on to the base class, which still handles the click.
        if (cell.row >= 0 && cell.row < GetFixedRowCount() && cell.col >= 0)
            m_lastHeaderColumn = cell.col;
    }
    if (message == WM_COMMAND && kTableReportCommands.Contains(LOWORD(wParam))) {
        OnReportCommand(LOWORD(wParam));
        return 0;
    }
    // Swallowed only if the handler takes it; other commands go on to the base class.
    if (message == WM_COMMAND && OnSelfSelectCommand(LOWORD(wParam)))
        return 0;
    if (message == WM_CONTEXTMENU) {
        OnContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    if (message == WM_SYSKEYDOWN || message == WM_CHAR || message == WM_SYSCHAR)
        return OnTableInput(message, wParam);
    return CUOGridCtrl::WindowProc(message, wParam, lParam);
}
