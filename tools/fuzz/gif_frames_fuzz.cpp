// Walks arbitrary bytes as an animated GIF: the frames cut out are never more than the frames
// counted, and each cut-out frame reads back as a GIF of exactly one frame.
#include "lmr/ui/gif_blocks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const GifBlocks blocks(data, size);
    const int counted = blocks.CountFrames();
    const std::vector<GifFrameCut> frames = blocks.CutFrames();
    if (static_cast<int>(frames.size()) > counted)
        std::abort();
    for (const GifFrameCut& frame : frames) {
        const GifBlocks cut(reinterpret_cast<const uint8_t*>(frame.gif.data()), frame.gif.size());
        if (cut.CountFrames() != 1 || frame.gif.size() > size + 1)
            std::abort();
    }
    return 0;
}
