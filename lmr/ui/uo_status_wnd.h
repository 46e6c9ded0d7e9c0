#pragma once
// The status bar at the foot of the main window: a title, the index tickers, a code-entry box, the
// connection, alarm and message icons and a clock. One exists per process.
#include "lmr/services/service_slot.h"
#include "lmr/ui/status_tickers.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

#include <memory>

class CDC;
class CACEdit;
class CPictureEx;
class CFont;

// Two switches of the section "状态条设置" of "AdvanceFile.cfg"; each widens the icon area.
struct StatusBarOptions {
    int dispInfo = 0;
    int dispAlarm = 0;
};

class CUOStatusWnd : public CWnd {
public:
    // Bit 1: the full bar; bit 4: the layout is frozen.
    enum Style : DWORD { kStyleFull = 1, kStyleFrozen = 4 };
    // Control id of the code-entry box.
    static constexpr UINT kSearchBoxId = 88888;

    explicit CUOStatusWnd(DWORD style);
    ~CUOStatusWnd() override;

    void SetStyle(DWORD style) { m_style = style; }
    DWORD GetStyleBits() const { return m_style; }
    // 0 records the top hypertext bar, anything else the bottom one (whose refresh then follows).
    void SetHyperBar(CWnd* bar, int which);
    // Repaints the tickers and hands their texts to the top hypertext bar's page; the answer, when
    // given, has invalidated what changed already.
    void OnIndexQuotes(const BYTE* answer);
    // The bottom hypertext bar's page shows the news file's lines again.
    void RefreshBottomBar();
    void SetActivity(float value);
    void RecalcLayout();
    void DrawTickers(CDC* dc, CRect rect);
    // 0-3 for a ticker's name box (3 left of the strip), else -1.
    int HitTestTickers(int x, int y);
    // The tickers' settings dialog; on OK the bar rotates at the new interval from the first
    // column, keeps the table and asks for the quotes of what it now shows.
    void OpenIndexSettings();
    // The channels' menu at the screen point, owned by owner: a channel or one of its servers
    // connects or disconnects it, then "断开所有", "通讯设置..." and "全部重新连接..."; the choice is
    // carried out for the active page frame, and without one nothing is shown.
    static void ShowConnectionMenu(CPoint point, CWnd* owner);

    CRect GetTickerRect() const { return m_tickerRect; }
    CRect GetIconRect() const { return m_iconRect; }
    CRect GetClockRect() const { return m_clockRect; }
    CRect GetTitleRect() const { return m_titleRect; }
    CRect GetAlarmPictureRect() const { return m_alarmPictureRect; }
    CRect GetConnectionPictureRect() const { return m_connectionPictureRect; }
    BOOL IsAlarmPending() const { return m_alarmPending; }
    BOOL IsBlinkPhase() const { return m_blinkPhase; }
    UINT_PTR GetBlinkTimer() const { return m_blinkTimer; }
    UINT_PTR GetRotateTimer() const { return m_rotateTimer; }
    const CString& GetClockText() const { return m_clockText; }
    // The animated home picture, when the settings folder holds one.
    CPictureEx* GetHomePicture() const { return m_homePicture.get(); }

    // Timer identifiers: the object's address plus a small number.
    UINT_PTR StatusClockTimer() const { return TimerId(1); }
    UINT_PTR StatusAlarmBlinkTimer() const { return TimerId(2); }
    UINT_PTR StatusRotateTimer() const { return TimerId(3); }
    UINT_PTR StatusBottomBarTimer() const { return TimerId(4); }

    // The process-wide status title ("状态条" of the profile section "CLIENT_TITLE").
    static CString& StatusTitle();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    // Over the alarm picture or the connection icons, the main window's tip says what they stand for.
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateHomePicture();
    UINT_PTR TimerId(int n) const { return reinterpret_cast<UINT_PTR>(this) + static_cast<UINT_PTR>(n); }
    CFont* StatusFont() const;
    int TextWidth(const CString& text);
    bool IsDarkScheme() const;
    void DrawBackground(CDC* dc, const CRect& client);
    void DrawCommIcons(CDC* dc);
    void DrawClock(CDC* dc);
    void DrawTitle(CDC* dc);
    void DrawSkinBitmap(CDC* dc, const CRect& rect, const CString& name);
    void StopAlarmBlink();
    void ShowAreaTip(CRect area, const CString& title);

    DWORD m_style;
    BOOL m_alarmPending = FALSE;
    BOOL m_blinkPhase = FALSE;
    CWnd* m_topHyperBar = nullptr;
    CWnd* m_bottomHyperBar = nullptr;
    CRect m_tickerRect;
    std::unique_ptr<CACEdit> m_searchBox;
    std::unique_ptr<CPictureEx> m_homePicture;
    CRect m_iconRect;
    CRect m_connectionPictureRect;
    CRect m_alarmPictureRect;
    float m_activity = -1.0f;
    CRect m_clockRect;
    UINT_PTR m_clockTimer = 0;
    UINT_PTR m_blinkTimer = 0;
    UINT_PTR m_rotateTimer = 0;
    CString m_clockText;
    CRect m_titleRect;
    StatusBarOptions m_options;
    CBitmap m_background;
};

// The process-wide status bar, or null.
extern CUOStatusWnd* g_statusWnd;

// Ticker boundaries: the right ends of the four tickers in status-bar client coordinates, moved
// only by drawing.
extern SHORT g_tickerRight[kTickerCount];

// Asks for the quotes of the status bar's indexes (and what rides with them), after clearing the
// tickers' texts; the number of requests sent.
int RequestStatusBarData();
// The quotes that ride along with the page's requests (the status bar's indexes, the floating
// watch block, the news bars' block stocks), asked again, with the active page frame's instruments
// when a page is open; the number of packets sent.
int SendFloatWatchRequests();
// Lets the page frames' quote requests carry the status bar's indexes and the news bars' block
// stocks, which live above the frames.
void InstallStatusBarStockSource(ServiceSet& services);

// Makes the status bar as the status dialog bar does: a child of parent with control id 1001,
// frozen and hidden when a hypertext bar shows the tickers instead. Null when it cannot be made.
CWnd* CreateStatusBarWindow(CWnd* parent, CWnd* topHyperBar, CWnd* bottomHyperBar);
