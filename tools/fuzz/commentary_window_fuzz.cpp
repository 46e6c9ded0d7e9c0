// Reads arbitrary bytes as a commentary packet the way the commentary window lists it.
#include "lmr/info/pages/commentary_packet.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CommentaryPacket read;
    if (ReadCommentaryPacket(data, size, &read))
        for (const CommentaryPacketItem& item : read.items)
            (void)(item.title.GetLength() + item.text.GetLength());
    return 0;
}
