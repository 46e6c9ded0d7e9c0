// Feeds arbitrary bytes to a report table as the answers and pushes of a quote server: the table
// lists the demo market's Shanghai A shares in a window, so the records it finds fill real rows.
#include "common/config/comm_notify_test_support.h"
#include "fuzz_grid_run.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <cstring>
#include <vector>

namespace {

CUOGridTable* MakeTable() {
    CWnd& top = UseGridTableRun("table_answer_fuzz", "answers", 900, 600);
    auto* table = new CUOGridTable;
    SetCurrentColGroup("自选");
    for (WORD id : {10073, 10047, 10058, 10049, 10050, 10057, 10048, 10053, 10054, 10059, 10055, 10056,
                    10160, 10161, 10180, 10171, 10172, 10182, 10052, 10175, 10077, 10070, 10173})
        table->AddColumn(id);
    TableUpdateParam update;
    table->ApplyTableUpdate(&update);
    table->Create(RECT{0, 0, 900, 600}, &top, 1);
    std::vector<StockUserInfo*> stocks;
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    for (int i = 0; shanghai != nullptr && i < shanghai->GetStockCount(); ++i)
        stocks.push_back(shanghai->GetStockAt(i));
    table->SetCodeList(stocks.data(), static_cast<int>(stocks.size()));
    update.flags = kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce;
    table->ApplyTableUpdate(&update);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CUOGridTable* table = MakeTable();
    if (size < 1)
        return 0;
    // The first byte says whether the answer names this table and the serial last sent, so that
    // answers get past the requester and serial checks as often as not.
    std::vector<BYTE> packet(data + 1, data + size);
    if ((data[0] & 1) && packet.size() >= 8) {
        const DWORD token = table->GetRequesterToken();
        std::memcpy(packet.data() + 4, &token, 4);
    }
    if ((data[0] & 2) && packet.size() >= 3)
        packet[2] = CurrentAskSerial();
    // A copy of its own length, so that any read past the packet is caught.
    std::vector<BYTE> exact(packet);
    CommNotifyRecord record = WholePacketRecord(exact.empty() ? nullptr : exact.data(), exact.size());
    table->TakeAnswerRecord(&record);
    return 0;
}
