#include "tools/demo_market/demo_blocks.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/stock/data_head.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/profile.h"
#include "tools/demo_market/demo_instrument_tables.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <cstring>

namespace {

constexpr size_t kDemoBlockCountAt = 30;
constexpr size_t kDemoBlockCodesAt = 32;
constexpr size_t kDemoBlockLengthAt = 24;
constexpr char kDemoSelfSelectBlock[] = "自选商品";
constexpr size_t kDemoSelfSelectCount = 10;
constexpr char kDemoFollowBlock[] = "关注一";
constexpr size_t kDemoFollowCount = 5;
constexpr char kDemoUserSection[] = "自定义板块";

#pragma pack(push, 1)
struct DemoBlockQuoteEntry {
    CodeInfo code;
    LONG open;
    LONG latest;
    LONG volume;
    float amount;
};
#pragma pack(pop)
static_assert(sizeof(DemoBlockQuoteEntry) == 24);

} // namespace

std::vector<DemoBlock> DemoSystemBlocks(const DemoModel& model) {
    std::vector<DemoBlock> blocks;
    for (size_t b = 0; b < DemoBlockSpecs().size(); ++b)
        blocks.push_back({DemoBlockSpecs()[b].name, model.Constituents(model.BlockIndexes()[b])});
    return blocks;
}

std::vector<std::pair<std::string, std::vector<std::string>>> DemoBlockGroups() {
    // The industries make the first group, the regions the second.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups{{"行业板块", {}}, {"地域板块", {}}};
    for (size_t b = 0; b < DemoBlockSpecs().size(); ++b)
        groups[b < kDemoIndustryBlocks ? 0 : 1].second.push_back(DemoBlockSpecs()[b].name);
    return groups;
}

bool WriteDemoSystemBlocks(const DemoModel& model) {
    bool written = true;
    for (const DemoBlock& block : DemoSystemBlocks(model)) {
        std::vector<CodeInfo> codes;
        for (int member : block.members) {
            const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(member)];
            codes.push_back(MakeBlankPaddedCode(instrument.market, instrument.code));
        }
        written = WriteBlockFile(block.name.c_str(), codes) && written;
    }
    const CString definitions = GetBlockFolder() + "block.def";
    for (const auto& [group, names] : DemoBlockGroups())
        for (size_t i = 0; i < names.size(); ++i)
            written = WritePrivateProfileString(group.c_str(), names[i].c_str(),
                                                std::to_string(i + 1).c_str(), definitions) &&
                      written;
    return written;
}

namespace {

// The listed stocks of the model in its order, from the first'th on.
std::vector<CodeInfo> DemoListedStocks(const DemoModel& model, size_t first, size_t count) {
    std::vector<CodeInfo> codes;
    size_t seen = 0;
    for (const DemoInstrument& instrument : model.Instruments()) {
        if (codes.size() == count)
            break;
        if (instrument.cls == DemoClass::ExchangeStock && instrument.listedOn <= model.TradeDate() &&
            seen++ >= first)
            codes.push_back(MakeBlankPaddedCode(instrument.market, instrument.code));
    }
    return codes;
}

} // namespace

std::vector<CodeInfo> DemoSelfSelectCodes(const DemoModel& model) {
    return DemoListedStocks(model, 0, kDemoSelfSelectCount);
}

std::vector<CodeInfo> DemoFollowBlockCodes(const DemoModel& model) {
    return DemoListedStocks(model, kDemoSelfSelectCount, kDemoFollowCount);
}

bool WriteDemoSelfSelectBlock(const DemoModel& model) {
    if (!LoadBlockFile(kDemoSelfSelectBlock).entries.empty())
        return true;
    const CString users = GetBlockFolder() + "UsrDefblock.def";
    bool written = WriteBlockFile(kDemoSelfSelectBlock, DemoSelfSelectCodes(model));
    // The settings mark a block listed without a value of its own with "-".
    if (ReadIniText(kDemoUserSection, kDemoSelfSelectBlock, "", users).IsEmpty())
        written = WritePrivateProfileString(kDemoUserSection, kDemoSelfSelectBlock, "-", users) && written;
    return written;
}

bool WriteDemoFollowBlock(const DemoModel& model) {
    const CString users = GetBlockFolder() + "UsrDefblock.def";
    CStringArray listed;
    ReadIniKeyNames(kDemoUserSection, listed, users);
    for (INT_PTR i = 0; i < listed.GetSize(); ++i)
        if (listed[i].CompareNoCase(kDemoSelfSelectBlock) != 0)
            return true;
    bool written = WriteBlockFile(kDemoFollowBlock, DemoFollowBlockCodes(model));
    for (const char* section : {kDemoUserSection, "常用板块"})
        written = WritePrivateProfileString(section, kDemoFollowBlock, "", users) && written;
    return written;
}

std::string DemoBlockQuoteAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                 size_t length) {
    if (request == nullptr || length < kDemoBlockCodesAt)
        return {};
    const size_t count = BoundedBytes(request, length).Field<WORD>(kDemoBlockCountAt);
    if (count > (length - kDemoBlockCodesAt) / sizeof(CodeInfo))
        return {};
    std::string entries;
    for (size_t i = 0; i < count; ++i) {
        CodeInfo code;
        std::memcpy(&code, request + kDemoBlockCodesAt + i * sizeof code, sizeof code);
        const int at = model.Find(code.market, DemoCodeText(code));
        if (at < 0)
            continue;
        const DemoQuoteState state = DemoLiveState(model, walk, at);
        // Hands of 100 shares at the latest price, prices in thousandths of a yuan.
        const DemoBlockQuoteEntry entry{code, state.open, state.last, static_cast<LONG>(state.volume),
                                        static_cast<float>(state.volume) * 100.0f *
                                            static_cast<float>(state.last) / 1000.0f};
        entries.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    std::string answer = DemoAnswerHead(kDemoBlockQuoteType, request);
    AppendField<LONG>(answer, static_cast<LONG>(entries.size() / sizeof(DemoBlockQuoteEntry)));
    AppendField<LONG>(answer, 0);
    AppendField<LONG>(answer, static_cast<LONG>(entries.size()));
    static_assert(kDemoBlockLengthAt == sizeof(AnsDataHead) + 2 * sizeof(LONG));
    return answer + entries;
}
