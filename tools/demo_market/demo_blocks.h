#pragma once
// The demo market's system blocks: eight blocks of demo stocks in the block folder (the members
// of the Shanghai block indexes), grouped by "block.def" into industries and regions, and the
// server's answer of the current quotes of block members.
#include "common/stock/code_info.h"
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

constexpr WORD kDemoBlockQuoteType = 0x0202;

struct DemoBlock {
    // GBK.
    std::string name;
    std::vector<int> members;
};

// The blocks, each with the positions of its member stocks in the model, in a fixed order.
std::vector<DemoBlock> DemoSystemBlocks(const DemoModel& model);
// The two groups of "block.def", each with the names of its blocks.
std::vector<std::pair<std::string, std::vector<std::string>>> DemoBlockGroups();
// Writes the block files and "block.def"; false when a file could not be written.
bool WriteDemoSystemBlocks(const DemoModel& model);

// The first stocks of the model, in its order: a new user's own selection.
std::vector<CodeInfo> DemoSelfSelectCodes(const DemoModel& model);
// The five stocks that follow those: a new user's block "关注一".
std::vector<CodeInfo> DemoFollowBlockCodes(const DemoModel& model);
// A user whose own selection block "自选商品" lists nothing gets it with the demo's first ten stocks
// and listed among the user blocks, so the self-select tree opens on something; a selection of the
// user's own is left alone. False when a file could not be written.
bool WriteDemoSelfSelectBlock(const DemoModel& model);
// A user who lists no block of his own besides the own selection gets the block "关注一", listed
// among the user blocks and the favourite blocks, so the block dialogs open on something. False when
// a file could not be written.
bool WriteDemoFollowBlock(const DemoModel& model);

// The answer to a member quote request (a 20-byte head, a 12-byte sub-head whose last word is the
// count, the codes): the answer head, the entry count, the byte length at 24 and a 24-byte entry
// (code, open, latest, volume, amount) per known code. Empty when the codes do not fit.
std::string DemoBlockQuoteAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                 size_t length);
