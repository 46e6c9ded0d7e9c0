// The texts the device check takes from the network: the service's reply, the time server's answer
// and the downloaded device message.
#include "lmr/frame/session_device_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes.c_str());
    IsDeviceReplyInvalid(text);
    int64_t seconds = 0;
    ParseServerTimeText(text, &seconds);
    ChooseDeviceMessage(text);
    return 0;
}
