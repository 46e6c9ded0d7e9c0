// The answer tests of chart objects over an arbitrary packet, with the packet's size as its length.
#include "lmr/chart/framework/ask_records.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<BYTE> packet(data, data + size);
    const BYTE* bytes = packet.empty() ? nullptr : packet.data();
    const int length = static_cast<int>(packet.size());
    CodeInfo code{};
    if (size >= 8)
        code = *reinterpret_cast<const CodeInfo*>(data);
    IsCurrentAskSerial(bytes, length);
    IsAnswerType(bytes, length, 0);
    FindStockInItemAnswer(bytes, length, code);
    FindStockInCodeListAnswer(bytes, length, code);
    const BYTE* entry = nullptr;
    FindCodeInRecordAnswer(bytes, length, &entry, code);
    std::vector<const BYTE*> records;
    FindAllCodesInRecordAnswer(bytes, length, code, &records);
    return 0;
}
