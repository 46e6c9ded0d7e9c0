/*
 * Keeps the blocks and member quotes that the block report works on, and turns a binary quote
 * answer into quotes found by code text, with a readable copy on disk. Each answer replaces the
 * whole quote map, so a pointer from FindBlockQuote lasts only until the next answer or
 * ClearQuotes. Group members are positions in the block list and hold only while that list keeps
 * its order.
 */
#include "lmr/analysis/block_report_cache.h"

#include "common/stock/code_info.h"
#include "lmr/analysis/block_report_store.h"
#include "platform/base/file.h"

#include <algorithm>
#include <cstring>

namespace {

// One entry of the quote answer.
#pragma pack(push, 1)
struct BlockQuoteEntry {
    CodeInfo code;
    LONG open;
    LONG latest;
    LONG volume;
    float amount;
};
#pragma pack(pop)
// The entries are copied straight from the answer's bytes, so the layout must match exactly: 8
// bytes of code and four 4-byte fields make 24.
static_assert(sizeof(BlockQuoteEntry) == kBlockQuoteEntrySize);

} // namespace

BlockReportCache& GetBlockReportCache() {
    static BlockReportCache cache;
    return cache;
}

int BlockReportCache::FindBlockIndex(const CString& name) const {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

BlockMemberQuote* FindBlockQuote(const BlockQuoteMap& quotes, const CodeInfo& code) {
    const auto found = quotes.find(BlockReportStore::CodeText(code));
    return found != quotes.end() ? found->second.get() : nullptr;
}

int BlockReportCache::CopyNowData(const BYTE* answer, size_t size, const CString& textPath) {
    // The old quotes go before the length check, so even an answer that is too short leaves the
    // map empty.
    ClearQuotes();
    if (answer == nullptr || size < kBlockQuoteEntriesAt)
        return 0;
    DWORD length = 0;
    std::memcpy(&length, answer + kBlockQuoteLengthAt, sizeof length);
    // The division drops a partial entry: a length of 71 gives 2 entries. The check above keeps
    // the subtraction from wrapping below zero.
    const size_t entries = std::min<size_t>(length, size - kBlockQuoteEntriesAt) / kBlockQuoteEntrySize;
    CString text;
    for (size_t i = 0; i < entries; ++i) {
        BlockQuoteEntry entry;
        // Entry 1 starts at byte 52. Copying the bytes out avoids reading through a pointer that
        // may not be aligned.
        std::memcpy(&entry, answer + kBlockQuoteEntriesAt + i * kBlockQuoteEntrySize, sizeof entry);
        const CString code = BlockReportStore::CodeText(entry.code);
        CString line;
        line.Format("代码:%s \t最新价: %d \t开盘价: %d \t金额: %.3f \t总手: %d\r\n", static_cast<const char*>(code),
                    entry.latest, entry.open, static_cast<double>(entry.amount), entry.volume);
        text += line;
        auto quote = std::make_unique<BlockMemberQuote>();
        // Fields that the answer does not carry stay zero.
        std::memset(quote.get(), 0, sizeof(BlockMemberQuote));
        quote->code = entry.code;
        // The open is the reference the block statistics measure a member's change from.
        quote->preClose = entry.open;
        quote->lastPrice = entry.latest;
        quote->volume = static_cast<DWORD>(entry.volume);
        quote->amount = entry.amount;
        // The answer counts volume in hands.
        quote->volumeUnitFlag = 1;
        // A repeated code frees its earlier quote here, while the text keeps a line for both.
        quotes[code] = std::move(quote);
    }
    CFile file;
    if (file.Open(textPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        try {
            file.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
            file.Close();
        } catch (CException* e) {
            // The text is for the user to read; the quotes are taken all the same.
            e->Delete();
        }
    }
    return 1;
}

void BlockReportCache::FillGroupMembers(LlxGridBlockData& group, const CStringArray& names) const {
    // The list's existence marks the group as filled, not its content, so a group for which no
    // name matched is not tried again.
    if (group.members)
        return;
    group.members = std::make_unique<CUIntArray>();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const int index = FindBlockIndex(names[i]);
        if (index >= 0)
            group.members->Add(static_cast<UINT>(index));
    }
}

LlxGridBlockData* FindBlockGroup(std::vector<std::unique_ptr<LlxGridBlockData>>& groups, const CString& name) {
    for (const auto& group : groups)
        if (group->name == name)
            return group.get();
    return nullptr;
}
