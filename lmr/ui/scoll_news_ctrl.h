#pragma once
// The scrolling news bar: a thin strip that scrolls news lines of "dynnews.ini", live quote lines
// of one block's stocks and the newest real-time announcements past the user. The items are drawn
// once into a long strip bitmap that a timer moves a few pixels at a time, wrapping round. The bar
// sits docked in a host window or floats as a top-most tool window. All bars of the process share
// one settings record, one column list, one font, one icon list and the cursors.
#include "lmr/services/service_slot.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/tables/news_bar_settings.h"
#include "lmr/ui/scoll_news_records.h"

#include "common/controls/zov_button.h"
#include "common/formula/alarm_records.h"
#include "common/stock/code_info.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CImageList;
struct StockUserInfo;

// NewsBarSettings' flag word.
enum NewsBarFlags : WORD {
    kNewsBarMultiLine = 0x0001,
    kNewsBarSingleLine = 0x0002,
    kNewsBarNews = 0x0100,
    kNewsBarStocks = 0x0200,
    kNewsBarUnused = 0x0400,
    kNewsBarAnnouncements = 0x0800,
    kNewsBarFloating = 0x4000,
};
// Scroll directions: the offset grows (content moves left or up) or shrinks.
inline constexpr int kNewsScrollForward = 2;
inline constexpr int kNewsScrollBackward = 3;
// The operation button's id: its command opens the bar's menu.
inline constexpr UINT kNewsBarMenuButton = 4097;

// Draws the title strip of a floating multi-line bar (the status bar's index tickers).
using NewsBarTitlePainter = std::function<void(CDC* dc, CRect rect, int flag)>;

class CScollNewsCtrl : public CWnd, public CCloseBase {
public:
    // One item of the strip.
    struct general_attribs {
        CRect rect;
        int image = -1;
        UINT format = 0;
        CString text;
        CString link;
        // A stock item's instrument, an announcement item's record; neither for news.
        StockUserInfo* stock = nullptr;
        const AnnouncementRecord* announcement = nullptr;
        int kind = -1;
        // The field text per column id of a stock item, each with its sign character.
        std::map<UINT, CString> fields;

        // The field text of the id, made " -" when the item has none yet.
        CString& GetFieldText(UINT id);
        bool MatchesCode(const CodeInfo& code) const;
        // Mode 4 measures (the rectangle grows to the text), the bar's line mode bits draw.
        CRect Draw(CRect out, CDC* dc, WORD mode);
    };
    static constexpr int kAnnouncementKind = 2048;
    static constexpr WORD kMeasure = 4;

    CScollNewsCtrl();
    ~CScollNewsCtrl() override;
    // The program ends without taking the bar down: the settings, the floating place with them, are
    // kept then.
    void OnProgramClose() override { SaveSettings(); }

    // Makes the process's bar. A given target replaces the stored one; the dock parent and the
    // painter are kept only when none is kept yet. Without a dock parent the bar floats for this run.
    static CScollNewsCtrl* CreateNewsBar(CWnd* dockParent, CWnd* target, const CString& caption,
                                         NewsBarTitlePainter painter);
    // Saves the settings, then destroys the bar (null: every bar).
    static void DestroyNewsBars(CScollNewsCtrl* bar);
    static const std::vector<CScollNewsCtrl*>& Bars();
    // Every bar's block stocks, appended; the page frames ask their quotes with the status bar's,
    // so the prices move. The list's new size.
    static int CollectBlockStocks(std::vector<StockUserInfo*>* stocks);
    static int SaveSettings();
    static int LoadSettings();
    // The record every bar shares; the settings sheet edits it in place.
    static NewsBarSettings& Settings();
    static std::vector<UINT>& Columns();
    static CFont* BarFont();
    // Makes the bar font from the record's font; false (and no font) when that fails.
    static bool RemakeBarFont(const LOGFONT& font);
    static void RestartAllTimers(int start);
    // The saved floating rectangle (empty for none); the record keeps it at an odd offset.
    static CRect SavedFloatingRect();
    static void SaveFloatingRect(const CRect& rect);
    // The window the bar's requests go to (the main frame), null when it is gone.
    static CWnd* TargetWindow();

    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT cursor,
                UINT handCursor);

    // Items and their sources.
    int RebuildItems();
    void LoadNewsItems();
    void LoadBlockStockItems();
    int LoadAnnouncementRecords(int most);
    void FlushAnnouncementRecords(BOOL rewrite);
    general_attribs* AddItem();
    void FreeItems();
    general_attribs* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    general_attribs* FindItemByCode(const CodeInfo& code) const;
    void UpdateStockItem(const NewsQuoteBuffer& quote);
    int GetAnnouncementCount() const { return static_cast<int>(m_announcements.size()); }

    // Layout, scrolling and painting.
    void RecalcLayout(const general_attribs* keep);
    const general_attribs* GetMiddleItem() const;
    int HitTest(CPoint client) const;
    bool IsOnGrip(CPoint client) const;
    void RestartTimer(int start);
    int GetLineHeight();
    int GetScrollOffset() const { return m_offset; }
    int GetStripLength() const { return m_stripLength; }
    CRect GetView() const { return m_view; }
    UINT_PTR GetTimerId() const { return m_timer; }
    bool IsFloating() const { return (Settings().flags & kNewsBarFloating) != 0; }
    static bool IsMultiLine() { return (Settings().flags & kNewsBarMultiLine) != 0; }

    // The mouse, the menu and the items' actions.
    int TrackClick(UINT flags, CPoint press);
    int OpenItem(general_attribs& item, UINT flags, CPoint press);
    void ShowAnnouncement(const AnnouncementRecord& record);
    void ShowContextMenu();
    void PerformMenuCommand(UINT command);
    void ToggleColumn(UINT id);
    void RequestResubscribe();
    void ActivateMainWindow();
    void SwitchFloating();
    // "高级设置": the settings sheet, then the settings saved; OK lays the bar out anew.
    void RunSettingsSheet();
    // The frame hears of the bar and sends it every notification.
    void RegisterWithFrame();

protected:
    // The window's end ends the bar, except while the bar changes between docked and floating.
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT, CPoint) {}
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    afx_msg void OnMenuButton();
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR OwnTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    bool CreateWindowFor(bool floating, const CRect& rect);
    void OnAnnouncementAnswer(const CommNotifyRecord* record);
    void DrawIntoStrip(general_attribs& item);
    void RenderStrip();
    void PaintTitleStrip(CDC& buffer);
    void CopyStrip(CDC& buffer, CDC& strip);
    // The position along the scroll axis of a client point, and the view's extent along it.
    int AlongAxis(CPoint point) const;
    int ViewExtent() const;
    void SetCursorFor(CPoint client);
    void PlaceMenuButton();
    // A floating bar is one line high in single-line mode, at least one line in multi-line mode,
    // and never narrower than its least width.
    void FitFloatingRect(LPRECT rect);

    std::vector<std::unique_ptr<general_attribs>> m_items;
    std::vector<std::unique_ptr<AnnouncementRecord>> m_announcements;
    // The block whose stocks the page frame hands over; the stock items point into it.
    BlockStocksRequest m_block;
    CRect m_view;
    UINT_PTR m_timer = 0;
    int m_offset = 0;
    int m_stripLength = 1;
    SHORT m_centring = 0;
    CBitmap m_strip;
    CSize m_stripSize;
    std::unique_ptr<CZovButton> m_button;
    bool m_keepObject = false;
};

// Makes the process's bar for the first page frame: floating for now (no host to dock it in),
// reporting to the main frame, with the status bar's tickers in its title strip, registered with the
// frame and shown or hidden as the profile says.
CScollNewsCtrl* CreateFrameNewsBar(CWnd* pageFrame);
// The news bar lives with the page frames: made with the first, its settings saved and every bar
// destroyed when the last one goes.
void InstallFrameNewsBar(ServiceSet& services);
