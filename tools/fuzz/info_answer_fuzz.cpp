// Files arbitrary bytes as a received information answer (texts and whole-file downloads) and asks
// the same bytes back as a text request, inside a program folder of its own. Half the inputs answer
// a request noted from their own fields, so the filing is reached; the other half were never asked
// for and must write nothing.
#include "common/store/info_answers.h"
#include "common/store/outstanding_requests.h"
#include "common/store/uo_disk.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("info_answer_fuzz");
        UseDemoMarketsForTheRun();
    });
    static CUODisk store;
    if (size < 2 || size > 0x10000)
        return 0;
    std::vector<BYTE> bytes(data, data + size);
    // The first byte picks the type and whether a request was sent; the rest is the record as
    // received.
    const WORD type = static_cast<WORD>(0x0501 + data[0] % 5);
    std::memcpy(bytes.data(), &type, 2);
    const int length = static_cast<int>(bytes.size());
    if (data[0] & 0x80) {
        // Past the heads, a request's fields lie where the answer's do.
        std::vector<BYTE> request(kRequestHeadSize + 400, 0);
        std::memcpy(request.data(), &type, 2);
        if (bytes.size() > kAnswerHeadSize)
            std::memcpy(request.data() + kRequestHeadSize, bytes.data() + kAnswerHeadSize,
                        std::min<size_t>(bytes.size() - kAnswerHeadSize, 400));
        NoteSentRequests(request.data(), static_cast<int>(request.size()));
    }
    StoreInfoAnswer(bytes.data(), length);
    AnswerInfoTextRequest(store, bytes.data(), length);
    return 0;
}
