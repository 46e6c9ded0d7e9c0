// Files arbitrary bytes as a received answer of every type the local store keeps, as the store does
// with whatever a server sends. The recorded answers make a good starting corpus.
#include "common/stock/bar_records.h"
#include "common/store/store_answer.h"
#include "platform/base/pointer_token.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("store_answer_fuzz");
        UseDemoMarketsAndTrendFilesForTheRun();
    });
    static const WORD kTypes[] = {0x0201, 0x0203, 0x0A01, 0x0205, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305,
                                  0x0601, 0x0602, 0x0603, 0x0605, 0x060B, 0x0702, 0x0703, 0x0704, 0x0705,
                                  0x0706, 0x0802, 0x0901, 0x0A08, 0x0E06, 0x0F06, 0x1400, 0x1401};
    // Live bars of this process: a bar answer naming their token, or any token up to 1000, must
    // read nothing through it.
    static StockDay liveBars[64] = {};
    static const DWORD liveToken = platform::PointerToken(liveBars);
    if (size < 2)
        return 0;
    std::vector<BYTE> answer(data, data + size);
    // The first byte picks the type, the second (for bar answers long enough) the token at 44; the
    // rest is the answer as received.
    const WORD type = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
    std::memcpy(answer.data(), &type, 2);
    if ((type == 0x1400 || type == 0x1401) && answer.size() >= 48) {
        const DWORD token = data[1] == 0xFF ? liveToken : static_cast<DWORD>(data[1]) * 4;
        std::memcpy(answer.data() + 44, &token, 4);
    }
    StoreAnswer(answer.data(), static_cast<int>(answer.size()));
    return 0;
}
