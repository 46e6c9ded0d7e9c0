#include "lmr/tools/trading/futures_calc_settings.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kVarietySection[] = "futures";
constexpr char kSystemSection[] = "system";
constexpr int kLeastPieces = 6;

float LeadingNumber(const CString& text) {
    return static_cast<float>(std::atof(text));
}

} // namespace

FuturesCalcSettings::FuturesCalcSettings(const CString& file)
    : path(file.IsEmpty() ? GetUserPath(kUserPathSettings, 0) + "FuturesCalc.ini" : file) {
    Load();
}

FuturesCalcSettings::~FuturesCalcSettings() {
    Save();
}

int FuturesCalcSettings::Load() {
    items.clear();
    CStringArray names;
    ReadIniKeyNames(kVarietySection, names, path);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString value;
        ReadIniString(kVarietySection, names[i], value, path, "");
        if (value.IsEmpty())
            continue;
        CStringArray pieces;
        if (CUOTools::SplitString(value, ";", pieces) < kLeastPieces)
            continue;
        auto item = std::make_unique<CFSItem>();
        item->name = names[i];
        item->marginRate = LeadingNumber(pieces[0]);
        item->fee = LeadingNumber(pieces[1]);
        item->unitsPerHand = LeadingNumber(pieces[2]);
        item->feePerHand = static_cast<signed char>(std::atoi(pieces[3]));
        item->t0Fee = LeadingNumber(pieces[4]);
        item->t0FeePerHand = static_cast<signed char>(static_cast<int>(std::atof(pieces[5])));
        items.push_back(std::move(item));
    }
    maxLoss = LeadingNumber(ReadIniText(kSystemSection, "Loss", "", path));
    minProfit = LeadingNumber(ReadIniText(kSystemSection, "minprofit", "", path));
    type = ReadIniIntDefault(kSystemSection, "Type", 0, path);
    market = ReadIniIntDefault(kSystemSection, "Market", 0, path);
    t0 = ReadIniIntDefault(kSystemSection, "T0", 0, path);
    return GetCount();
}

void FuturesCalcSettings::Save() {
    WriteIniString(kVarietySection, nullptr, nullptr, path);
    char text[160];
    for (const auto& item : items) {
        std::snprintf(text, sizeof text, "%.3f;%.3f;%2f;%d;%.3f;%d", item->marginRate, item->fee,
                      item->unitsPerHand, item->feePerHand, item->t0Fee, item->t0FeePerHand);
        WriteIniString(kVarietySection, item->name, text, path);
    }
    std::snprintf(text, sizeof text, "%.3f", maxLoss);
    WriteIniString(kSystemSection, "Loss", text, path);
    std::snprintf(text, sizeof text, "%.3f", minProfit);
    WriteIniString(kSystemSection, "minprofit", text, path);
    WriteIniInt(kSystemSection, "Type", type, path);
    WriteIniInt(kSystemSection, "Market", market, path);
    WriteIniInt(kSystemSection, "T0", t0, path);
}

CFSItem* FuturesCalcSettings::GetItem(int index) const {
    return index >= 0 && index < GetCount() ? items[static_cast<size_t>(index)].get() : nullptr;
}

CFSItem* FuturesCalcSettings::FindItem(const CString& name) const {
    for (const auto& item : items)
        if (item->name == name)
            return item.get();
    return nullptr;
}

bool FuturesCalcSettings::HasName(const CString& name) const {
    return FindItem(name) != nullptr;
}

int FuturesCalcSettings::AddItem(std::unique_ptr<CFSItem> item) {
    if (!item)
        return -1;
    items.push_back(std::move(item));
    return GetCount() - 1;
}

void FuturesCalcSettings::RemoveItem(int index) {
    if (index >= 0 && index < GetCount())
        items.erase(items.begin() + index);
}

CString TrimmedNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    CString shown(text);
    if (shown.Find('.') >= 0) {
        shown.TrimRight('0');
        shown.TrimRight('.');
    }
    return shown;
}
