/*
 * Ranks the members of one block index. SetCode accepts a block index, stores it in the page
 * record, sends the requests and arms a flag; when the table is next filled, OnRankingFilled
 * clears the flag and passes one instrument on through ChangeCode. The request is built by a free
 * function from a table, a record and a serial, so it does not depend on the page.
 */
#include "lmr/grid/view_block_sort_report.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include "common/stock/stock_user_info.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewBlockSortReport, CViewSortReport)

namespace {
constexpr WORD kBlockUnits = 6;
constexpr size_t kCodeTextOffset = 20;
constexpr size_t kCodeTextSize = 32;
constexpr WORD kExchangeClass = 0x1000;
constexpr WORD kBlockIndexKind = 14;
} // namespace

// The market word is read by its hex digits: 0x110E passes, 0x1101 fails on the last digit and
// 0x100E on the second.
bool IsBlockIndexMarket(WORD market) {
    return (market & 0xF000) == kExchangeClass && (market & 0x0F00) != 0 &&
           (market & 0x000F) == kBlockIndexKind;
}

AskPacket MakeBlockRankingRequest(CZovGridTableSpe* grid, const StockLinkParam& record, BYTE serial) {
    if (grid == nullptr || grid->GetRankingPanel() == nullptr)
        return {};
    AskPacket packet =
        StartRankingRequest(CViewBlockSortReport::kBlockRankingRequestSize,
                            CViewBlockSortReport::kBlockRankingRequestType, serial, *grid, kBlockUnits);
    // A fixed field of 32 bytes, zero-filled behind the code, from byte 20 to 51, which is why the
    // ranking kind follows at 52. The code's length is bounded because it may fill its array
    // without a final zero.
    char text[kCodeTextSize] = {};
    std::snprintf(text, sizeof text, "%.*s",
                  static_cast<int>(strnlen(record.code.code, sizeof record.code.code)), record.code.code);
    std::memcpy(packet.data() + kCodeTextOffset, text, sizeof text);
    PutRankingKind(packet, 52, *grid, record);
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
    // A copy of the current record, so everything but the code carries over to the new block.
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
    // Cleared before the lookup, so a fill without any instrument uses up the selection too, and
    // later fills pass nothing on.
    m_selectFirst = 0;
    CZovGridTableSpe* grid = GetRankingGrid();
    StockUserInfo* first = grid->GetFocusStock();
    // Without a focus instrument the first data row's is taken.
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
