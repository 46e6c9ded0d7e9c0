// A received packet as a channel hands it to the page frame: inflated when it says it is compressed,
// read as a name table when the status bar looks a code up in it, and read as each of the file
// answers the frame files (its name, its data, the renamed copy, the kept library's image).
#include "lmr/frame/received_answer_files.h"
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
    const int length = static_cast<int>(size);
    FindCodeInNameTable("600000", &index, packet.data(), length);
    const struct {
        int name, width, lengthAt, dataAt;
    } layouts[] = {
        {kBlockNameOffset, kBlockNameWidth, kBlockLengthOffset, kBlockDataOffset},
        {kExtensionNameOffset, kExtensionNameWidth, kExtensionLengthOffset, kExtensionDataOffset},
        {kNamedFileNameOffset, kNamedFileNameWidth, kNamedFileLengthOffset, kNamedFileDataOffset},
    };
    for (const auto& layout : layouts) {
        NormaliseReceivedFileName(ReceivedFileName(packet.data(), length, layout.name, layout.width));
        std::string_view bytes;
        if (ReceivedFileData(packet.data(), length, layout.lengthAt, layout.dataAt, &bytes) &&
            layout.dataAt == kExtensionDataOffset)
            MakeDllFileImage(packet.data(), bytes);
    }
    UnpackedAnswer renamed;
    NormaliseNamedFileAnswer(packet.data(), &record, &renamed);
    return 0;
}
