// Feeds arbitrary bytes to a comprehensive ranking table as the ranking answers of a server (the
// ranking page's and the multi-chart page's forms) over the demo market's instruments, and to the
// block ranking page as its 0x020E answers.
#include "common/config/comm_notify_test_support.h"
#include "fuzz_grid_run.h"
#include "lmr/grid/view_block_sort_report.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include <cstring>
#include <vector>

namespace {

CZovGridTableSpe* MakeRankingTable() {
    CWnd& top = UseGridTableRun("ranking_answer_fuzz", "rankings", 300, 400);
    auto* table = new CZovGridTableSpe;
    table->SetRankingPanel(MakeRankingPanel(0x1));
    table->Create(RECT{0, 0, 300, 400}, &top, 1);
    table->ApplyDefaultTableParam();
    return table;
}

// A block ranking page over a block index, whose table's answers the input becomes.
CViewBlockSortReport* MakeBlockPage() {
    static CWnd top;
    top.CreateEx(0, nullptr, "blocks", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr);
    auto* page = new CViewBlockSortReport;
    page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &top, 1, nullptr);
    StockLinkParam record{};
    record.flags = 0x1;
    record.code.market = 0x110E;
    std::memcpy(record.code.code, "880301", 6);
    page->GotoStock(&record, 0, 0, nullptr, 0);
    return page;
}

// The bytes with the block answer's head (type 0x020E, the page's table as requester), as the page
// frame hands them over.
void AnswerBlockPage(std::vector<BYTE> packet) {
    static CViewBlockSortReport* page = MakeBlockPage();
    const WORD type = CViewBlockSortReport::kBlockRankingRequestType;
    const DWORD requester = page->GetRankingGrid()->GetRequesterToken();
    if (packet.size() >= 2)
        std::memcpy(packet.data(), &type, sizeof type);
    if (packet.size() >= 8)
        std::memcpy(packet.data() + 4, &requester, sizeof requester);
    CommNotifyRecord record = WholePacketRecord(packet.empty() ? nullptr : packet.data(), packet.size());
    page->OnAcceptData(0, &record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CZovGridTableSpe* table = MakeRankingTable();
    if (size < 1)
        return 0;
    // The first byte chooses the panel (its kind must match the answer's to be filled), the form
    // and the panel position that formats the values.
    const int kindIndex = data[0] % 9;
    int count = 0;
    table->SetRankingPanel(MakeRankingPanel(GetRankingKindBits(&count)[kindIndex]));
    // A copy of its own length, so that any read past the packet is caught.
    const std::vector<BYTE> packet(data + 1, data + size);
    const BYTE* bytes = packet.empty() ? nullptr : packet.data();
    const int length = static_cast<int>(packet.size());
    const int position = (data[0] >> 4) % 10;
    // A high nibble of 10 or more sends the bytes through the block ranking page instead.
    if ((data[0] >> 4) >= 10) {
        AnswerBlockPage(packet);
        return 0;
    }
    if (data[0] & 0x08)
        table->FillFromPanelAnswer(bytes, length, position);
    else
        table->FillFromRankingAnswer(bytes, length, position);
    return 0;
}
