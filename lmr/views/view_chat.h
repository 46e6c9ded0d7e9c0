#pragma once
// The chat page: a page whose whole client area is the chat room's window, made by the chat's own
// maker as the page's child and kept to the page's size. The page draws nothing; it keeps the
// frame's accelerators away from the chat's edit fields and tells the chat window when another view
// becomes active.
#include "lmr/services/service_slot.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <functional>
#include <memory>

// The chat room's window over the rectangle of the page; the chat installs it. Without one the page
// stays empty.
inline ServiceSlot<std::unique_ptr<CWnd>(CWnd* page, const RECT& rect)> ChatWindowMaker{"ChatWindowMaker"};

class CViewChat : public CViewCutPage {
    DECLARE_DYNCREATE(CViewChat)
public:
    static constexpr int kChatDisplayMode = 25;
    // Told to the chat window when another view becomes active.
    static constexpr UINT kOtherViewActiveMessage = WM_USER + 7;
    // The chat window's command that logs in to the chat again.
    static constexpr UINT kChatLoginCommand = 4096;

    CViewChat();
    ~CViewChat() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    void OnKeyInput(UINT, UINT, UINT) override {}
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    // The caption, a reserved value and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;

    void OnOtherViewActivated(CWnd* view);
    // After the user signed in anew: the chat window logs in again.
    void Relogin();
    CWnd* GetChatWindow() const { return m_chatWindow.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnKeyDown(UINT, UINT, UINT) {}
    afx_msg void OnChar(UINT, UINT, UINT) {}
    afx_msg void OnRButtonDown(UINT, CPoint) {}
    afx_msg LRESULT OnInfoModuleOperate(WPARAM, LPARAM) { return -1; }
    DECLARE_MESSAGE_MAP()

private:
    CString m_caption = "聊天视图类";
    LONG m_reserved = 0;
    std::unique_ptr<CWnd> m_chatWindow;
};

// The chat page the main window keeps (the latest made), null when it went.
CViewChat* GetMainChatPage();
