#include "lmr/grid/view_block_sort_report.h"

#include "lmr/chart/ask_dispatch.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include "common/stock/stock_user_info.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewBlockSortReport, CViewSortReport)

namespace {
// The request's channel byte: bit 2 set, the requester's two low bits left 0.
constexpr BYTE kBlockChannelByte = 4;
constexpr WORD kBlockUnits = 6;
constexpr size_t kCodeTextOffset = 20;
constexpr size_t kCodeTextSize = 32;
constexpr int kFlagsShift = 24;
constexpr WORD kExchangeClass = 0x1000;
constexpr WORD kBlockIndexKind = 14;

template <typename T> void Put(AskPacket& packet, size_t offset, T value) {
    std::memcpy(packet.data() + offset, &value, sizeof value);
}
} // namespace

bool IsBlockIndexMarket(WORD market) {
    return (market & 0xF000) == kExchangeClass && (market & 0x0F00) != 0 &&
           (market & 0x000F) == kBlockIndexKind;
}

AskPacket MakeBlockRankingRequest(CZovGridTableSpe* grid, const StockLinkParam& record, BYTE serial) {
    if (grid == nullptr || grid->GetRankingPanel() == nullptr)
        return {};
    AskPacket packet(CViewBlockSortReport::kBlockRankingRequestSize, 0);
    Put(packet, 0, CViewBlockSortReport::kBlockRankingRequestType);
    packet[2] = serial;
    packet[3] = kBlockChannelByte;
    Put(packet, 4, grid->GetRequesterToken());
    Put(packet, 16, kBlockUnits);
    char text[kCodeTextSize] = {};
    std::snprintf(text, sizeof text, "%.*s",
                  static_cast<int>(strnlen(record.code.code, sizeof record.code.code)), record.code.code);
    std::memcpy(packet.data() + kCodeTextOffset, text, sizeof text);
    Put(packet, 52, grid->GetRankingPanel()->kindBit);
    Put(packet, 54, static_cast<WORD>(static_cast<DWORD>(record.flags) >> kFlagsShift));
    PutRankingRows(packet, 56, grid, true);
    return packet;
}

AskPacket CViewBlockSortReport::MakeRankingRequest(BYTE serial) {
    return MakeBlockRankingRequest(GetRankingGrid(), *GetPageRecord(), serial);
}

BYTE CViewBlockSortReport::NextRequestSerial() {
    return NextAskSerial(0);
}

int CViewBlockSortReport::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                                  const std::vector<StockUserInfo*>*) {
    if (GetRankingGrid() == nullptr || stock == nullptr || !IsBlockIndexMarket(stock->code.market))
        return 0;
    StockLinkParam record = *GetPageRecord();
    record.code = stock->code;
    SetPageRecord(&record);
    SendAsks();
    m_selectFirst = 1;
    return 1;
}

void CViewBlockSortReport::OnRankingFilled() {
    if (m_selectFirst == 0)
        return;
    m_selectFirst = 0;
    CZovGridTableSpe* grid = GetRankingGrid();
    StockUserInfo* first = grid->GetFocusStock();
    if (first == nullptr)
        first = grid->GetStockByRow(grid->GetFixedRowCount());
    if (first == nullptr)
        return;
    // The linked windows take the instrument; the user keeps working where the focus was.
    HWND focus = ::GetFocus();
    ChangeCode(kCodeGridRow, first, 1, 0);
    if (focus != nullptr && ::IsWindow(focus))
        ::SetFocus(focus);
}

void CViewBlockSortReport::RefreshContent() {
    if (CZovGridTableSpe* grid = GetRankingGrid())
        grid->Refresh(GetPageRecord(), nullptr);
}
