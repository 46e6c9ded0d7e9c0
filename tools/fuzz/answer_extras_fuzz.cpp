// Reads the optional trailing blocks of an arbitrary answer packet, with the packet's size as the
// notified length.
#include "common/config/answer_extras.h"
#include "common/config/comm_notify_record.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<uint8_t> packet(data, data + size);
    CommNotifyRecord notify{};
    notify.dwSize = kCommNotifyRecordSize;
    notify.dwDataLength = static_cast<DWORD>(size);
    notify.pData = packet.data();
    BYTE out78[78];
    BYTE out24[24];
    BYTE out14[14];
    ReadAnswerExtras(packet.empty() ? nullptr : packet.data(), &notify, out78, out24, out14);
    return 0;
}
