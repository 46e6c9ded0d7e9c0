// Index quote answers as the status bar's tickers take them, with indexes configured in the slots.
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/status_tickers.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Looks the index up in the registered markets and copies it into the slot; an unknown code leaves
// the slot as it was. The text is copied without its end zero, so shorter codes are padded to six
// characters, as in "2A01  ".
void ConfigureSlot(int row, int column, WORD market, const char* text) {
    CodeInfo code{};
    code.market = market;
    std::memcpy(code.code, text, std::strlen(text));
    if (const StockUserInfo* stock = GetStockUserInfo(&code, FALSE))
        g_statusIndexTable->slots[row][column].stock.CopyFrom(stock);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The order matters: ConfigureSlot needs both the demo markets and the table. The table is
    // then kept for later inputs, so ticker state can carry over between them.
    OnceForTheRun([] {
        UseFuzzProgramFolder("status_index_answer");
        UseDemoMarketsForTheRun();
        g_statusIndexTable = new StatusIndexTable;
        ConfigureSlot(0, 0, 0x1100, "1A0001");
        ConfigureSlot(1, 0, 0x1200, "2A01  ");
        ConfigureSlot(0, 1, 0x1100, "1A0002");
        InitTickerTexts(0);
    });
    UpdateTickersFromAnswer(data, static_cast<int>(size));
    g_statusIndexTable->SetColumn(-1);
    return 0;
}
