#pragma once
// The information frame ("资讯中心", page 26045): one instrument at a time in four panes of tabbed
// pages, the left column narrow above the right. The frame keeps the instrument, hands a code
// change to every visible page and sends their requests as one batch, lets the right-hand panes
// take their whole column, and routes "Info Module Operate Message" to the page a record names.
// The last instrument ("UserData"/"LastCode") and the last page of each pane come back at the
// next start; the splitters keep the pane sizes themselves.
#include "lmr/frame/child_frame.h"
#include "lmr/info/pages/info_frame_pages.h"

#include <map>
#include <memory>
#include <vector>

class CInfoAdvanceViewBase;
class ST_SplitterWnd;

class CInfoAdvanceFrame : public CChildFrame {
    DECLARE_DYNCREATE(CInfoAdvanceFrame)
public:
    // The left column's ideal width and the rows' shares of the height.
    static constexpr int kLeftColumnWidth = 176;
    static constexpr double kLeftTopShare = 0.57;
    static constexpr double kRightTopShare = 0.33;

    CInfoAdvanceFrame();
    ~CInfoAdvanceFrame() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // After the class library's initial update: the last page of each pane, the instrument, then
    // the requests of every visible page.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
    StockUserInfo* GetCurrentStock() override;
    // Refuses a null record and the Shanghai and Shenzhen indexes; 1 when every pane took it with
    // the code flags.
    int SetCurrentStock(StockUserInfo* stock, int flag);
    void RequestPageData() override;
    void RequestAllPageData() override { RequestPageData(); }
    // A settings change: every pane's pages take the colours and fonts in force.
    int RedrawAllViews() override;
    int OnCompileUpdateData(WPARAM wParam, LPARAM lParam) override;
    // An instrument typed into the keyboard wizard is the current page's code entry, ended by Enter.
    int OnCompileDragData(WPARAM kind, LPARAM item) override;

    CInfoAdvanceViewBase* GetPane(int key) const;
    ST_SplitterWnd* GetOuterSplitter() const { return m_outer.get(); }
    ST_SplitterWnd* GetLeftSplitter() const { return m_left.get(); }
    ST_SplitterWnd* GetRightSplitter() const { return m_right.get(); }
    // The shown page of every pane whose window is visible, in pane order 1, 2, 4, 8.
    std::vector<CViewCutPage*> VisiblePages();

    afx_msg LRESULT OnInfoModuleOperate(WPARAM wParam, LPARAM lParam);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnFrameCommand(UINT id);
    afx_msg void OnUpdateFrameCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateColumn(ST_SplitterWnd* splitter, int column, int topHeight, CCreateContext* context);
    // A code a page took (wParam 4): the other visible pages follow as the key says.
    LRESULT ChangeCodeFrom(const InfoModuleOperateRecord& record);
    // A pane's maximise button, or the left column's toggle for a pane outside the map (wParam 5).
    LRESULT ToggleFromPane(const InfoModuleOperateRecord& record);
    LRESULT RouteToPage(const InfoModuleOperateRecord& record);
    // The pages get the instrument (all but the skipped one) and their requests go out together.
    int SendCodeToPages(const std::vector<CViewCutPage*>& pages, const CViewCutPage* skipped,
                        const StockLinkParam* link);
    void SendPagesBatch(const std::vector<CViewCutPage*>& pages);
    int PaneKeyOf(const CInfoAdvanceViewBase* pane) const;
    BOOL HasSplitters() const { return m_outer && m_left && m_right; }

    std::map<int, CInfoAdvanceViewBase*> m_panes;
    std::unique_ptr<ST_SplitterWnd> m_outer;
    std::unique_ptr<ST_SplitterWnd> m_left;
    std::unique_ptr<ST_SplitterWnd> m_right;
    StockUserInfo* m_pStock = nullptr;
};
