// Reads arbitrary bytes as an information answer of the text view: the text never reaches past
// the packet, whatever its count says.
#include "lmr/info/web/info_text_answer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's length, so a read past it is seen by the sanitizer.
    std::vector<BYTE> packet(data, data + size);
    InfoTextAnswer answer;
    if (ReadInfoTextAnswer(packet.data(), static_cast<int>(packet.size()), &answer) &&
        static_cast<size_t>(answer.text.GetLength()) + 420 > size)
        std::abort();
    return 0;
}
