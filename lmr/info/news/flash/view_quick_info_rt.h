#pragma once
// The news-flash pop-up manager of the process ("实时资讯管理视图"): a window without a visible area
// that decides whether a pushed flash pops up, in which of the three stacked pop-ups, for how long,
// and how the pop-ups move up when one closes. The pop-up mode, display time and stay-open flag
// come from section "快讯设置" of "Setting\Quillmere.ini", which the news settings dialog writes.
#include "lmr/info/news/flash/dlg_rt.h"

#include "platform/window/wnd.h"

class CViewQuickInfoRt : public CWnd, public FlashPopupOwner {
public:
    static constexpr int kPopups = 3;
    static constexpr UINT_PTR kFirstTimer = 100000003;
    static constexpr int kDefaultDisplayMs = 8000;

    CViewQuickInfoRt();
    ~CViewQuickInfoRt() override;

    // A hidden child of the page frame (a hidden top-level window without one).
    bool CreateManager(CWnd* parent);

    void ClosePopup(CDlgRt* popup) override;
    void ApplyDisplaySettings();
    void RestylePopups();
    void LoadPopupSettings();

    CDlgRt* Popup(int slot) const { return m_popups[slot]; }
    int DisplayTime() const { return m_displayTime; }
    bool StaysOpen() const { return m_stayOpen != 0; }
    int FreeTimerId() const;
    void CloseSlot(int slot);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The manager goes with its window, which goes with the frame it is a child of.
    void PostNcDestroy() override;

private:
    LRESULT OnFlashArrived(int level);
    void OnLatestFlash();
    void ShowNewFlash();
    void UpdateShownFlash(int action);
    void PresentInPopup(CDlgRt* popup, int timerId);
    void OnPopupTimer(UINT_PTR id);
    void RestartTimer(const CDlgRt& popup);
    bool IsCursorOver(const CDlgRt* popup) const;
    bool AllExist() const;

    int m_displayTime = kDefaultDisplayMs;
    int m_stayOpen = 0;
    CDlgRt* m_popups[kPopups] = {};
};

// The manager, null until the news flash starts.
CViewQuickInfoRt* GetQuickInfoRt();
// Makes the manager once, under the frame; the news-flash service then tells it of every flash.
CViewQuickInfoRt* StartQuickInfoRt(CWnd* frame);
