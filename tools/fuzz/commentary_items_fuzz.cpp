// Files arbitrary bytes as the items of a received commentary answer.
#include "common/store/store_answer.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("commentary_fuzz");
    // The head names the answer type; the input supplies the category, the count and the items.
    std::vector<BYTE> answer(16, 0);
    const WORD type = 0x0A08;
    std::memcpy(answer.data(), &type, sizeof(type));
    answer.insert(answer.end(), data, data + size);
    StoreAnswer(answer.data(), static_cast<int>(answer.size()));
    return 0;
}
