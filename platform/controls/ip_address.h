#pragma once
// The IP address control ("SysIPAddress32"): four fields of 0-255 (or the range IPM_SETRANGE gives a
// field) edited from the keyboard; '.', a full field and the arrow keys move between them. It reports
// each field the user leaves with IPN_FIELDCHANGED (whose value the parent may change), each edit with
// EN_CHANGE and the focus coming and going with EN_SETFOCUS/EN_KILLFOCUS; and the class library's
// CIPAddressCtrl.
#include "platform/controls/commctrl.h"
#include "platform/window/wnd.h"

class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const;
    void ClearAddress();
    // Returns the number of fields that are not blank.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3);
    int GetAddress(DWORD& dwAddress);
    void SetAddress(DWORD dwAddress);
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3);
    void SetFieldFocus(WORD nField);
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper);
};
