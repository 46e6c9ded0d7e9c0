#include "lmr/grid/multi_ranking_answer.h"

#include "lmr/grid/zov_grid_table_spe.h"

#include <cstring>

namespace {
constexpr int kKindsOffset = 16;
constexpr int kCountOffset = 18;

template <typename T> T ReadAnswerField(const BYTE* packet, int offset) {
    T value;
    std::memcpy(&value, packet + offset, sizeof value);
    return value;
}
} // namespace

std::vector<MultiRankingPart> SplitMultiRankingAnswer(const BYTE* packet, int length) {
    std::vector<MultiRankingPart> parts;
    if (packet == nullptr || length < kMultiRankingHeadSize)
        return parts;
    const SHORT kinds = ReadAnswerField<SHORT>(packet, kKindsOffset);
    const SHORT count = ReadAnswerField<SHORT>(packet, kCountOffset);
    if (kinds < 1 || count < 0)
        return parts;
    const size_t entriesBytes = static_cast<size_t>(count) * kMultiRankingEntrySize;
    size_t position = kMultiRankingHeadSize;
    int maskCount = 0;
    const WORD* masks = GetRankingKindBits(&maskCount);
    for (int at = 0; at < maskCount; ++at) {
        const WORD mask = masks[at];
        if ((static_cast<WORD>(kinds) & mask) == 0)
            continue;
        if (position + entriesBytes > static_cast<size_t>(length))
            break;
        MultiRankingPart part;
        part.mask = mask;
        part.record.assign(packet, packet + kMultiRankingHeadSize);
        std::memcpy(part.record.data() + kKindsOffset, &mask, sizeof mask);
        part.record.insert(part.record.end(), packet + position, packet + position + entriesBytes);
        position += entriesBytes;
        parts.push_back(std::move(part));
    }
    return parts;
}
