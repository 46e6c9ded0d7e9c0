#pragma once
// What the login grants the account. The settings object creates it empty; the login fills it and the
// program's rights checks read it.
#include "platform/base/cmap.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct UserRights {
    UserRights() : m_functionIds(10) {}
    UserRights(const UserRights&) = delete;
    UserRights& operator=(const UserRights&) = delete;

    // A full login starts from no granted function and no chat number.
    void ResetFunctions();
    // Before a rights text is applied: the chat number, the four rights texts and the trading
    // parameters go; the granted functions stay.
    void Clear();
    void AddFunction(int id);
    // The granted ids of 100 and more, each followed by ",", then the suffix: the list the chat
    // program is started with.
    CString FormatFunctionList(const CString& suffix) const;
    // The login's worker fills a copy of the rights, which the user-interface thread takes over.
    void CopyFrom(const UserRights& other);

    // The function ids granted, each stored under itself.
    CMap<int, int, void*, void*> m_functionIds;
    LONG m_rightsWord1 = 0;
    LONG m_rightsWord2 = 0;
    LONG m_chatNumber = 0;
    LONG m_rightsWord4 = 0;
    CString m_rightsText1;
    CString m_rightsText2;
    CString m_rightsText3;
    CString m_techListGroup;
    CString m_simulatedMoney;
    CString m_tradingParameter;
    CStringArray m_tradingParameters;
    CString m_extraText;
    BYTE m_pairFlag = 0;
    LONG m_pairValue = 0;
};

// True unless the logged-in account holds the right: no rights table, no entry for the id, or an
// entry of 0.
bool IsRightDenied(int rightId);
