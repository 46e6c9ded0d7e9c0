#pragma once
// The frames of the split pages ("新拆分框架" and the split stock-pool page). Their own page-frame
// work is switched off: they show their page but lay nothing out, paint nothing of their own and
// collect and send no requests. The page that registers with the frame hides itself and is the
// frame's to delete.
#include "lmr/frame/child_frame.h"
#include "lmr/views/page_template_file.h"

class CChildFrameSplit : public CChildFrame {
    DECLARE_DYNCREATE(CChildFrameSplit)
public:
    // The mode the generated menus of the split stock-pool pages set.
    static constexpr DWORD kMenuPoolMode = 0x4000000;

    CChildFrameSplit();
    ~CChildFrameSplit() override;

    BOOL IsSplitFrame() override { return TRUE; }
    BOOL AdoptSplitPage(CViewCutPage* page) override;
    CViewCutPage* GetSplitPage() const { return m_pPage; }
    DWORD GetMode() const { return m_dwMode; }
    void SetMode(DWORD mode) { m_dwMode = mode; }
    // The layout header of the split page, of the page-template file's form.
    const PageTemplateHeader& GetTemplateHeader() const { return m_templateHeader; }

    int CollectFrameRequests(std::vector<StockUserInfo*>*, BYTE, AskPacketList*, std::vector<int>*) override {
        return 0;
    }
    int CollectFrameStocks(std::vector<StockUserInfo*>*, int, AskPacketList*) override { return 0; }
    BYTE* MakePageRequest(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                          std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                          std::vector<int>* lengths) override;
    void RequestPageData() override {}

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    afx_msg void OnSize(UINT, int, int) {}
    afx_msg void OnRButtonDown(UINT, CPoint) {}
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    afx_msg LRESULT OnNoAnswer(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

private:
    PageTemplateHeader m_templateHeader;
    CViewCutPage* m_pPage = nullptr;
    DWORD m_dwMode = 0;
};

// The frame of the split stock-pool page: the split frame, with the background erased.
class CChildFrameSuperStock : public CChildFrameSplit {
    DECLARE_DYNCREATE(CChildFrameSuperStock)

protected:
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return FALSE; }
    DECLARE_MESSAGE_MAP()
};
