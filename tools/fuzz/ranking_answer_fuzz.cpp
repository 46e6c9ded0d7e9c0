// Feeds arbitrary bytes to a comprehensive ranking table as the ranking answers of a server (the
// ranking page's and the multi-chart page's forms) over the demo market's instruments.
#include "fuzz_program_folder.h"
#include "fuzz_run_state.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include <vector>

namespace {

CZovGridTableSpe* MakeRankingTable() {
    UseFuzzProgramFolder("ranking_answer_fuzz");
    UseDemoMarketsForTheRun();
    UseColumnDictionaryForTheRun();
    static CWnd top;
    top.CreateEx(0, nullptr, "rankings", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr);
    auto* table = new CZovGridTableSpe;
    table->SetRankingPanel(MakeRankingPanel(0x1));
    table->Create(RECT{0, 0, 300, 400}, &top, 1);
    table->ApplyDefaultTableParam();
    return table;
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
    if (data[0] & 0x08)
        table->FillFromPanelAnswer(bytes, length, position);
    else
        table->FillFromRankingAnswer(bytes, length, position);
    return 0;
}
