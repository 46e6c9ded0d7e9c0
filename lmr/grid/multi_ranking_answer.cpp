/*
 * Cuts a ranking answer of several kinds into one record per kind by walking the known kind masks
 * and the packet's entries side by side.
 */
#include "lmr/grid/multi_ranking_answer.h"

#include "lmr/grid/zov_grid_table_spe.h"
#include "platform/base/bounded_bytes.h"

namespace {
constexpr int kKindsOffset = 16;
constexpr int kCountOffset = 18;
} // namespace

std::vector<MultiRankingPart> SplitMultiRankingAnswer(const BYTE* packet, int length) {
    std::vector<MultiRankingPart> parts;
    if (packet == nullptr || length < kMultiRankingHeadSize)
        return parts;
    const BoundedBytes head(packet, static_cast<size_t>(length));
    const SHORT kinds = head.Field<SHORT>(kKindsOffset);
    const SHORT count = head.Field<SHORT>(kCountOffset);
    if (kinds < 1 || count < 0)
        return parts;
    // The count holds for each kind alike. A count of 0 still yields a part per kind, made of the
    // head alone.
    const size_t entriesBytes = static_cast<size_t>(count) * kMultiRankingEntrySize;
    size_t position = kMultiRankingHeadSize;
    int maskCount = 0;
    const WORD* masks = GetRankingKindBits(&maskCount);
    for (int at = 0; at < maskCount; ++at) {
        const WORD mask = masks[at];
        // An absent kind has no entries in the packet, so the position must not move for it.
        if ((static_cast<WORD>(kinds) & mask) == 0)
            continue;
        // With a count of 2 a kind takes 32 bytes, so two kinds need 24 + 64 = 88; a packet of 87
        // yields the first kind only.
        if (position + entriesBytes > static_cast<size_t>(length))
            break;
        MultiRankingPart part;
        part.mask = mask;
        part.record.assign(packet, packet + kMultiRankingHeadSize);
        WriteField(part.record.data(), kKindsOffset, mask);
        part.record.insert(part.record.end(), packet + position, packet + position + entriesBytes);
        position += entriesBytes;
        parts.push_back(std::move(part));
    }
    return parts;
}
