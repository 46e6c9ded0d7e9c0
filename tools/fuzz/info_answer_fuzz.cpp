// Files arbitrary bytes as a received information answer (texts and whole-file downloads) and asks
// the same bytes back as a text request, inside a program folder of its own. Help files are never
// handed to the desktop.
#include "common/store/info_answers.h"
#include "common/store/uo_disk.h"
#include "platform/base/processes.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        UseFuzzProgramFolder("info_answer_fuzz");
        UseDemoMarketsForTheRun();
        platform::SetShellOpener([](const std::string&) { return true; });
        return true;
    }();
    (void)ready;
    static CUODisk store;
    if (size < 2 || size > 0x10000)
        return 0;
    std::vector<BYTE> bytes(data, data + size);
    // The first byte picks the type; the rest is the record as received.
    const WORD type = static_cast<WORD>(0x0501 + data[0] % 5);
    std::memcpy(bytes.data(), &type, 2);
    const int length = static_cast<int>(bytes.size());
    StoreInfoAnswer(bytes.data(), length);
    AnswerInfoTextRequest(store, bytes.data(), length);
    return 0;
}
