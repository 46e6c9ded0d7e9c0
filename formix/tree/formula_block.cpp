#include "formix/tree/formula_block.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr char kFormulaBlockTag[] = ")(*&^%$#@!QWERTYUIASDFG-2019";
static_assert(sizeof(kFormulaBlockTag) - 1 == FormulaBlockHeader::kTagLength);

// A stated expansion is believed only up to what the compressed bytes could possibly give.
bool ExpansionIsPlausible(int compressed, int expanded) {
    if (compressed <= 0 || expanded <= 0)
        return false;
    const size_t target = static_cast<size_t>(expanded);
    return target <= kMaxFormulaArchiveLength &&
           target <= static_cast<size_t>(compressed) * kMaxFormulaBlockRatio;
}

} // namespace

void FormulaBlockHeader::Init(int compressed, int expanded) {
    std::memset(this, 0, sizeof(*this));
    std::memcpy(tag, kFormulaBlockTag, kTagLength);
    compressedLength = compressed;
    expandedLength = expanded;
}

bool IsFormulaBlock(const void* buffer, size_t length) {
    return buffer && length >= FormulaBlockHeader::kTagLength &&
           std::memcmp(buffer, kFormulaBlockTag, FormulaBlockHeader::kTagLength) == 0;
}

std::unique_ptr<FormulaBlock> CompressFormulaBlock(const BYTE* data, size_t length) {
    if (!data || length == 0 || length > kMaxFormulaArchiveLength)
        return nullptr;
    // The output gets exactly the input's length: a form that is not shorter is not worth a block.
    std::vector<BYTE> out(length);
    uLongf produced = static_cast<uLongf>(length);
    if (compress2(out.data(), &produced, data, static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK)
        return nullptr;
    auto block = std::make_unique<FormulaBlock>();
    block->head.Init(static_cast<int>(produced), static_cast<int>(length));
    out.resize(produced);
    block->compressed = std::move(out);
    return block;
}

std::vector<BYTE> ExpandFormulaBlock(const FormulaBlockHeader& head, const BYTE* compressed, size_t present) {
    if (!compressed || !ExpansionIsPlausible(head.compressedLength, head.expandedLength))
        return {};
    const size_t input = static_cast<size_t>(head.compressedLength);
    if (input > present)
        return {};
    std::vector<BYTE> out(static_cast<size_t>(head.expandedLength));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = const_cast<Bytef*>(compressed);
    stream.avail_in = static_cast<uInt>(input);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // The output buffer is the bound: a stream that would give more stops with the buffer full.
    const int status = inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != out.size())
        return {};
    return out;
}
