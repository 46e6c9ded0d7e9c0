/*
 * Decides whether a block may be renamed, deleted or created under a name, and shows one message
 * box for each refusal. The checks run from the cheap and specific to the general, and the first
 * one that fails picks the text the user sees. Renaming and creating share the market,
 * reserved-name and file-name tests but differ in trimming and wording: a rename trims the
 * caller's string, while a new name is compared as typed.
 */
#include "lmr/tools/blocks/block_name_rules.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/stock/bourse_registry.h"
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr char kPrompt[] = "提示";
constexpr char kWarning[] = "警告：";
constexpr char kTakenByMarket[] = "与系统板块重名，改名不起效，输入将被自动取消!";
constexpr char kTakenForNew[] = "您输入的板块名称与现有的板块名称重复，请重新输入";
const char* const kReservedNames[] = {"外汇", "外指", "国际金", "国内金", "期货"};
// The block market itself, and the reserved markets from 0xF000 on, whose kinds name nothing a user
// sees as a market.
constexpr WORD kBlockMarketWord = 0x1400;
constexpr WORD kFirstReservedMarket = 0xF000;
// A kind counts unless its word marks a stock kind (0x1000) that is no foreign one (0x4000).
constexpr WORD kStockKindBit = 0x1000;
constexpr WORD kForeignKindBit = 0x4000;

// For example, 0x1101 has only the stock bit and is left out, while 0x5101 has both bits and
// counts, as does 0x2101, which has neither.
bool KindCounts(WORD kind) {
    return (kind & kStockKindBit) == 0 || (kind & kForeignKindBit) != 0;
}

// KindCounts could not replace this test: a kind word such as 0xF101 has both of its bits set and
// would count, so a reserved market has to be dropped as a whole.
bool MarketCounts(WORD market) {
    return market != kBlockMarketWord && market < kFirstReservedMarket;
}

void Tell(CWnd* owner, LPCSTR text, UINT icon) {
    ::MessageBox(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text, kPrompt, MB_OK | icon);
}

} // namespace

bool IsMarketKindName(const CString& name) {
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (bourse == nullptr || !MarketCounts(bourse->market))
            continue;
        // The count is held within the array, so a negative number reads no kind and one that is
        // too large does not run past the end.
        const int kinds = std::clamp<int>(bourse->kindCount, 0, static_cast<int>(std::size(bourse->kinds)));
        for (int k = 0; k < kinds; ++k) {
            const MarketKindEntry& kind = bourse->kinds[k];
            if (!KindCounts(kind.market))
                continue;
            // strnlen stops at the size of the field, since a name that fills it may have no
            // closing zero. Blanks around the name are trimmed, and a kind left without a name
            // matches nothing, not even an empty name.
            CString kindName(kind.name, static_cast<int>(strnlen(kind.name, sizeof kind.name)));
            kindName.Trim();
            if (!kindName.IsEmpty() && kindName == name)
                return true;
        }
    }
    return false;
}

// Whole names are compared, so a longer name that merely contains "期货" is not reserved.
bool IsReservedBlockName(const CString& name) {
    return std::any_of(std::begin(kReservedNames), std::end(kReservedNames),
                       [&](const char* reserved) { return name == reserved; });
}

bool CheckBlockFileName(CWnd* owner, const CString& name) {
    // The function that builds the path also judges the name: an empty path means that no file can
    // carry it, as with "a\b" or "..".
    if (!GetBlockFilePath(name).IsEmpty())
        return true;
    Tell(owner, "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符", MB_ICONWARNING);
    return false;
}

bool CheckChangeableBlock(CWnd* owner, const CString& name, BlockChange change) {
    // Emptying passes over this test but still needs a valid file name below. The boxes are shown
    // directly because the one for deleting has another caption than Tell gives.
    if (change != BlockChange::Emptying && IsProtectedBlockName(name)) {
        const HWND box = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
        if (change == BlockChange::Renaming)
            ::MessageBox(box, "系统板块不能改名!", kPrompt, MB_OK | MB_ICONWARNING);
        else
            ::MessageBox(box, "系统板块不能删除!", kWarning, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return CheckBlockFileName(owner, name);
}

BlockRenameCheck CheckBlockRename(CWnd* owner, const CString& oldName, CString& newName,
                                  const std::vector<CString>& otherRows) {
    // The caller's string is trimmed before anything is decided, so it comes back trimmed after a
    // refusal as well.
    newName.Trim();
    if (newName == oldName || newName.IsEmpty())
        return BlockRenameCheck::Unchanged;
    // The length is in bytes: sixteen Chinese characters make 32 and pass, and one more letter
    // makes 33 and is refused.
    if (newName.GetLength() > kMaxBlockNameBytes) {
        CString text;
        text.Format(" 板块名称长度超过最大数: %i 个字符,输入将被自动取消! ", kMaxBlockNameBytes);
        Tell(owner, text, MB_ICONWARNING);
        return BlockRenameCheck::Refused;
    }
    // The new name differs from oldName by now, so the old name could stand among the rows without
    // causing a refusal.
    if (std::find(otherRows.begin(), otherRows.end(), newName) != otherRows.end()) {
        Tell(owner, "板块名重复，改名不起效，输入将被自动取消!", MB_ICONWARNING);
        return BlockRenameCheck::Refused;
    }
    if (IsMarketKindName(newName) || IsReservedBlockName(newName)) {
        Tell(owner, kTakenByMarket, MB_ICONINFORMATION);
        return BlockRenameCheck::Refused;
    }
    return CheckBlockFileName(owner, newName) ? BlockRenameCheck::Accepted : BlockRenameCheck::Refused;
}

bool CheckTypedNewBlockName(CWnd* owner, const CString& name) {
    CStringArray blocks;
    GetPublicData()->EnumBlocks(UserBlocks, &blocks, nullptr, CString());
    // The user blocks always hold the own selection, so "首页" is always refused.
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i) {
        // Tested ahead of the comparison with the block, so that "首页" gets its own message and not
        // the general one about a repeated name.
        if (name == "首页") {
            Tell(owner, "首页版块已存在,请重新输入", MB_ICONINFORMATION);
            return false;
        }
        if (name == blocks[i]) {
            Tell(owner, kTakenForNew, MB_ICONINFORMATION);
            return false;
        }
    }
    if (IsMarketKindName(name) || IsReservedBlockName(name)) {
        Tell(owner, kTakenForNew, MB_ICONINFORMATION);
        return false;
    }
    // Blanks alone name no block; the caller, which trims, takes that as no name.
    CString trimmed = name;
    // Only this copy is trimmed, for the file-name test; the comparisons above have used the
    // blanks as typed.
    trimmed.Trim();
    return trimmed.IsEmpty() || CheckBlockFileName(owner, trimmed);
}
