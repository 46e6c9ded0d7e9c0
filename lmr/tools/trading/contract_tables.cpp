/*
 * Cuts the contract files in the program's Rorovozi folder into fixed-size records and builds two
 * lookup tables from them, one for trading codes and one for the user's fees. A table is filled by
 * the first lookup that finds it empty and then kept until its resting state clears it; as long as
 * it stays empty, each lookup reads the file again. An unreadable file counts as an empty one, so
 * callers see a missing entry and no error.
 */
#include "lmr/tools/trading/contract_tables.h"

#include "common/config/user_path.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"

#include <cstring>

namespace {

constexpr size_t kKeyCodeAt = 0;
constexpr size_t kNameAt = 40;
constexpr size_t kTradingCodeAt = 61;
constexpr size_t kTradingCodeEnd = 148;
constexpr size_t kMultiplierAt = 148;
constexpr size_t kLongMarginAt = 296;
constexpr size_t kShortMarginAt = 312;
constexpr size_t kOpenFeeRateAt = 392;
constexpr size_t kOpenFeeAt = 400;
constexpr size_t kCloseFeeRateAt = 408;
constexpr size_t kCloseFeeAt = 416;

// The text of a field ends at its NUL, and at the field's end at the latest.
CString FieldText(const char* record, size_t from, size_t to) {
    // The trading code, for example, runs from 61 up to 148, so at most 87 bytes are taken even
    // without a NUL.
    return CString(record + from, static_cast<int>(strnlen(record + from, to - from)));
}

std::map<CString, ContractFeeRecord>& UserFees() {
    static std::map<CString, ContractFeeRecord> fees;
    return fees;
}

std::map<CString, CString>& TradingCodes() {
    static std::map<CString, CString> codes;
    return codes;
}

const platform::RestingState kTradingCodeState(
    "trading code table",
    [] {
        return TradingCodes().empty() ? std::string()
                                      : std::to_string(TradingCodes().size()) + " trading codes";
    },
    [] { TradingCodes().clear(); });

const platform::RestingState kUserFeeState(
    "user fee table",
    [] { return UserFees().empty() ? std::string() : std::to_string(UserFees().size()) + " fee records"; },
    [] { UserFees().clear(); });

std::string FileBytes(const CString& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::NativePath(path.GetString()), bytes))
        bytes.clear();
    return bytes;
}

CString Folder() {
    return GetAppPath() + "Rorovozi\\";
}

} // namespace

std::vector<ContractFeeRecord> ReadContractRecords(std::string_view bytes) {
    std::vector<ContractFeeRecord> records;
    // A size that is not a whole number of records rejects the entire file, not just its tail,
    // since the record boundaries could not be relied on.
    if (bytes.empty() || bytes.size() % ContractFeeRecord::kSize != 0)
        return records;
    for (size_t at = 0; at < bytes.size(); at += ContractFeeRecord::kSize) {
        const char* raw = bytes.data() + at;
        const BoundedBytes fields(raw, ContractFeeRecord::kSize);
        ContractFeeRecord record;
        record.keyCode = FieldText(raw, kKeyCodeAt, kNameAt);
        record.name = FieldText(raw, kNameAt, kTradingCodeAt);
        record.tradingCode = FieldText(raw, kTradingCodeAt, kTradingCodeEnd);
        record.multiplier = fields.Field<LONG>(kMultiplierAt);
        record.longMargin = fields.Field<double>(kLongMarginAt);
        record.shortMargin = fields.Field<double>(kShortMarginAt);
        record.openFeeRate = fields.Field<double>(kOpenFeeRateAt);
        record.openFee = fields.Field<double>(kOpenFeeAt);
        record.closeFeeRate = fields.Field<double>(kCloseFeeRateAt);
        record.closeFee = fields.Field<double>(kCloseFeeAt);
        records.push_back(record);
    }
    return records;
}

CString NumberedContractFilePath(int index) {
    CString path;
    path.Format("%sJySetting\\CodeInfo%i.dat", Folder().GetString(), index);
    return path;
}

CString MoniContractFilePath() {
    return Folder() + "JySetting\\MoniCodeData.dat";
}

CString UserFeeFilePath() {
    return Folder() + "JySetting\\SelfCodeData.dat";
}

CString GetContractFilePath(const CString& /*channel*/, int index) {
    // The channel plays no part. Index 0 means the simulated-trading file, and any other number
    // goes into the name: 3 gives CodeInfo3.dat.
    return index != 0 ? NumberedContractFilePath(index) : MoniContractFilePath();
}

// The result arrives in the map; the return value is 0 even when nothing was read. Entries already
// in the map stay unless a record has the same key, and of two such records the later wins.
int LoadContractList(const CString& channel, std::map<CString, CString>* codes) {
    for (const ContractFeeRecord& record : ReadContractRecords(FileBytes(GetContractFilePath(channel, 0)))) {
        CString key = record.tradingCode;
        key.Trim();
        key.MakeUpper();
        (*codes)[key] = record.tradingCode;
    }
    return 0;
}

// Gives the spelling used in the contract file: \" cu2501 \" is looked up as \"CU2501\", whatever
// case the file has. An unknown code comes back exactly as passed, spaces included, so the result
// alone does not tell whether it was found.
CString GetTradingCode(const CString& code) {
    std::map<CString, CString>& codes = TradingCodes();
    if (codes.empty())
        LoadContractList("", &codes);
    CString key = code;
    key.Trim();
    key.MakeUpper();
    const auto found = codes.find(key);
    return found != codes.end() ? found->second : code;
}

// Keys are lower case here, not upper case as for trading codes, and spaces are not trimmed. The
// pointer leads into the table and holds until the table is cleared, so callers should not keep it
// beyond that.
const ContractFeeRecord* FindUserFee(const CString& code) {
    std::map<CString, ContractFeeRecord>& fees = UserFees();
    if (fees.empty())
        for (const ContractFeeRecord& record : ReadContractRecords(FileBytes(UserFeeFilePath()))) {
            CString key = record.keyCode;
            key.MakeLower();
            fees[key] = record;
        }
    CString key = code;
    key.MakeLower();
    const auto found = fees.find(key);
    return found != fees.end() ? &found->second : nullptr;
}
