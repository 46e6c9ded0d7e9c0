#include "lmr/settings/user_rights.h"

#include "lmr/settings/public_data.h"

void UserRights::ResetFunctions() {
    m_functionIds.RemoveAll();
    m_chatNumber = 0;
}

void UserRights::Clear() {
    m_chatNumber = 0;
    m_techListGroup.Empty();
    m_simulatedMoney.Empty();
    m_tradingParameter.Empty();
    m_extraText.Empty();
    m_tradingParameters.RemoveAll();
}

void UserRights::AddFunction(int id) {
    m_functionIds.SetAt(id, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
}

CString UserRights::FormatFunctionList(const CString& suffix) const {
    // Ids below 100 are the terminal's own functions; the chat program knows only the others.
    constexpr int kFirstChatFunction = 100;
    CString list;
    POSITION position = m_functionIds.GetStartPosition();
    while (position != nullptr) {
        int id = 0;
        void* value = nullptr;
        m_functionIds.GetNextAssoc(position, id, value);
        if (id >= kFirstChatFunction) {
            CString item;
            item.Format("%d,", id);
            list += item;
        }
    }
    return list + suffix;
}

void UserRights::CopyFrom(const UserRights& other) {
    if (&other == this)
        return;
    m_functionIds.RemoveAll();
    POSITION position = other.m_functionIds.GetStartPosition();
    while (position != nullptr) {
        int id = 0;
        void* value = nullptr;
        other.m_functionIds.GetNextAssoc(position, id, value);
        m_functionIds.SetAt(id, value);
    }
    m_rightsWord1 = other.m_rightsWord1;
    m_rightsWord2 = other.m_rightsWord2;
    m_chatNumber = other.m_chatNumber;
    m_rightsWord4 = other.m_rightsWord4;
    m_rightsText1 = other.m_rightsText1;
    m_rightsText2 = other.m_rightsText2;
    m_rightsText3 = other.m_rightsText3;
    m_techListGroup = other.m_techListGroup;
    m_simulatedMoney = other.m_simulatedMoney;
    m_tradingParameter = other.m_tradingParameter;
    m_tradingParameters.Copy(other.m_tradingParameters);
    m_extraText = other.m_extraText;
    m_pairFlag = other.m_pairFlag;
    m_pairValue = other.m_pairValue;
}

bool IsRightDenied(int rightId) {
    const CPublicData* data = GetPublicData();
    void* held = nullptr;
    return data == nullptr || data->m_userRights == nullptr ||
           !data->m_userRights->m_functionIds.Lookup(rightId, held) || held == nullptr;
}
