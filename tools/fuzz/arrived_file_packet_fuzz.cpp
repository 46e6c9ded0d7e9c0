/*
 * Hands the raw input, uncopied, to the reader of arrived-file packets.
 */
#include "lmr/tables/comm_fan_out.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadArrivedFilePacket(data, size);
    return 0;
}
