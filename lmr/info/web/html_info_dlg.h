#pragma once
// The borderless dialog that shows one page of the program in an HTML view: embedded as a panel in
// other windows (the left tree bar's hypertext tab, the main window's title, status and tool-bar
// pages) or as a top-most pop-up for server messages and alarm texts, placed in a corner of the
// active page frame. After a page loads the dialog fills it with its text and sizes itself from the
// page title's directives or from "FilterMenu.cfg"; the page's links are commands it carries out.
#include "lmr/info/web/alart_text_data.h"
#include "lmr/info/web/self_menu_manager.h"

#include "lmr/frame/update/url_download_task.h"

#include "common/controls/zov_base_dialog.h"

#include <memory>

class CUOHtmlView;

class CHtmlInfoDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CHtmlInfoDlg)
public:
    // Templates: the top-most pop-up, the child panels, the main window's tool bar.
    static constexpr UINT kPopupTemplate = 30889;
    static constexpr UINT kPanelTemplate = 10275;
    static constexpr UINT kToolBarTemplate = 30926;
    static constexpr UINT kViewId = 10163;
    // Kinds: the page's sub-folder and what the dialog is for.
    static constexpr int kLeftTreeKind = 0;
    static constexpr int kTitleKind = 1;
    static constexpr int kStatusKind = 2;
    static constexpr int kMessageKind = 4;
    static constexpr int kAlarmKind = 5;
    static constexpr int kToolBarKind = 10;
    // Positions.
    enum Position {
        kCentred = 0,
        kTopLeft = 1,
        kTopRight = 2,
        kBottomLeft = 3,
        kBottomRight = 4,
        kAtPoint = 5
    };
    static constexpr UINT kPlacementDelayMs = 1000;
    static constexpr UINT kCloseDelayMs = 200;

    CHtmlInfoDlg(CWnd* parent, CZovBaseDialog** ownerSlot, LPCSTR pageName, int faceNumber, int kind,
                 UINT templateId, int showNow);
    ~CHtmlInfoDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter and Escape leave the dialog open.
    void OnOK() override {}
    void OnCancel() override {}

    void SetPage(LPCSTR pageName);
    // Loads the page again when it loaded before.
    void Reload();
    // Destroys the view, then the window.
    void Close();
    // Shows the dialog in its place after the placement delay.
    void RestartPlacement();

    // The text put into the page after it loads: plain text is escaped there, markup goes in as it is.
    void SetMessageText(const CString& text, bool markup = false) {
        m_messageText = text;
        m_messageIsMarkup = markup;
    }
    const CString& GetMessageText() const { return m_messageText; }
    void SetAlarmRecord(const AlartTextData& record) {
        m_alarmRecord = std::make_unique<AlartTextData>(record);
    }
    const AlartTextData* GetAlarmRecord() const { return m_alarmRecord.get(); }
    void SetExpressDownloads(int on) { m_expressDownloads = on; }
    int GetExpressDownloads() const { return m_expressDownloads; }
    // With express downloads on, an address holding the key of "userCheckAddr.cfg" is downloaded in
    // the background (with the key's user text appended) for the main window's page frame to
    // install; 1 when it was taken so. An empty key marks no address.
    int TryExpressDownload(const CString& address);
    static constexpr UINT kExpressDownloadId = 10001;
    CSelfMenuManager& GetMenuManager() { return m_menuManager; }
    // Hides the dialog and closes it after the close delay.
    void HideAndClose();
    CUOHtmlView* GetView() const { return m_pView; }
    const CString& GetPagePath() const { return m_pagePath; }
    const CString& GetStatusText() const { return m_statusText; }
    int IsLoaded() const { return m_loaded; }
    int GetKind() const { return m_kind; }
    CSize GetPopupSize() const { return CSize(m_width, m_height); }
    int GetPosition() const { return m_position; }
    // Makes the view when it does not exist yet (before the window is created, nothing).
    CUOHtmlView* EnsureView();

protected:
    afx_msg LRESULT OnClickUrl(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnDownloadDone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR PlacementTimer() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR CloseTimer() const { return reinterpret_cast<UINT_PTR>(this) + 1; }
    void ComputePagePath(LPCSTR pageName);
    void OnPageLoaded();
    // The title's directives; false when there were none to apply.
    bool ApplyTitleDirectives();
    void ApplyFilterMenuRules();
    CString MessageMarkup() const;
    void Place();
    void Navigate();

    CUOHtmlView* m_pView = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_position = 0;
    CString m_pagePath;
    CString m_statusText;
    int m_loaded = 0;
    int m_faceNumber = 1;
    int m_kind = 0;
    CSelfMenuManager m_menuManager;
    CString m_messageText;
    bool m_messageIsMarkup = false;
    std::unique_ptr<AlartTextData> m_alarmRecord;
    int m_expressDownloads = 0;
    // Last, so that its worker is joined before anything it reports to goes.
    UrlDownloadTask m_download;
};

// The pop-up of server messages: made once, filled with the text, shown in its corner a second later
// (or reloaded at once when it is showing).
void ShowMessagePopup(const CString& text);
// The pop-up of a coin operation that failed, on its own page "PopJinBiError.htm".
void ShowCoinErrorPopup(const CString& text);
// The pop-up of alarm texts, a second single instance over the main window.
void ShowAlarmTextPopup(const AlartTextData& record, int kind);
// The pop-ups while they exist, else null.
CHtmlInfoDlg* GetMessagePopup();
CHtmlInfoDlg* GetAlarmTextPopup();
CHtmlInfoDlg* GetCoinErrorPopup();
