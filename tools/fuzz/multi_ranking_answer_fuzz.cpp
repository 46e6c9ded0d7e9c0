// Feeds arbitrary bytes to the multi-chart page's split of its ranking answer (0x0205), and each
// kind's part to the ranking table of that kind, as the page hands them on, over the demo market's
// instruments.
#include "fuzz_grid_run.h"
#include "lmr/grid/multi_ranking_answer.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include <vector>

namespace {

std::vector<CZovGridTableSpe*> MakeRankingTables() {
    CWnd& top = UseGridTableRun("multi_ranking_answer_fuzz", "rankings", 900, 400);
    std::vector<CZovGridTableSpe*> tables;
    int count = 0;
    const WORD* masks = GetRankingKindBits(&count);
    for (int at = 0; at < count; ++at) {
        auto* table = new CZovGridTableSpe;
        table->SetRankingPanel(MakeRankingPanel(masks[at]));
        table->Create(RECT{at * 100, 0, at * 100 + 100, 400}, &top, static_cast<UINT>(at + 1));
        table->ApplyDefaultTableParam();
        tables.push_back(table);
    }
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<CZovGridTableSpe*> tables = MakeRankingTables();
    for (const MultiRankingPart& part : SplitMultiRankingAnswer(data, static_cast<int>(size)))
        for (CZovGridTableSpe* table : tables)
            if (table->GetRankingPanel()->kindBit == part.mask)
                table->FillFromPanelAnswer(part.record.data(), static_cast<int>(part.record.size()),
                                           table->GetRankingPanel()->position);
    return 0;
}
