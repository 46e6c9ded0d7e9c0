#pragma once
// What the block analysis report works on: every block with its member stocks, the block groups the
// report offers, and the last quotes of the member stocks, filled from the report's quote answer.
#include "common/formula/block_calc_set.h"
#include "common/formula/block_member_quote.h"
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <map>
#include <memory>
#include <vector>

struct StockUserInfo;

// One block group of the report: a name and, once filled, the indexes of its blocks in the list.
struct LlxGridBlockData {
    CString name;
    std::unique_ptr<CUIntArray> members;
};

// The member quotes by 6-character code text.
using BlockQuoteMap = std::map<CString, std::unique_ptr<BlockMemberQuote>>;

// The member's quote, found by its code text; null without one.
BlockMemberQuote* FindBlockQuote(const BlockQuoteMap& quotes, const CodeInfo& code);

// The entries of a quote answer 0x0202: a byte length at 24, entries of 24 bytes from 28.
constexpr size_t kBlockQuoteLengthAt = 24;
constexpr size_t kBlockQuoteEntriesAt = 28;
constexpr size_t kBlockQuoteEntrySize = 24;

class BlockReportCache {
public:
    void ClearBlocks() { blocks.clear(); }
    void ClearQuotes() { quotes.clear(); }

    // The first block of that name, or -1.
    int FindBlockIndex(const CString& name) const;
    // Takes the quotes of the answer (min(length at 24, bytes present) / 24 entries; a later entry of
    // one code replaces the earlier) and writes one line per entry to the text file; 1, or 0 for an
    // answer too short to hold its length.
    int CopyNowData(const BYTE* answer, size_t size, const CString& textPath);
    // The group's block indexes from the names its section lists, once; names without a block are
    // skipped and a name listed twice counts twice.
    void FillGroupMembers(LlxGridBlockData& group, const CStringArray& names) const;

    std::vector<std::unique_ptr<BlockInfo>> blocks;
    BlockQuoteMap quotes;
};

// The process-wide cache the block report and the block run share.
BlockReportCache& GetBlockReportCache();

// The first group of that name (two groups may share one), or null.
LlxGridBlockData* FindBlockGroup(std::vector<std::unique_ptr<LlxGridBlockData>>& groups, const CString& name);
