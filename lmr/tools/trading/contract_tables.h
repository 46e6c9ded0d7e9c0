#pragma once
// The simulated-trading side's contract files under "Rorovozi\JySetting\": plain runs of 476-byte
// contract records, used only when their length is above 0 and a multiple of 476. The contract
// lists map trading codes (trimmed, upper-cased) to the codes as stored; the user's fee table
// ("SelfCodeData.dat") files each record under its lower-cased key code, the later record of a key
// winning, and is loaded once for the process.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The fields this side reads of one 476-byte contract record (the trading folder's CodeRelateInfo);
// the texts end at their NUL within their fields.
struct ContractFeeRecord {
    static constexpr size_t kSize = 476;
    CString keyCode;
    CString name;
    CString tradingCode;
    LONG multiplier = 0;
    double longMargin = 0;
    double shortMargin = 0;
    double openFeeRate = 0;
    double openFee = 0;
    double closeFeeRate = 0;
    double closeFee = 0;
};

// The records of a file's bytes; none when the length is 0 or no multiple of 476.
std::vector<ContractFeeRecord> ReadContractRecords(std::string_view bytes);

// The contract files: the numbered list of an index, the quote tables' list and the fee table.
CString NumberedContractFilePath(int index);
CString MoniContractFilePath();
CString UserFeeFilePath();

// The contract list of a trading channel: the numbered list of a non-zero index, else the
// simulated-trading list. This program keeps no trading channels and takes no contract list from
// the quote tables, so every channel's list of index 0 is that one.
CString GetContractFilePath(const CString& channel, int index);
// Adds the trading codes of the channel's contract list to the map; a missing or malformed file
// leaves it as it was. Always 0.
int LoadContractList(const CString& channel, std::map<CString, CString>* codes);
// The trading code of a quote code: its entry in the contract list of the program, which is read
// while the table is empty; a code without an entry is its own trading code.
CString GetTradingCode(const CString& code);

// The user's fee record of the code (any case), or null; the table is read from its file while it
// is empty.
const ContractFeeRecord* FindUserFee(const CString& code);
