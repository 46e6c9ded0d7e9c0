#pragma once
// A menu of the in-house family that loads a menu resource whole, as the class library does, where
// the family's own loading gives the resource's first pop-up.
#include "common/controls/zov_menu.h"

class CManagerMenu : public CZovMenu {
    DECLARE_DYNCREATE(CManagerMenu)
public:
    virtual BOOL LoadMenuById(UINT nIDResource);
    virtual BOOL LoadMenuByName(LPCTSTR lpszResourceName);
};
