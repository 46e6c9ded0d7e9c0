// Asks the local answers of every request type with arbitrary request bytes, over demo markets whose
// files live in a program folder of its own.
#include "common/store/local_answers.h"
#include "common/store/uo_disk.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("local_answers_fuzz");
        UseDemoMarketsAndTrendFilesForTheRun();
        InstallLocalAnswers();
    });
    static CUODisk store;
    static const WORD kTypes[] = {0x0101, 0x0201, 0x0203, 0x0205, 0x0301, 0x0303, 0x0304,
                                  0x0305, 0x0402, 0x0501, 0x0502, 0x0503, 0x0504, 0x0601,
                                  0x0602, 0x0603, 0x0604, 0x0605, 0x0606, 0x060B, 0x0702,
                                  0x0706, 0x0802, 0x0901, 0x0A01, 0x0E05, 0x0E06, 0x1402};
    if (size < 2 || size > 0x7FFF)
        return 0;
    // The first byte picks the type; the rest is the request as sent.
    std::vector<BYTE> request(data, data + size);
    const WORD type = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
    std::memcpy(request.data(), &type, 2);
    store.AnswerOne(request.data(), static_cast<int>(request.size()), 1);
    return 0;
}
