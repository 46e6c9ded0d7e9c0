#include "rorovozi/instrument_list.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/text_pieces.h"
#include "rorovozi/profile_reading.h"
#include "rorovozi/text_fields.h"

namespace {

constexpr unsigned kCodeListKeysSize = 1024;
constexpr unsigned kCodeListValueSize = 128;
constexpr size_t kPriceLineFields = 9;
constexpr char kFallbackDigits[] = "4";

struct SymbolAlias {
    const char* alias;
    const char* symbol;
};
constexpr SymbolAlias kSymbolAliases[] = {
    {"XAU", "XAUUSD"}, {"XAG", "XAGUSD"}, {"HGCC", "CHCC"}, {"CONC", "OIL"}};

void fill(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

bool sameText(const char* field, size_t size, const std::string& text) {
    return std::strncmp(field, text.c_str(), size) == 0;
}

// The decimals a price text is written with; 4 when it has no point after its first character.
std::string digitsOf(const std::string& price) {
    const std::string text = platform::TrimBlanks(price, " \t\r");
    size_t point = text.find('.');
    if (point == std::string::npos || point == 0)
        return kFallbackDigits;
    return std::to_string(text.size() - point - 1);
}

} // namespace

InstrumentEntry ParseInstrumentEntry(const std::string& key, const std::string& value) {
    InstrumentEntry entry;
    fill(entry.Code, sizeof entry.Code, key);
    size_t comma = value.find(',');
    if (comma == std::string::npos || comma == 0) {
        fill(entry.Symbol, sizeof entry.Symbol, value);
        return entry;
    }
    fill(entry.Symbol, sizeof entry.Symbol, value.substr(0, comma));
    size_t second = value.find(',', comma + 1);
    if (second == std::string::npos)
        return entry;
    fill(entry.Name, sizeof entry.Name, value.substr(comma + 1, second - comma - 1));
    entry.StopLevel = ReadDecimal(value.substr(second + 1));
    return entry;
}

void LoadInstrumentList(TradingContext& context) {
    for (const std::string& key : ReadProfileKeys("CodeList", context.ConfigPath, kCodeListKeysSize)) {
        const std::string value =
            ReadProfileText("CodeList", key, "", context.ConfigPath, kCodeListValueSize);
        context.Instruments.push_back(std::make_unique<InstrumentEntry>(ParseInstrumentEntry(key, value)));
    }
}

void ApplyPriceList(TradingContext& context, const std::string& reply) {
    for (const std::string& line : platform::SplitPieces(reply, '\n')) {
        const std::vector<std::string> fields = platform::SplitPieces(line, '|');
        if (fields.size() < kPriceLineFields)
            continue;
        InstrumentEntry* entry = nullptr;
        for (auto& candidate : context.Instruments) {
            if (sameText(candidate->Symbol, sizeof candidate->Symbol, fields[0])) {
                entry = candidate.get();
                break;
            }
        }
        if (!entry)
            continue;
        if (entry->Digits.empty())
            entry->Digits = digitsOf(fields[1]);
        entry->BuyPrice = ReadDecimal(fields[1]);
        entry->SellPrice = ReadDecimal(fields[2]);
        entry->StopLevel = ReadDecimal(fields[6]);
        entry->Spread = ReadDecimal(fields[7]);
    }
}

InstrumentEntry* FindInstrumentByCode(const std::string& code) {
    for (auto& entry : GetTradingContext().Instruments) {
        if (sameText(entry->Code, sizeof entry->Code, code))
            return entry.get();
    }
    return nullptr;
}

InstrumentEntry* FindInstrumentBySymbol(const std::string& symbol) {
    for (auto& entry : GetTradingContext().Instruments) {
        if (sameText(entry->Symbol, sizeof entry->Symbol, symbol))
            return entry.get();
    }
    return nullptr;
}

bool NormalizeSymbol(std::string& symbol) {
    if (symbol.empty())
        return false;
    for (const SymbolAlias& alias : kSymbolAliases) {
        if (strcasecmp(symbol.c_str(), alias.alias) == 0) {
            symbol = alias.symbol;
            return true;
        }
    }
    const auto& instruments = GetTradingContext().Instruments;
    return std::any_of(instruments.begin(), instruments.end(), [&](const auto& entry) {
        return strcasecmp(entry->SymbolText().c_str(), symbol.c_str()) == 0;
    });
}
