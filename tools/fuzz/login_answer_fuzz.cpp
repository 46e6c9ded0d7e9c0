// A quote server's answer to the login record, as the session judges it once expanded: refused with
// the server's reason, or accepted with the address the server saw.
#include "recv/login_answer.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the answer's bytes, so any read past it is caught.
    const std::vector<BYTE> answer(data, data + size);
    JudgeLoginAnswer(BoundedBytes(answer.data(), answer.size()));
    return 0;
}
