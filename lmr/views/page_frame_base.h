#pragma once
// What a page asks of the page frame that holds it. The page frame itself lives above the pages;
// it derives from this class, so a page reaches its frame's view list, current page, active pane
// and request hooks without knowing the frame.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_define_item.h"

#include "platform/base/coll_types.h"
#include "platform/window/mdi_frame_wnd.h"

#include <vector>

class CUOBaseView;
class CViewCutPage;

class CPageFrameBase : public CMDIChildWnd, public CUOBaseMainFrame {
    DECLARE_DYNAMIC(CPageFrameBase)
public:
    CPageFrameBase();
    ~CPageFrameBase() override;

    // The view that receives page commands, and that view when it is a page.
    virtual CUOBaseView* GetCurrentView() { return nullptr; }
    virtual CViewCutPage* GetCurrentPage() { return nullptr; }
    // The page shown in the frame's right-hand quote panel, or null.
    virtual CViewCutPage* GetRightPage() { return nullptr; }
    // The page views of the frame in order; the frame owns the array, not the views.
    std::vector<CUOBaseView*>* GetViewList() { return &m_viewList; }
    // The page whose commands and answers the frame routes, and the pending state a closing page clears.
    CViewCutPage* GetActivePage() const { return m_pActivePage; }
    void SetActivePage(CViewCutPage* page) { m_pActivePage = page; }
    virtual void ClearActivePage();
    // A page that goes leaves the frame's pointers and list.
    void ForgetPage(CViewCutPage* page);
    // The first page given to the frame; replace makes a new page the main one.
    CViewCutPage* GetMainPage() const { return m_pMainPage; }
    virtual void SetMainPage(CViewCutPage* page, BOOL replace);
    // The pane that takes the frame's key-driven commands; here the class library's active view.
    virtual void SetActivePane(CWnd* window);
    virtual CWnd* GetActivePane();
    // Makes the page the frame's active page and view.
    virtual void ActivatePage(CViewCutPage* page);
    // The view (the current view when null) selects its code again: a page runs its code selection
    // for its own view type, with itself as the source; 0 for a view that is no page.
    int SelectPageView(CUOBaseView* view);
    // The n-th most recent active pane that is still a window (0 = the latest), else null.
    virtual CWnd* GetRecentPane(int n);
    // The id of the page the frame shows (the split page is 26043); -1 when it keeps none.
    virtual int GetPageId() const { return -1; }
    // The tabs of a fixed page stay: the multi-chart page and a frame without a page id.
    BOOL IsFixedPage() const {
        return GetPageId() == static_cast<int>(kMultiStockCommand) || GetPageId() == -1;
    }
    // The class library's activation; frames that keep an active pane follow it.
    virtual void SetActiveViewEx(CView* view, BOOL notify) { SetActiveView(view, notify); }
    // The active view as a page file's views are loaded, without any notification; frames that keep
    // an active pane drop it.
    virtual void SetActiveViewRaw(CView* view) { SetActiveView(view, FALSE); }
    // A frame of a split page whose units are page windows of their own answers 1.
    virtual BOOL IsSplitFrame() { return FALSE; }
    // A split frame keeps the page that registered with it and deletes it with itself; TRUE when it
    // took the page, FALSE from frames of other kinds.
    virtual BOOL AdoptSplitPage(CViewCutPage*) { return FALSE; }
    // The definition the frame was opened with.
    PageDefineItem& GetPageDefinition() { return m_pageDefinition; }
    // The subtitle the main window shows after its own title while this frame is active.
    const CString& GetSubTitle() const { return m_strSubTitle; }
    void SetSubTitle(const CString& text) { m_strSubTitle = text; }
    // A unit's link list: the page definition's value of the key split at ",".
    virtual int ReadPageValue(const char* key, CStringArray* out);

    // Shows (show != 0) or hides the frame's right information panel for the view type; the frame
    // that has such a panel answers non-zero.
    virtual int ShowRightInfoPanel(int /*show*/, int /*viewType*/) { return 0; }
    // Shows (show != 0) or hides the main window's left bar, the information tree, for a page that
    // carries no left tab bar of its own or one that does.
    virtual void ShowMainLeftBar(BOOL /*show*/) {}
    // The frame's block of a page file, after the pages' blocks (the page frame stores nothing).
    virtual void SerializeFrame(CArchive&) {}
    // A number typed into the keyboard wizard as a page request (type, flags and market word); 1
    // when the record was filled. Only the page frame knows the codes.
    virtual int MapWizardCode(StockLinkParam* /*record*/, int /*code*/) { return 0; }
    // Sends again the requests of what the frame shows.
    virtual void RequestPageData() {}
    // The frame that shows the system page or the user's layout of the name with the instrument
    // (this frame when it is the one); null when there is none. Only the page frame opens layouts.
    virtual CPageFrameBase* OpenLayoutByName(LPCSTR /*name*/, const CodeInfo* /*code*/) { return nullptr; }
    // The live video pauses while the floating watch board is the start page and a detail table
    // takes the front. Only the page frame knows the player.
    virtual void PauseVideoForFloatingStart() {}

    // Request hooks a code change uses (the frame adds its own requests to a page's batch).
    virtual int CollectFrameStocks(std::vector<StockUserInfo*>* stocks, int serial,
                                   std::vector<AskPacket>* packets);
    virtual void AddFrameRequests(BYTE serial, std::vector<AskPacket>* packets);
    // Appends the instruments the main window's status bar shows; their count (none here).
    virtual int CollectStatusBarInstruments(std::vector<StockUserInfo*>* /*stocks*/) { return 0; }
    virtual void BuildFloatWatchRequests(std::vector<AskPacket>* packets);
    virtual void SendInstallId(BYTE serial, std::vector<AskPacket>* packets);
    virtual void SendInstallIdByMarket(BYTE serial, std::vector<AskPacket>* packets);

protected:
    std::vector<CUOBaseView*> m_viewList;
    CViewCutPage* m_pActivePage = nullptr;
    CViewCutPage* m_pMainPage = nullptr;
    PageDefineItem m_pageDefinition;
    CString m_strSubTitle;
};

// The active page frame, else the last active one; null when there is none.
CPageFrameBase* GetActiveChildFrame();
// The instrument that frame's current page shows; null without a frame, a page or an instrument.
StockUserInfo* GetActivePageStock();
// The active page frame's current page becomes its active view, takes the focus and gets the key
// through its own key handling: 1. 0, with nothing done, without a live frame and page, or when the
// page already is the frame's active view.
int FocusActiveFrameView(UINT key, UINT flags);
// A live page frame of this thread whose definition has the name, or null.
CPageFrameBase* FindPageFrameShowing(LPCSTR name);
// Frames tell which of them the user worked in last; a destroyed frame forgets itself.
void SetLastActiveChildFrame(CPageFrameBase* frame);
// The frame message after a code change, handled by the frame.
inline constexpr UINT WM_FRAME_CODE_CHANGED = 41438;
