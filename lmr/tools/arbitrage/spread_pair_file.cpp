/*
 * Turns spread pairs into one-line texts and back, and keeps the numbered list of them in a
 * settings file. Additions and changes write single keys through the settings service, while a
 * delete rebuilds the whole section, because the keys after the gap have to be renumbered. Reading
 * resolves both contracts of a text through the stock lookup; texts that fail are passed over on
 * load but survive a rewrite unchanged. Nothing is cached, so the count is read afresh for each of
 * these operations.
 */
#include "lmr/tools/arbitrage/spread_pair_file.h"

#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

constexpr int kUserSettingsKind = 50;
constexpr const char* kSection = "TLFX";

int StoredCount() {
    int count = 0;
    GetPublicData()->ReadSettingInt(kSection, "count", &count, SpreadPairFile());
    return count;
}

CString StoredValue(int key) {
    CString name;
    name.Format("%d", key);
    CString value;
    GetPublicData()->ReadSetting(kSection, name, &value, SpreadPairFile(), CString());
    return value;
}

// The settings service writes only into files that exist; a first pair makes the file.
void EnsureFile() {
    const CString file = SpreadPairFile();
    if (::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES)
        return;
    CreateDirectoriesForFile(file, TRUE);
    // The unnamed stream creates an empty file and closes it at once. Opening this way truncates,
    // hence the early return for a file that exists.
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(file)));
}

// Needs exactly two parts, so a stray comma makes the text unreadable. The cut to six characters
// bounds the copy into the code: "CU2501XYZ" is looked up as "CU2501".
const StockUserInfo* ContractOf(const CString& piece) {
    CStringArray parts;
    if (CUOTools::SplitString(piece, ",", parts) != 2)
        return nullptr;
    CodeInfo code{};
    code.market = static_cast<WORD>(std::atoi(parts[0]));
    const CString text = parts[1].Left(6);
    std::memcpy(code.code, text.GetString(), static_cast<size_t>(text.GetLength()));
    return GetStockUserInfo(&code, FALSE);
}

// Markets are written signed: 0x8000 becomes -32768, and the WORD cast in ContractOf turns that
// back into 0x8000.
int MarketOf(const StockUserInfo* contract) {
    return contract != nullptr ? static_cast<SHORT>(contract->code.market) : 0;
}

} // namespace

// The pair owns both records; its copy operations are deleted so that no two pairs free the same
// ones.
stuSetTLFXinfo::~stuSetTLFXinfo() {
    delete first;
    first = nullptr;
    delete second;
    second = nullptr;
}

void stuSetTLFXinfo::SetContracts(const StockUserInfo* firstContract, const StockUserInfo* secondContract) {
    if (firstContract == nullptr || secondContract == nullptr)
        return;
    // The records are allocated once and overwritten by later calls.
    if (first == nullptr)
        first = new StockUserInfo;
    if (second == nullptr)
        second = new StockUserInfo;
    first->CopyFrom(firstContract);
    second->CopyFrom(secondContract);
}

CString SpreadContractCode(const StockUserInfo* contract) {
    return contract != nullptr ? CodeInfoToText(&contract->code).Left(6) : CString();
}

CString SpreadPairFile() {
    return GetUserPath(kUserSettingsKind, 0) + "TLFXSeting.ini";
}

CString SpreadPairValue(const stuSetTLFXinfo& pair) {
    CString value;
    value.Format("%d,%s;%d,%s;%d;%d;%d", MarketOf(pair.first),
                 static_cast<LPCSTR>(SpreadContractCode(pair.first)), MarketOf(pair.second),
                 static_cast<LPCSTR>(SpreadContractCode(pair.second)), pair.op, pair.priceField,
                 pair.chartMode);
    return value;
}

// Extra pieces after the fifth are ignored. The three numbers are not range-checked, so an
// operator of -32768 is kept as read, and code using these fields must cope with values outside
// the listed ones.
std::unique_ptr<stuSetTLFXinfo> ParseSpreadPair(const CString& value) {
    CStringArray pieces;
    if (value.IsEmpty() || CUOTools::SplitString(value, ";", pieces) < 5)
        return nullptr;
    const StockUserInfo* first = ContractOf(pieces[0]);
    const StockUserInfo* second = first != nullptr ? ContractOf(pieces[1]) : nullptr;
    if (second == nullptr)
        return nullptr;
    auto pair = std::make_unique<stuSetTLFXinfo>();
    pair->SetContracts(first, second);
    pair->op = std::atoi(pieces[2]);
    pair->priceField = std::atoi(pieces[3]);
    pair->chartMode = std::atoi(pieces[4]);
    return pair;
}

void UpdateSpreadPairSettings(const stuSetTLFXinfo* pair, int index) {
    if (pair == nullptr)
        return;
    EnsureFile();
    const int count = StoredCount();
    CString key;
    key.Format("%d", index == -1 ? count + 1 : index);
    // The value is written before the count, so the count does not yet cover a key without text.
    // With a count of 2, a new pair becomes key 3 and the count then becomes 3.
    GetPublicData()->WriteSetting(kSection, key, SpreadPairValue(*pair), SpreadPairFile(), CString());
    if (index == -1) {
        CString next;
        next.Format("%d", count + 1);
        GetPublicData()->WriteSetting(kSection, "count", next, SpreadPairFile(), CString());
    }
}

SpreadPairList LoadSpreadPairs() {
    SpreadPairList pairs;
    const int count = StoredCount();
    // List position and key can differ: if only keys 5 and 6 are readable, they sit at positions 0
    // and 1.
    for (int key = 1; key <= count; ++key)
        if (std::unique_ptr<stuSetTLFXinfo> pair = ParseSpreadPair(StoredValue(key))) {
            pair->index = key;
            pairs.push_back(std::move(pair));
        }
    return pairs;
}

// All texts are collected before the write, which replaces the whole section. With keys 1 to 4,
// key 1 deleted and key 3 unreadable, the old keys 2, 4 and 3 become 1, 2 and 3. The pairs' own
// index values stay as they were, so the list must be loaded again before an index is used as a
// key.
void RewriteSpreadPairs(const SpreadPairList& pairs, int deletedIndex) {
    // The deleted key counts as listed; otherwise the loop below would take its text for an
    // unreadable one and keep it.
    std::set<int> listed{deletedIndex};
    for (const auto& pair : pairs)
        listed.insert(pair->index);
    std::vector<CString> values;
    for (const auto& pair : pairs)
        values.push_back(SpreadPairValue(*pair));
    const int count = StoredCount();
    for (int key = 1; key <= count; ++key)
        if (listed.count(key) == 0)
            if (const CString kept = StoredValue(key); !kept.IsEmpty())
                values.push_back(kept);
    // The section as the private-profile call takes it: "key=value" entries, each ended by a zero,
    // the whole ended by one more.
    std::string section;
    // A std::string can carry the zeros embedded between entries.
    const auto add = [&section](const CString& key, const CString& value) {
        section += std::string(key) + "=" + std::string(value);
        section.push_back('\0');
    };
    CString number;
    number.Format("%d", static_cast<int>(values.size()));
    add("count", number);
    for (size_t i = 0; i < values.size(); ++i) {
        number.Format("%d", static_cast<int>(i + 1));
        add(number, values[i]);
    }
    section.push_back('\0');
    EnsureFile();
    ::WritePrivateProfileSection(kSection, section.data(), SpreadPairFile());
}
