// Reads arbitrary bytes as a server's answer to the HTML dialog: every entry lies inside the packet
// and no name is longer than its field.
#include "lmr/info/web/html_dialog_answer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's length, so a read past it is seen by the sanitizer.
    std::vector<BYTE> packet(data, data + size);
    HtmlDialogAnswer answer;
    if (!ReadHtmlDialogAnswer(packet.data(), static_cast<int>(packet.size()), &answer))
        return 0;
    for (const HtmlDialogAnswerEntry& entry : answer.entries)
        if (entry.name.GetLength() > kAnswerNameSize || entry.length < 0 || entry.data < packet.data() ||
            entry.data + entry.length > packet.data() + packet.size())
            std::abort();
    return 0;
}
