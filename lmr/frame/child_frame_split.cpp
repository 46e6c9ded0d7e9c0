#include "lmr/frame/child_frame_split.h"

#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CChildFrameSplit, CChildFrame)
IMPLEMENT_DYNCREATE(CChildFrameSuperStock, CChildFrameSplit)

BEGIN_MESSAGE_MAP(CChildFrameSplit, CChildFrame)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CChildFrameSplit::OnEraseBackground)
ON_WM_SIZE()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_MESSAGE(CUOChildFrame::kShowTechPeriodMessage, &CChildFrameSplit::OnNoAnswer)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CChildFrameSuperStock, CChildFrameSplit)
ON_MESSAGE(WM_ERASEBKGND, &CChildFrameSuperStock::OnEraseBackground)
END_MESSAGE_MAP()

CChildFrameSplit::CChildFrameSplit() {
    InitTemplateHeader(&m_templateHeader);
}

CChildFrameSplit::~CChildFrameSplit() {
    // The page's window went with the frame's; its object stayed for the frame to delete.
    delete m_pPage;
}

BOOL CChildFrameSplit::AdoptSplitPage(CViewCutPage* page) {
    // The frame keeps the first page that registers; any other goes with its window as views do.
    if (page == nullptr || (m_pPage != nullptr && m_pPage != page))
        return FALSE;
    m_pPage = page;
    return TRUE;
}

BYTE* CChildFrameSplit::MakePageRequest(StockUserInfo**, BYTE, int* outLength, int,
                                        std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

void CChildFrameSplit::OnPaint() {
    ValidateRect(nullptr);
}
