#pragma once
// The tab bar that pages, report windows and information views put along one edge: a leading
// group (market tabs, link items), the main tabs and a right-side group, laid out for the bar's
// edge, with the main tabs that do not fit folded into a menu. The owner (the parent window) hears
// of selections, clicks and close requests through "BCGM_ONCHANGE_ACTIVE_TAB" and
// "BCGM_ONRBUP_ACTIVE_TAB" with a TabNotifyInfo.
#include "lmr/services/service_slot.h"
#include "lmr/views/cool_tab_skin.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/uo_list_box_index.h"
#include "lmr/views/zov_tc_item.h"

#include "common/controls/button_st.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CArchive;
class CBitmap;
class CViewCutPage;
class ReportTabListHost;
struct FontProperty;

// A side button of the tab bar. A button of a kind reads its caption, target and action from the
// profile section "TAB添加按钮" (key: the kind), "caption;target;action".
class CExtButtonTab : public CButtonST {
public:
    explicit CExtButtonTab(int kind) : m_nKind(kind) {}
    virtual BOOL IsMenuButton();
    // Reads the button's profile entry; FALSE when it has fewer than three parts.
    BOOL ReadProfileEntry();
    // Action 0 shows the target address in the information page, 1 opens it, 2 sends the main
    // window the target as a command; any other action starts the target as a program.
    void RunAction();
    CString m_caption;
    CString m_target;
    int m_nAction = -1;
    int m_nKind;
    CRect m_sizeRect;
};

// Opens what a link item names: a browser command code (1 "url", 2 "urlie", 3 "txt", 4 "xiadan",
// 5 "urlnotBar", 6 "urlclose") with its target, or code 0 with the full path of a page of the
// per-user page folder. The page frame installs it; without one, links do nothing.
// The browser command code of a kind word of those (letter case ignored); 0 for any other word.
int BrowserCommandCode(const CString& word);
inline ServiceSlot<void(int code, const CString& target)> TabLinkOpener{"TabLinkOpener"};
// The opener's code for an address shown in the information page.
constexpr int kTabLinkInfoPage = -1;
// Pops the drop-down of a leading market tab of that kind (its id: 1 沪深, 2 港股, 4, 8 期货,
// 16 外汇, 32 板块, 64 自定, 128 排名) at a screen point for the page frame, which carries the chosen
// command out; flags are the item's, name its text. 1 when the kind has a drop-down. The report
// tables' menus serve it, which the program installs; without them the tabs only notify their owner.
inline ServiceSlot<int(CWnd* frame, POINT at, int kind, DWORD flags, const CString& name)> MarketMenuShower{
    "MarketMenuShower"};
// Saves the current layout as a new page under a name the user gives (the name offered first); the
// program installs the page frames' layout save-as. Without it the tab bar's "新建" does nothing.
inline ServiceSlot<void(const CString& name)> LayoutSaveAs{"LayoutSaveAs"};
// Runs the installed save-as with the name offered first; nothing without one.
void SaveLayoutAsNamed(const CString& name);
// Runs the news settings dialog of the news flashes; the news folder installs it. Without it the
// settings button does nothing.
inline ServiceSlot<void()> NewsSettingsRunner{"NewsSettingsRunner"};
// A command line from the settings may start only a program of the program folder: its first
// argument is a bare file name, with no folder, drive or "..".
BOOL IsProgramFolderCommand(const CString& commandLine);

class CZovCoolTab;
// The "自定" item: the report host the bar serves lets the user choose a market and shows it;
// remembered is the bar's current tab before the click, which comes back when the user cancels.
// The report tables install it; without it the bar only keeps its current tab.
inline ServiceSlot<void(CZovCoolTab* bar, int remembered)> CustomMarketChooser{"CustomMarketChooser"};

class CZovCoolTab : public CViewTabBar {
    DECLARE_DYNCREATE(CZovCoolTab)
public:
    // Style bits.
    static constexpr DWORD kStyleLeftMarker = 0x1;
    static constexpr DWORD kStyleRightMarker = 0x2;
    static constexpr DWORD kStyleAddButton = 0x4;
    static constexpr DWORD kStyleCloseButtons = 0x8;
    static constexpr DWORD kStyleLayoutButton = 0x10;
    static constexpr DWORD kStyleOverflowKeepTwo = 0x100;
    static constexpr DWORD kStyleOverflowMenuTab = 0x200;
    static constexpr DWORD kStyleOverflowKeepThree = 0x400;
    static constexpr DWORD kStyleListBox = 0x1000;
    static constexpr DWORD kStyleFixedWidth = 0x2000;
    static constexpr DWORD kStyleMultiRow = 0x4000;
    static constexpr DWORD kStyleDarkRows = 0x8000;
    static constexpr DWORD kStyleLeft = 0x10000;
    static constexpr DWORD kStyleTop = 0x20000;
    static constexpr DWORD kStyleRight = 0x40000;
    static constexpr DWORD kStyleBottom = 0x80000;
    static constexpr DWORD kStyleMenuButton = 0x200000;
    static constexpr DWORD kStyleCloseButton = 0x800000;
    static constexpr DWORD kStyleOrderButton = 0x1000000;
    static constexpr DWORD kStyleLayoutButton2 = 0x2000000;
    static constexpr DWORD kStylePhoneButton = 0x4000000;
    static constexpr DWORD kStyleSettingsButton = 0x20000000;
    static constexpr DWORD kStyleTabsListButton = 0x40000000;
    // Side button ids and the add command.
    static constexpr UINT kButtonSecondMenu = 1201;
    static constexpr UINT kButtonMenu = 1202;
    static constexpr UINT kButtonClose = 1203;
    static constexpr UINT kButtonLayout2 = 1204;
    static constexpr UINT kButtonOrder = 1205;
    static constexpr UINT kButtonPhone = 1206;
    static constexpr UINT kButtonSettings = 1208;
    static constexpr UINT kButtonTabsList = 1209;
    static constexpr UINT kCommandAdd = 1210;
    static constexpr UINT kButtonLayout = 1211;
    static constexpr UINT kListBoxId = 1001;
    // The settings section of tab bars and the key that remembers the clicked leading item.
    static constexpr const char* kSettingsSection = "Tab设置";
    static constexpr const char* kSelectedLeadingKey = "K线图里TAB选中项位置";

    explicit CZovCoolTab(DWORD style = kStyleTop);
    ~CZovCoolTab() override;

    static CZovCoolTab* CreateCoolTab(CWnd* parent, DWORD style, LPCSTR namePrefix);
    using CViewTabBar::Create;
    virtual BOOL Create(CWnd* parent, DWORD windowStyle, UINT id);
    void SetNamePrefix(LPCSTR prefix) { m_namePrefix = prefix; }
    void LoadSkin(const CString& prefix);
    void SetSkin(FontProperty* font);
    void OnStyleChanged();
    int EnableListBox(BOOL on);
    DWORD GetStyle() const { return m_dwStyle; }
    void AddStyle(DWORD bits) { m_dwStyle |= bits; }
    void RemoveStyle(DWORD bits) { m_dwStyle &= ~bits; }
    const CoolTabSkin& GetSkin() const { return m_skin; }

    // Main tabs.
    int InsertItem(const TabInsertRecord& record);
    int DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const override;
    // The view shows the bar while it has leading items, whatever its tab count.
    BOOL HasExtraItems() const override { return !m_leading.empty(); }
    int GetBarHeight() const override;
    int GetItem(int index, TabItemRecord* record) const;
    int SetItem(int index, const TabItemRecord* record);
    int GetItemById(int id, TabItemRecord* record) const;
    ZovTCItem* GetTCItem(int index) const;
    ZovTCItem* GetCurTCItem() const { return GetTCItem(m_nCurrent); }
    // The text of the tab that was current before the last right click on a tab made another current.
    const CString& GetPreviousText() const { return m_previousText; }
    int GetCurSel() const;
    int SetCurSel(int index, BOOL force = FALSE);
    int FindItemByParam(LPARAM value) const;
    int FindItemByText(const CString& text, int mode) const;
    virtual int FindTabByParam(void*) { return -1; }
    // A menu of the main tabs first to end - 1 (-1: all); the chosen one becomes current. The
    // chosen command (index + 1) or 0.
    int PopupItemMenu(int first, int end);
    // The page-group file and section whose tabs this bar shows; with both set a tab can be dragged.
    void SetLabelTexts(LPCSTR groupFile, LPCSTR groupSection) {
        m_groupFile = groupFile;
        m_groupSection = groupSection;
    }
    // The tool-tip id under which a tab's indicator caption goes to the main window.
    static constexpr int kCaptionTipId = 1000;

    // Leading and right-side items.
    void AddMarketTabs(DWORD mask, CBitmap* bitmap);
    void AddLinkItem(DWORD flags, LPCSTR text, LPCSTR linkText);
    int SetLeadingText(int id, LPCSTR text);
    ZovTCItem* GetLeadingItem(int index) const;
    ZovTCItem* GetRightItem(int index) const;
    ZovTCItem* GetMenuItem(int index) const;
    int GetMenuItemCount() const { return static_cast<int>(m_menuItems.size()); }
    void InsertMenuItem(int position, const ZovTCItem& item);
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const { return m_nLastVisible; }
    int GetHotLeading() const { return m_nHotLeading; }
    void SetHotLeading(int index) { m_nHotLeading = static_cast<short>(index); }
    int GetHot() const { return m_nHot; }
    void ShowLayoutButton(BOOL show);
    // The second bar under this one: shown and enabled, or hidden and disabled; the page then lays
    // itself out again.
    void SetAttachedBar(CZovCoolTab* bar) { m_pAttachedBar.reset(bar); }
    CZovCoolTab* GetAttachedBar() const { return m_pAttachedBar.get(); }
    void ShowAttachedBar(BOOL show, CViewCutPage* page);
    void SetExtraWindow(CWnd* window) { m_pExtraWindow = window; }
    CListBox* GetListBox() const { return m_pListBox.get(); }
    CExtButtonTab* GetSideButton(UINT id) const;

    // Sizes.
    CSize CalcSize() const;
    int CalcBarSize(CRect* rect) const;
    int GetRightAreaWidth() const;

    // Layout.
    int RecalcLayout(int index);

    // The layout-design menu of a tab, at a screen point: design mode on or off, save, save as and the
    // layout's settings for a layout the user made (a system page offers none); the chosen command
    // goes to the active page frame. 1 when one was chosen.
    int PopupTabLayoutMenu(int x, int y, int index);

    // The record stored with the page.
    void Serialize(CArchive& ar);
    // The caption of a long/short indicator by its formula name; empty for other names.
    static CString GetIndicatorCaption(const CString& formulaName);

    // Hooks of derived bars.
    virtual int OnTabMouse(int /*index*/, int /*previous*/, UINT /*message*/) { return 0; }
    // Page hooks of a bar that switches the pages of a view: the tab of a page id (-1: none), the
    // view whose pages the tabs show with the page ids of its first tabs (null: the bar's own), and
    // the tab set rebuilt for an instrument of the market word (1 when the bar has such a set).
    virtual int FindPageTab(int /*pageId*/) { return -1; }
    virtual void SetOwnerView(CWnd* /*view*/, const std::vector<int>* /*pageIds*/) {}
    virtual int ResetForMarket(int /*argument*/, int /*value*/, WORD /*market*/) { return 0; }
    // The tab-set commands of a bar owned by a report window with its own tab list (below, a
    // ReportTabListHost): 27981 edits the report's tabs or the page's report style, 27982 (called
    // directly) adds the tab of a block the block wizard maintained, the others load the tab set
    // their command text names.
    virtual void OnTabCommand(UINT id);
    // The text a tab-set command loads: a report style's name or a tab-set section.
    void SetCommandText(UINT id, const CString& text) { m_commandTexts[static_cast<short>(id)] = text; }

    // The owner hears of a gesture: "BCGM_ONCHANGE_ACTIVE_TAB" with wParam and the code.
    LRESULT NotifyOwner(int code, WPARAM wParam);

protected:
    using ItemList = std::vector<std::unique_ptr<ZovTCItem>>;

    BOOL IsHorizontal() const { return (m_dwStyle & (kStyleTop | kStyleBottom)) != 0; }
    void SetStyleWord(DWORD style) { m_dwStyle = style; }
    void SetCaptionMargin(int margin) { m_nCaptionMargin = static_cast<short>(margin); }
    void SkipEmptyCaptions() { m_bSkipEmptyCaptions = TRUE; }
    void ResetFirstVisible() { m_nFirstVisible = 0; }
    BOOL InListBoxMode() const { return (m_dwStyle & kStyleListBox) != 0 && m_pListBox != nullptr; }
    BOOL HasEdgeImage() const { return m_edgeImage.IsValid(); }
    // The size of the text in the bar's font.
    SIZE TextExtent(const CString& text) const;
    int TextWidth(const CString& text) const;
    CFont* GetBarFont() const;
    // The attached bar lies along the bar's lower edge while it is shown.
    void PlaceAttachedBar();
    void ApplyBarFont(CWnd* window);
    BOOL LeadingOrRightHasId(int id) const;
    void AppendLeading(LPCSTR text, int id, DWORD flags, int image, BOOL rightSide);
    static void CopyRange(const ItemList& from, int first, int last, ItemList* to, BOOL skipOverflow);
    void LayoutHorizontal();
    int LayoutVertical(int index);
    void LayoutButtons();
    void CreateSideButtons();
    void AddSideButton(UINT id, LPCSTR caption, int kind, int width, int height, BOOL shown);
    int PinnedWidth();

    // Painting.
    void PaintSkinned(CDC* dc);
    void PaintClassic(CDC* dc);
    // The bar's colour framed over the frame rectangle, then its picture, or with an advanced skin its
    // gradient, over the client rectangle.
    void PaintBarBack(CDC* dc, const CRect& frame, const CRect& client);
    int PaintLeading(CDC* dc, CRect& strip, BOOL skinned);
    void PaintMainTabs(CDC* dc, CRect strip, BOOL skinned);
    void PaintRightItems(CDC* dc, CRect strip);
    BOOL DrawItem(CDC* dc, ZovTCItem* item, CRect& strip, DWORD state, DWORD painterFlags, int cell);
    void DrawItemFill(CDC* dc, ZovTCItem* item, DWORD state, DWORD painterFlags);
    COLORREF ItemTextColour(const ZovTCItem* item, DWORD state, DWORD painterFlags) const;
    void DrawItemContent(CDC* dc, ZovTCItem* item, DWORD painterFlags);
    void DrawCloseButton(CDC* dc, ZovTCItem* item, DWORD state);
    void DrawMenuAndAddButtons(CDC* dc, const CRect& after, DWORD state);
    int ItemWidth(ZovTCItem* item, DWORD state, DWORD painterFlags, int cell);

    // Mouse.
    int HitLeading(CPoint point) const;
    int HitRight(CPoint point) const;
    int HitTab(CPoint point) const;
    int HitClose(CPoint point) const;
    void SelectByMenu(int first, int end);
    int RunItemAction(ZovTCItem* item, int code);
    static int OpenTabLink(const CString& linkText);
    BOOL OnDropArrow(ZovTCItem* item, CPoint point) const;
    void PopupOverflowMenu();
    // A tab of a page group follows the mouse until the left button goes up, the right one goes
    // down or Esc is pressed; the tabs keep their order.
    void RunTabDragLoop();
    // A group tab's drop arrow: the group's entries as a menu under the arrow; the chosen entry's
    // link opens in the group's owner view. The chosen command or 0.
    int OnDropClick(ZovTCItem* item);
    // The page-layout menu under a side button (or the add button) for the active page frame.
    void PopupLayoutMenu(const CRect& under);
    void ShowCaptionTip(const ZovTCItem* item);
    // The "更多" menu (delete, add, move left, move right) for the main window.
    void PopupMoreMenu();
    // The two tab-set commands that run a dialog.
    void EditReportTabs(ReportTabListHost* host);
    void AddBlockTab(ReportTabListHost* host);
    // The "自定" item was clicked while the tab remembered was current.
    void ChooseCustomMarket(int remembered);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    // The whole bar is painted from its buffer; nothing is erased first.
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    afx_msg void OnTimer(UINT_PTR) {}
    afx_msg void OnButtonCommand(UINT id);
    afx_msg void OnTabCommandRange(UINT id) { OnTabCommand(id); }
    DECLARE_MESSAGE_MAP()

    ItemList m_leading;
    ItemList m_tabs;
    ItemList m_rightItems;
    ItemList m_menuItems;
    std::map<WORD, CBitmap*> m_bitmaps;
    short m_nCurrent = -1;
    short m_nHot = -1;
    short m_nHotClose = -1;
    short m_nFirstVisible = 0;
    short m_nLastVisible = -1;
    DWORD m_dwStyle;
    CString m_previousText;
    short m_nHotLeading = -1;
    CxImage m_backImage;
    CxImage m_edgeImage;
    struct SideImage {
        CRect rect;
        int anchor = -1;
        CxImage image;
    };
    SideImage m_leftMenu, m_rightMenu, m_add, m_close;
    CString m_namePrefix;
    CString m_groupFile, m_groupSection;
    mutable short m_nRows = 2;
    short m_nOverlap = 6;
    // The room on each side of a tab's caption.
    short m_nCaptionMargin = 8;
    // A tab without a caption holds a place and is not drawn.
    BOOL m_bSkipEmptyCaptions = FALSE;
    short m_nButtonAreaWidth = 0;
    FontProperty* m_pFont = nullptr;
    std::map<short, CString> m_commandTexts;
    std::unique_ptr<CUOListBoxIndex> m_pListBox;
    std::vector<std::unique_ptr<CExtButtonTab>> m_sideButtons;
    std::vector<CExtButtonTab*> m_shownButtons;
    CWnd* m_pExtraWindow = nullptr;
    BYTE m_bAttachedShown = 0;
    std::unique_ptr<CZovCoolTab> m_pAttachedBar;
    CoolTabSkin m_skin;
    BOOL m_bTrackingLeave = FALSE;
};
