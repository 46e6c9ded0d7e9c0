#pragma once
// The trading parameters of the contracts (unit, price step, margins, fees) as the trading-fee
// settings store them: one fixed record per contract code in the simulated-trading folder's
// "JySetting\MoniCodeData.dat". The table is read once, on first use, and looked up by code in
// upper case; a file of a wrong length gives an empty table, and the next lookup tries again.
#include "platform/base/cstring.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct CodeRelateInfo {
    // The contract code, zero-terminated.
    char code[152] = {};
    // The price step of the contract.
    float priceStep = 0;
    uint8_t rest[320] = {};
};
#pragma pack(pop)
static_assert(sizeof(CodeRelateInfo) == 476);
static_assert(offsetof(CodeRelateInfo, priceStep) == 152);

// Fills an empty table from the file; the number of entries.
int LoadContractTable();
// The record of the code (any case), or null; the table keeps it.
const CodeRelateInfo* FindContractParam(const char* code);
