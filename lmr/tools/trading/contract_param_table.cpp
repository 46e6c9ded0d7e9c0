/*
 * Reads the contract file into a map keyed by upper-case code and answers lookups from it. Every
 * lookup with a code runs the loader first, which returns at once when the map has entries, so the
 * file is opened again only while the map is empty. The map owns the records, and a returned
 * pointer holds until the resting state clears it.
 */
#include "lmr/tools/trading/contract_param_table.h"
#include "lmr/tools/trading/contract_tables.h"

#include "platform/base/file.h"
#include "platform/base/resting_state.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

std::string UpperCode(const char* code, size_t most) {
    // The length is bounded because a code that fills its whole field has no terminator.
    std::string text(code, strnlen(code, most));
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::map<std::string, std::unique_ptr<CodeRelateInfo>>& ContractTable() {
    static std::map<std::string, std::unique_ptr<CodeRelateInfo>> table;
    return table;
}

const platform::RestingState kContractTableState(
    "contract parameters",
    [] {
        return ContractTable().empty() ? std::string()
                                       : std::to_string(ContractTable().size()) + " contracts loaded";
    },
    [] { ContractTable().clear(); });

} // namespace

int LoadContractTable() {
    auto& table = ContractTable();
    if (!table.empty())
        return static_cast<int>(table.size());
    CFile file;
    if (!file.Open(GetContractFilePath("", 0), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    const ULONGLONG length = file.GetLength();
    // With records of 476 bytes, 952 bytes give two records, while 953 are refused whole.
    if (length < 1 || length % sizeof(CodeRelateInfo) != 0)
        return 0;
    for (;;) {
        auto record = std::make_unique<CodeRelateInfo>();
        // A short read ends the loop, and the partly filled record is dropped.
        if (file.Read(record.get(), sizeof(CodeRelateInfo)) < sizeof(CodeRelateInfo))
            break;
        // A later record of the same code replaces the earlier one.
        table[UpperCode(record->code, sizeof record->code)] = std::move(record);
    }
    return static_cast<int>(table.size());
}

const CodeRelateInfo* FindContractParam(const char* code) {
    if (code == nullptr)
        return nullptr;
    LoadContractTable();
    const auto found = ContractTable().find(UpperCode(code, sizeof(CodeRelateInfo::code)));
    return found != ContractTable().end() ? found->second.get() : nullptr;
}
