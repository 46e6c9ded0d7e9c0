// The rights text of a login reply: "限制查看" holds "name=value" parts separated by "|".
#include "lmr/settings/login_reply_rules.h"

#include <cstdlib>

namespace login_reply {

namespace {

constexpr char kRightsKey[] = "限制查看";

CString Trimmed(CString text) {
    return text.Trim();
}

// The ";" items of a value, trimmed.
CStringArray Items(const CString& value) {
    CStringArray items = SplitAt(value, ";");
    for (int i = 0; i < items.GetSize(); ++i)
        items[i] = Trimmed(items[i]);
    return items;
}

void AddMarkets(const CString& value, LoginDealTask& task) {
    const CStringArray items = Items(value);
    for (int i = 0; i < items.GetSize(); ++i) {
        // Words wider than 16 bits lose their upper part, as the market words are stored.
        const auto market = static_cast<WORD>(std::strtoul(items[i], nullptr, 16));
        if (market != 0)
            AddAllowedMarket(task.allowedMarkets, market, nullptr);
    }
}

void AppendItems(const CString& value, CStringArray& list) {
    list.Append(Items(value));
}

void AddFunctions(const CString& value, UserRights& rights) {
    const CStringArray items = Items(value);
    for (int i = 0; i < items.GetSize(); ++i)
        rights.AddFunction(std::atoi(items[i]));
}

// "text" or "text;a,b,...": a list given replaces the old one with its non-empty items.
void ApplyTradingParameters(const CString& value, UserRights& rights) {
    const CStringArray parts = SplitAt(value, ";");
    rights.m_tradingParameter = parts[0];
    if (parts.GetSize() < 2)
        return;
    rights.m_tradingParameters.RemoveAll();
    const CStringArray items = SplitAt(parts[1], ",");
    for (int i = 0; i < items.GetSize(); ++i)
        if (!items[i].IsEmpty())
            rights.m_tradingParameters.Add(items[i]);
}

void ApplyRightsPart(const CString& name, const CString& value, LoginDealTask& task) {
    UserRights& rights = *task.rights;
    if (name.CompareNoCase("market") == 0)
        AddMarkets(value, task);
    else if (name.CompareNoCase("express") == 0)
        AppendItems(value, task.expressList);
    else if (name.CompareNoCase("group") == 0)
        AppendItems(value, task.groupList);
    else if (name.CompareNoCase("class") == 0)
        task.userClass = std::atoi(Items(value)[0]);
    else if (name.CompareNoCase("FunList") == 0)
        AddFunctions(value, rights);
    else if (name.CompareNoCase("QQ") == 0)
        rights.m_chatNumber = std::atoi(value);
    else if (name.CompareNoCase("TechListGroup") == 0)
        rights.m_techListGroup = value;
    else if (name.CompareNoCase("MoniMoney") == 0)
        rights.m_simulatedMoney = value;
    else if (name.CompareNoCase("JiaoYiParam") == 0)
        ApplyTradingParameters(value, rights);
}

} // namespace

void ApplyRights(const CString& section, const CString& replyFile, LoginDealTask& task) {
    task.allowedMarkets.RemoveAll();
    task.marketsReplaced = true;
    const CString text = ReadValue(section, kRightsKey, replyFile);
    if (text.IsEmpty())
        return;
    task.rights->Clear();
    const CStringArray parts = SplitAt(text, "|");
    for (int i = 0; i < parts.GetSize(); ++i) {
        const CStringArray nameAndValue = SplitAt(parts[i], "=");
        if (nameAndValue.GetSize() < 2 || nameAndValue[1].IsEmpty())
            continue;
        ApplyRightsPart(nameAndValue[0], nameAndValue[1], task);
    }
}

} // namespace login_reply
