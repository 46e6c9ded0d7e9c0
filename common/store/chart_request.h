#pragma once
// A received request as the local answer handlers read it: its type, its head code and its body
// (the bytes from offset 20), every field read only when the request holds it.
#include "common/config/byte_buffer.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <cstring>

class CHqDataBuffer;
class CUODisk;

struct ChartRequest {
    const BYTE* bytes;
    int length;

    WORD Type() const { return HeadValue<WORD>(0); }
    // The code of the body's first 8 bytes; false when the body is shorter.
    bool BodyCode(CodeInfo* code) const { return BodyValue(0, code); }

    template <typename T> bool BodyValue(int offset, T* value) const {
        return Field(20 + offset, value, sizeof(T));
    }
    template <typename T> T HeadValue(int offset) const {
        T value{};
        Field(offset, &value, sizeof(T));
        return value;
    }
    bool Field(int offset, void* out, size_t size) const {
        if (!bytes || offset < 0 || static_cast<size_t>(offset) + size > static_cast<size_t>(length))
            return false;
        std::memcpy(out, bytes + offset, size);
        return true;
    }
};

// The instrument's quote record and its data block in its market's code-indexed file.
struct IntradayData {
    BYTE record[310];
    ByteBuffer block;
    // Minute records behind the block's leading tick part.
    int minutes = 0;
};

// False when the market, its ready code-indexed file or the instrument's block is missing.
bool ReadIntradayData(const CodeInfo& code, IntradayData* data);
// The trading date of the code's market; 0 without a market.
LONG MarketTradeDate(const CodeInfo& code);
// Head copied from the request, then sent through the store.
void SendChartAnswer(CUODisk& store, const ChartRequest& request, CHqDataBuffer& answer);
