// A verification reply's text as a server sends it before the login: "name=value" lines and counted
// "[name]{" items, whose length words are outside bytes.
#include "recv/start_records.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseVerificationReply(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
