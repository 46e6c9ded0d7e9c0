#pragma once
// The news-flash pop-up: a borderless window that slides in above the bottom-right corner of the
// work area, one of three stacked rows, and shows one flash as a local page in an embedded browser,
// with close, settings and zoom buttons and, for news with an article, a ">>" link to it.
#include "common/controls/zov_base_dialog.h"
#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/web/client_handler.h"

class CDlgRt;

// The pop-ups' manager, as a pop-up sees it.
class FlashPopupOwner {
public:
    virtual ~FlashPopupOwner() = default;
    virtual void ClosePopup(CDlgRt* popup) = 0;
};

// The pop-up's copy of a flash, with the manager's display timer for it (-1 for none).
struct NewsFlashItem : LatestFlashNewsRecord {
    int timerId = -1;
};

class CDlgRt : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10341;
    static constexpr UINT_PTR kSlideTimer = 100000002;
    static constexpr UINT kSlideMillis = 50;
    static constexpr int kSlideStep = 30;
    static constexpr int kButtonWidth = 28;
    static constexpr int kButtonHeight = 45;
    // The news kind whose flashes link to an article.
    static constexpr int kArticleKind = kFlashOtherNews;

    explicit CDlgRt(int kind);

    void SetOwner(FlashPopupOwner* owner) { m_owner = owner; }
    void SetRow(int row) { m_row = row; }
    int Row() const { return m_row; }
    bool IsShown() const { return m_shown != 0; }
    const NewsFlashItem& Item() const { return m_item; }
    int GetTimerId() const { return m_item.timerId; }
    const CString& PagePath() const { return m_pagePath; }
    platform::WebView* Browser() const { return m_handler.GetBrowser(); }

    // The normal button pictures of the current look and a slide from the right edge.
    void ResetSlide();
    void SlideLayout();
    // Takes the latest flash; a timer id of 0 keeps the item's.
    void ShowItem(const LatestFlashNewsRecord& record, int timerId);
    void TakeItem(const NewsFlashItem& other);
    void Reset();
    void ApplySkin();

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyLook();
    void SetNormalImages();
    void LoadPage();
    void EnsureBrowser();
    void WriteFlashPage();
    void OpenSettings();
    CString ImagePath(const char* name) const;
    CRect BrowserRect() const;

    CString m_closeImage, m_zoomImage;
    int m_slideWidth = 0;
    FlashPopupOwner* m_owner = nullptr;
    int m_row = -1;
    int m_shown = 0;
    CString m_settingsImage;
    NewsFlashItem m_item;
    CString m_pagePath;
    bool m_dark = false;
    int m_kind;
    ClientHandler m_handler;
};

// Whether the colour template in use is the dark one, "黑色经典".
bool FlashDarkLook();
