#pragma once
// The information-tree bar along the left of the main window (bar 4101): a tab strip over the
// formula library's tree, the information tree, the stock-selection tree and a hypertext page; the
// two trees are built from their tree files in the settings folder. The strip carries one tab at a
// time; the other pages come up through the strip's notices. The user's own items under "我的资讯" survive a
// rebuild; the servers announce new tree files, which rebuild the trees.
#include "lmr/frame/ext_control_bar_zov.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/services/service_slot.h"

#include <memory>

class CZovBaseDialog;
class CZovCoolTab;
struct CommNotifyRecord;

class CDlgToolBarInfoTree : public CExtControlBarZov {
    DECLARE_DYNAMIC(CDlgToolBarInfoTree)
public:
    // Align left, border right, fly-by, tool tips, hide in place, dynamic size; child and visible.
    static constexpr DWORD kStyle = 0x5000143C;
    static constexpr UINT kTreeId = 1001;
    static constexpr DWORD kTreeStyle = 0x50000823;
    // The tab kinds of the strip.
    enum TabKind { kFormulaTab = 0, kInfoTab = 1, kSelectionTab = 2, kHyperTextTab = 3 };
    // The options of the bar's pages: section "Tab设置" of "AdvanceFile.cfg".
    static constexpr const char* kOptionsSection = "Tab设置";
    // The server's packet announcing new tree files, and where it names the file.
    static constexpr WORD kTreeFilesPacket = 0x505;
    static constexpr size_t kPacketFileNameOffset = 224;
    static constexpr size_t kPacketFileNameLength = 192;
    // The formula page's tab.
    static constexpr const char* kFormulaCaption = "公式";
    // The group of the user's own items.
    static constexpr const char* kMyInfoGroup = "我的资讯";
    // A pushed information item, which shows in the corner pop-up of pushed information.
    static constexpr WORD kInfoPushPacket = 0x0906;

    // The pop-up lives above the frame: the program installs where pushed items go.
    inline static ServiceSlot<void(const CommNotifyRecord* record)> InfoPushSink{
        "CDlgToolBarInfoTree::InfoPushSink"};

    // The rich tip over an information service's item waits this long under the mouse.
    static constexpr UINT_PTR kTipTimer = 11111;
    static constexpr UINT kTipDelayMillis = 1500;
    // Where the rich tip shows: the program installs its prompt window. Show replaces the tip shown
    // (the bar is its parent); Close takes it away.
    class TipPrompter {
    public:
        virtual ~TipPrompter() = default;
        virtual void Show(CWnd* bar, const CString& tip) = 0;
        virtual void Close() = 0;
    };
    inline static ServiceSlot<TipPrompter> InfoTreeTips{"CDlgToolBarInfoTree::InfoTreeTips"};
    // The hypertext page is an HTML panel, which lives above the frame: the program installs its
    // maker. Make creates the panel as the bar's child, its pointer kept in *slot while it lives;
    // Revisit loads the address into the panel again.
    class HyperTextPageKit {
    public:
        virtual ~HyperTextPageKit() = default;
        virtual CZovBaseDialog* Make(CWnd* bar, CZovBaseDialog** slot, const CString& address) = 0;
        virtual void Revisit(CZovBaseDialog* page, const CString& address) = 0;
    };
    inline static ServiceSlot<HyperTextPageKit> HyperTextPages{"CDlgToolBarInfoTree::HyperTextPages"};
    // What the bar asks the formula library for: its tree, embedded in the bar.
    static constexpr int kFormulaTreeRequest = 0x400;
    // The prompt's text for an item: an empty service tip gives the item's text; "width,height,text"
    // gives text;width;height;item (400 by 300 when the numbers are missing). The text ends at its
    // first blank and holds at most 199 bytes, cut before a character that would not fit.
    static CString ComposeTip(const CString& serviceTip, const CString& itemText);

    CDlgToolBarInfoTree();
    ~CDlgToolBarInfoTree() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void RecalcLayout() override;
    CSize GetDefaultSize() override;
    virtual BOOL EraseBackground(CDC* pDC);
    // The pages take the information colours and font in force; 0.
    virtual int OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT CloseBar();

    // Shows the page of the kind under the strip's single tab; -1 only hides the information pop-up.
    void SelectTabKind(int kind);
    // (Re)builds the tree from the tree file in the settings folder; the last item inserted goes to
    // lastItem when given.
    void LoadTreeFromIni(CNewsTreeCtrl* tree, const CString& fileName, HTREEITEM* lastItem);
    // The information tree's item of the caption goes, with what it carries.
    void RemoveInfoItem(const CString& caption);
    void ShowPage(CWnd* page, BOOL show);
    // The record an item of either tree carries, or null.
    static const NewsTreeNode* RecordOf(CNewsTreeCtrl* tree, HTREEITEM item);

    CNewsTreeCtrl* GetInfoTree() const { return m_pInfoTree.get(); }
    CNewsTreeCtrl* GetSelectionTree() const { return m_pSelectTree.get(); }
    CZovCoolTab* GetTabs() const { return m_pTabs.get(); }
    CWnd* GetFormulaPage() const { return m_pFormulaPage; }
    CZovBaseDialog* GetHyperTextPage() const { return m_pHyperTextPage; }
    CWnd* GetCurrentPage() const { return m_pCurrentPage; }

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnGetInfoTip(NMHDR* notice, LRESULT* result);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnActiveTabChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActiveTabRightUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void MakeHyperTextPage();
    // A hypertext panel that closed itself leaves the page list; only its address is compared.
    void DropClosedHyperTextPage();
    void MakeFormulaPage();
    // Shows the page of a tab the strip named; 1 when the notice is the bar's.
    LRESULT ShowTabPage(int code, CWnd* page, int kind);
    // A tree page of the bar, made once; its tab caption goes on the strip.
    CNewsTreeCtrl* MakeTreePage(std::unique_ptr<CNewsTreeCtrl>& tree, const char* caption, int kind,
                                signed char mode, const char* fileName);
    void AddTab(const char* caption, CWnd* page, int kind);
    // The tree's items under the root, and their records, go; the user's own group stays when asked.
    static void RemoveItems(CNewsTreeCtrl* tree, bool keepMyInfo);
    static void DeleteItemWithRecords(CNewsTreeCtrl* tree, HTREEITEM item);

    std::unique_ptr<CNewsTreeCtrl> m_pInfoTree;
    std::unique_ptr<CNewsTreeCtrl> m_pSelectTree;
    std::unique_ptr<CZovCoolTab> m_pTabs;
    // The formula library owns its tree; the hypertext panel deletes itself with its window.
    CWnd* m_pFormulaPage = nullptr;
    CZovBaseDialog* m_pHyperTextPage = nullptr;
    CWnd* m_pHyperTextEntry = nullptr;
    CString m_hyperTextAddress;
    // The item under the mouse while its tip waits, and what the tip will say.
    void ForgetHoveredItem();
    void ShowTipIfStillOver();

    CWnd* m_pCurrentPage = nullptr;
    std::vector<CWnd*> m_pages;
    HTREEITEM m_hoveredItem = nullptr;
    CString m_hoveredText;
    CString m_tipText;
    bool m_tipTimerSet = false;
};

// What a shown bar does besides showing its tab: a user who asks for the tree gets its selected
// item opened as well; a page that lets the main window show its left bar gets the tree only.
enum class InfoTreeShowing { OpenSelectedItem, TreeOnly };
// Shows (1), hides (0) or toggles (-1) the main window's information-tree bar, making it when the
// main window has none; a shown bar opens on the tab. The bar, or null without a main window or bar.
CDlgToolBarInfoTree* ShowInfoTreeBar(int tab, int show, InfoTreeShowing showing);
