// Takes arbitrary bytes as the large-order list's answer (0x0901, its requester id set to the
// list's) and as a pushed trade record (0x0A01); the stock tables are empty, so only the counts and
// entries are read.
#include "common/config/comm_notify_test_support.h"
#include "lmr/analysis/grid_mass_data.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("mass_trades_answer_fuzz");
        UseColumnDictionaryForTheRun();
    });
    CGridMassData list;
    CGridMassData* grid = &list;
    std::vector<BYTE> bytes(data, data + size);
    if (bytes.size() >= 8) {
        const DWORD token = grid->GetRequesterToken();
        const WORD type = CGridMassData::kMassRequestType;
        std::memcpy(bytes.data(), &type, sizeof type);
        std::memcpy(bytes.data() + 4, &token, sizeof token);
    }
    CommNotifyRecord record = WholePacketRecord(bytes);
    grid->TakeAnswerRecord(&record);
    const SHORT count = size >= 18 ? static_cast<SHORT>(data[16] | (data[17] << 8)) : 0;
    grid->OnPushUpdate(data, static_cast<int>(size), count);
    return 0;
}
