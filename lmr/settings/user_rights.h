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
