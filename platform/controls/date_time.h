#pragma once
// The date-time picker ("SysDateTimePick32"): a date or a time shown in fields that the keyboard
// moves between and edits, reporting each change with DTN_DATETIMECHANGE. Its button (or F4, Alt+Down)
// drops a month calendar down (DTN_DROPDOWN); a day picked there becomes the date, and closing it
// reports DTN_CLOSEUP. And the class library's CDateTimeCtrl.
#include "platform/base/win_time.h"
#include "platform/controls/commctrl.h"
#include "platform/window/wnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID with the time, or GDT_NONE when a DTS_SHOWNONE picker is unchecked.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    BOOL GetTime(CTime& timeDest) const;
    // A null time unchecks a DTS_SHOWNONE picker.
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetFormat(LPCSTR pstrFormat);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
};
