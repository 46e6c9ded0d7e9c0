#pragma once
// The header a list control puts over its columns once the list has subclassed it: it keeps a tag
// given by its maker and lets every mouse button and key go to the header's own handling, so the
// header behaves as a plain one.
#include "platform/controls/header.h"

class CHeaderCtrlEx : public CHeaderCtrl {
public:
    explicit CHeaderCtrlEx(DWORD tag) : m_dwTag(tag) {}
    DWORD GetTag() const { return m_dwTag; }

protected:
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwTag;
};
