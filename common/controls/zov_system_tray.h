#pragma once
// One icon in the notification area of the task bar, with its tip and picture kept up to date. A
// small hidden window receives the icon's callback message; a click on the icon brings the
// application's main window to the front, restored when it was minimised. The owner removes the
// icon before the object goes.
#include "platform/base/cstring.h"
#include "platform/window/notify_icon.h"
#include "platform/window/wnd.h"

class CZovSystemTray : public CWnd {
    DECLARE_DYNAMIC(CZovSystemTray)
public:
    // The callback message of an icon created without a parent.
    static constexpr UINT kDefaultCallbackMessage = 0x0521;

    CZovSystemTray();

    BOOL Create(CWnd* pParent, UINT uCallbackMessage, LPCTSTR szTip, HICON icon, UINT uID);
    BOOL Create(LPCTSTR szTip, HICON icon, UINT uID);

    void RemoveIcon();
    BOOL SetIcon(HICON hIcon);
    BOOL SetIcon(UINT nIDResource);
    HICON GetIcon() const;
    BOOL SetTooltipText(LPCTSTR pszTip);
    CString GetTooltipText() const;
    BOOL SetNotificationWnd(CWnd* pNotifyWnd);
    CWnd* GetNotificationWnd() const;
    BOOL SetMenuDefaultItem(UINT uItem, BOOL bByPos);
    void GetMenuDefaultItem(UINT& uItem, BOOL& bByPos) const;

    virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetTipField(LPCTSTR pszTip);

    BOOL m_bAdded = FALSE;
    NOTIFYICONDATA m_tnd{};
    UINT m_defaultMenuItem = 0;
    BOOL m_defaultMenuItemByPos = TRUE;
    CWnd* m_pTargetWnd = nullptr;
};
