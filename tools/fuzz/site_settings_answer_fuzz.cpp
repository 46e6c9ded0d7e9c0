// A site's settings file from a server (answer 0x0405), applied to a file of a throw-away settings
// folder.
#include "lmr/frame/site_settings_answer.h"

#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    UseFuzzProgramFolder("site_settings_fuzz");
    const std::vector<BYTE> answer(data, data + size);
    ApplySiteSettingsAnswer(answer.data(), static_cast<int>(answer.size()));
    return 0;
}
