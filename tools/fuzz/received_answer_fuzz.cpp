// A received packet as a channel hands it to the page frame: inflated when it says it is compressed,
// and read as a name table when the status bar looks a code up in it.
#include "lmr/frame/received_data.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shorter notifications are told to the user in a message box; they are not the parser's.
    if (size < kCompressedHeadSize + 1 || size > (1u << 20))
        return 0;
    std::vector<BYTE> packet(data, data + size);
    CommNotifyRecord record{};
    record.dwDataLength = record.dwSecondLength = static_cast<DWORD>(size);
    record.pData = packet.data();
    {
        UnpackedAnswer unpacked;
        UnpackCompressedPacket(packet.data(), &record, &unpacked, nullptr);
    }
    NameTableIndex index;
    FindCodeInNameTable("600000", &index, packet.data(), static_cast<int>(size));
    return 0;
}
