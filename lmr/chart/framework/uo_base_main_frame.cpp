/*
 * Holds the process-wide page state behind free functions: the current frame, the current page's
 * parameters and the refresh flag. A frame makes itself current when constructed and clears that
 * again when destroyed. GetCurrentMainFrame prefers the active page over that pointer, and
 * CopyCurrentStock, the hook each constructor installs, follows it to the default view's stock.
 */
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/framework/uo_stock_list.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/threads.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {
CUOBaseMainFrame* g_currentMainFrame = nullptr;
// SetCurrentPageName and SetCurrentPageCode write into this one record, and GetCurrentPageParam
// hands out its address, so a caller's changes through that pointer are seen by everyone.
PageOpenParam g_currentPageParam{};
int g_refreshAllFlag = 0;

} // namespace

CUOBaseMainFrame::CUOBaseMainFrame() : m_self(this) {
    g_currentMainFrame = this;
    // The hook keeps no pointer to this frame but looks the current one up at each call, so it may
    // outlive the frame that installed it.
    InstallCurrentStockHook(CopyCurrentStock);
}

CUOBaseMainFrame::~CUOBaseMainFrame() {
    m_self = nullptr;
    // With frames A and then B constructed, destroying A leaves B current and the waiting requests
    // alone. Destroying B leaves null, not A.
    if (g_currentMainFrame != this)
        return;
    g_currentMainFrame = nullptr;
    // The waiting requests were for this frame: with it gone they have nowhere to go, and their timer
    // must not outlive it.
    DropWaitingAskBatch();
}

StockUserInfo* CUOBaseMainFrame::FillStockList(const StockLinkParam* record, int* count,
                                               std::vector<StockUserInfo*>* list, int* position) {
    return FillUOStockList(record, count, list, position);
}

StockUserInfo* CUOBaseMainFrame::NextStockInTable(LPCSTR code, WORD market, int flags) {
    return GetNextStock(code, market, flags);
}

StockUserInfo* CUOBaseMainFrame::PrevStockInTable(LPCSTR code, WORD market, int flags) {
    return GetPrevStock(code, market, flags);
}

int CUOBaseMainFrame::Serialize(CArchive& ar) {
    return ar.IsStoring();
}

CUOBaseMainFrame* GetCurrentMainFrame() {
    // The page the user works in comes first: the frame made last may be one left behind, such as
    // the information page's after F10 and back. Only the window's own thread asks it, so a worker
    // never waits on the user-interface thread here.
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (main != nullptr && main->m_hWnd != nullptr &&
        ::GetWindowThreadProcessId(main->m_hWnd, nullptr) == ::GetCurrentThreadId())
        if (auto* active = dynamic_cast<CUOBaseMainFrame*>(main->MDIGetActive()); active != nullptr)
            return active;
    // Reached when the main window is no MDI frame, belongs to another thread, or has an active
    // child that is not a CUOBaseMainFrame.
    return g_currentMainFrame;
}

StockUserInfo* GetStockByCodeInfo(const CodeInfo* code, BOOL useDefault) {
    // Only a null pointer falls back to the current page; an empty code is looked up as given.
    if (code != nullptr)
        return GetStockUserInfo(code, useDefault);
    const CodeInfo& current = g_currentPageParam.code;
    // The length is bounded by the array, so a code that fills it without a terminator is not read
    // past its end.
    const size_t length = strnlen(current.code, sizeof(current.code));
    if (length == 0)
        return nullptr;
    return GetStockUserInfo(&current, useDefault);
}

void CopyCurrentStock(StockUserInfo* out) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame();
    CUOBase* view = frame == nullptr ? nullptr : frame->GetDefaultView();
    const StockUserInfo* stock = view == nullptr ? nullptr : view->GetStock();
    // With no frame, view or stock, out keeps what it held, so a caller that must tell the
    // difference clears it first.
    if (out != nullptr && stock != nullptr && stock != out)
        *out = *stock;
}

PageOpenParam* GetCurrentPageParam() {
    return &g_currentPageParam;
}

void SetCurrentPageName(LPCSTR name) {
    g_currentPageParam.SetName(name);
}

void SetCurrentPageCode(const CodeInfo* code) {
    g_currentPageParam.SetKey(code);
}

void CopyCurrentPageParam(PageOpenParam* param) {
    if (param != nullptr)
        param->CopyFrom(&g_currentPageParam);
}

void SetRefreshAllFlag(int value) {
    // This is a value and not a count: one clear ends the refresh however often it was set.
    g_refreshAllFlag = value;
}

void ClearRefreshAllFlag() {
    g_refreshAllFlag = 0;
}

BOOL IsRefreshingAll() {
    return g_refreshAllFlag != 0;
}

void ReleaseChartGlobals() {
    FreeAllBourseInfo();
    DestroyPrintObjects();
}
