// Reads a tick answer (0x0601) and turns it into the tick list's per-trade ticks, as stock and as
// Hong Kong instrument, then offers the same bytes as a pushed tick list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lmr/grid/trend_detail_ticks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given length, so reading past it is caught.
    const std::vector<BYTE> answer(data, data + size);
    std::vector<StockTick> ticks;
    if (!ReadTickAnswer(answer.data(), static_cast<int>(answer.size()), ticks))
        return 0;
    CTrendDetailTicks stock;
    stock.SetVolumeUnit(100);
    stock.TakeAnswerTicks(ticks, 0x1100);
    CTrendDetailTicks hongKong;
    hongKong.TakeAnswerTicks(ticks, 0x2100);
    hongKong.AppendPushed(ticks.data(), static_cast<int>(ticks.size()));
    return stock.Ticks().size() > ticks.size() ? 1 : 0;
}
