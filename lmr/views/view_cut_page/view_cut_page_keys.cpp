// The page's key handler: nested pages pass their chart keys up, F3 and F4 are never the page's,
// "=" and "-" of the main keyboard count as the numpad's "+" and "-", a key bound in the key
// manager runs its key function, else the built-in table calls one (Enter toggles the chart as F5
// does, F9 applies the keyboard wizard's instrument), and a key the page used re-opens its record
// in the frame's current page; any other key goes to the objects of the page and, when none takes
// it, to the key action of the current page's pane, and Esc to the escape step unless the pane pans.
#include "lmr/chart/framework/key_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"

namespace {
constexpr UINT kPageKeyF3 = 114;
constexpr UINT kPageKeyF4 = 115;
constexpr UINT kPageKeyF9 = 120;
// Pane style of a pane that takes every key but Enter and the paging and arrow keys.
constexpr DWORD kPaneOwnsKeys = 0x800000;
constexpr int kPageKeyUsedUp = 1024;
// Enter's key function answers -1 when it opened the view itself.
constexpr int kEnterNothingMore = -1;
// "/" of the main keyboard.
constexpr UINT kPageKeySlash = 0x2F;
// The repeat word of the keys the keyboard wizard hands over.
constexpr UINT kWizardRepeat = 0x1000;

// Keys a nested page leaves to the page it is embedded in.
constexpr UINT kNestedPageKeys[] = {VK_RETURN,  VK_PRIOR,   VK_NEXT, VK_END, VK_HOME, VK_MULTIPLY, VK_DIVIDE,
                                    kPageKeyF3, kPageKeyF4, VK_F5,   VK_F7,  VK_F8,   kPageKeyF9};

BOOL KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// Set while a page's key is with its frame.
bool g_keyWithFrame = false;

CViewCutPage* PageAbove(CWnd* window, int levels) {
    for (int i = 0; i < levels && window != nullptr; ++i)
        window = window->GetParent();
    return dynamic_cast<CViewCutPage*>(window);
}
} // namespace

void CViewCutPage::OnSysKeyDown(UINT key, UINT, UINT) {
    SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>(0xFFFF0000u));
}

int CViewCutPage::OnPaneKey(UINT key, UINT repeat, UINT flags) {
    if (currentCut == nullptr)
        return 0;
    if (int used = DispatchKeyToObjects(key, repeat, flags); used != 0)
        return used;
    // A pane the page keeps out of its object list is offered the key as the objects were.
    if (objectList.Find(currentCut) == nullptr)
        if (int used = currentCut->OnKeyDown(key, repeat, flags, this); used != 0)
            return used;
    // No object took the key: it is the pane's key action.
    return currentCut->OnKeyDown(key, repeat, flags);
}

int CViewCutPage::ApplyRecordToPage(CViewCutPage* source, CViewCutPage* target) {
    if (target == nullptr || source == nullptr)
        return 0;
    std::vector<StockUserInfo*> list;
    if (std::vector<StockUserInfo*>* own = target->GetStockList())
        list = *own;
    target->GotoStock(source->GetPageRecord(), 1, 1, nullptr, 0);
    target->SetPageRect(RECT{}, -1);
    if (!source->IsSpecialMode())
        target->SendRequests();
    if (!list.empty())
        source->SetStockList(source->GetPageRecord(), &list, -1);
    return 1;
}

int CViewCutPage::RunEnterKey(BOOL* done) {
    // The main page of a comprehensive page (it knows the list page), or a sub-page of one, lets
    // that main page toggle and show its chart.
    CViewCutPage* main = m_pWatchView != nullptr ? this : nullptr;
    if (CViewCutPage* container = PageAbove(this, 2);
        main == nullptr && container != nullptr && container->m_pMainView != nullptr &&
        container->m_pRightView != nullptr && container->m_pWatchView != nullptr)
        main = container->m_pMainView;
    if (main != nullptr) {
        *done = TRUE;
        const int result = main->OnKeyToggleDailyTrend(nullptr);
        ApplyRecordToPage(main, main);
        return result;
    }
    const int result = OnKeyKLineChart(nullptr);
    // A switch that opened its own view has nothing more to do.
    *done = result == kPageKeyUsedUp || result == kEnterNothingMore;
    return *done ? 1 : result;
}

int CViewCutPage::RunBuiltInKey(UINT key, UINT repeat, UINT flags, CViewCutPage* current, BOOL* done) {
    CViewCutPage* main = current->m_pMainView != nullptr ? current->m_pMainView : current;
    switch (key) {
    case VK_RETURN:
        return RunEnterKey(done);
    case VK_PRIOR:
        return OnKeyPrevIndexPage(main);
    case VK_NEXT:
        return OnKeyNextIndexPage(main);
    case VK_END:
        return OnKeyFunction10(main);
    case VK_HOME:
        return OnKeyFunction11(main);
    case VK_DELETE:
    case VK_MULTIPLY:
        return OnKeyFunction15(current);
    case VK_DIVIDE:
    case kPageKeySlash:
        return OnKeyFunction14(current);
    case VK_INSERT:
        KeyAddSelfSelect();
        *done = TRUE;
        return 1;
    case VK_F1:
        OnKeyTradeDetail(current, 0);
        *done = TRUE;
        return 1;
    case VK_F2:
        OnKeyPriceTable(current, 0);
        *done = TRUE;
        return 1;
    case VK_F10:
        OnKeyStockInfo(nullptr);
        *done = TRUE;
        return 1;
    case VK_F5: {
        const int result = OnKeyToggleDailyTrend(nullptr);
        *done = result == kPageKeyUsedUp;
        return result;
    }
    case VK_F6:
        OnKeyWatchList(nullptr);
        *done = TRUE;
        return 1;
    case VK_F7:
        return OnKeyPrevPeriod(nullptr, repeat, flags);
    case VK_F8: {
        const int result = OnKeyNextPeriod(nullptr, repeat, flags);
        *done = result == kPageKeyUsedUp;
        return result;
    }
    case kPageKeyF9:
        return FinishWizardChoice(ApplyKeyWizard(), current, done);
    case VK_F12:
        KeyTrade();
        *done = TRUE;
        return 1;
    default:
        return 0;
    }
}

int CViewCutPage::OnViewKey(UINT key, UINT repeat, UINT flags) {
    // A page inside a page inside a page leaves the chart keys to the one it is embedded in.
    if (CViewCutPage* host = PageAbove(this, 2); host != nullptr && PageAbove(host, 3) != nullptr)
        for (UINT nested : kNestedPageKeys)
            if (key == nested) {
                host->SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>((flags << 16) | (repeat & 0xFFFF)));
                return 1;
            }
    if (key == kPageKeyF3 || key == kPageKeyF4)
        return 0;
    if (TestCutStyle(kPaneOwnsKeys) && key != VK_RETURN && (key < VK_PRIOR || key > VK_DOWN))
        return 0;
    CPageFrameBase* frame = GetPageChildFrame();
    CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (current == nullptr || !::IsWindow(current->m_hWnd))
        return 0;
    if (IsDisplayMode(2))
        return OnPaneKey(key, repeat, flags) != 0 ? 1 : 0;
    // A report page in linked-window mode is worked with the report's grid; the keyboard wizard's
    // own repeated keys stay with the page.
    const BOOL reportPage =
        current->IsViewType(CUOView::kViewTypeTable) || current->IsViewType(CUOView::kViewTypeRanking);
    if (CWnd* grid = reportPage ? current->GetLinkedTableWnd() : nullptr;
        grid != nullptr && !(LOWORD(flags) == 0 && LOWORD(repeat) == kWizardRepeat)) {
        grid->SetFocus();
        grid->SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>((flags << 16) | (repeat & 0xFFFF)));
        return 1;
    }
    if ((key == VK_F1 && (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))) ||
        (key == VK_F2 && KeyDown(VK_CONTROL))) {
        // The frame replays a key it hears to its current page: the key a page handed up comes
        // back once and ends there, never going round between them.
        if (g_keyWithFrame)
            return 1;
        g_keyWithFrame = true;
        frame->SendMessage(WM_KEYDOWN, key, reinterpret_cast<LPARAM>(this));
        g_keyWithFrame = false;
        return 1;
    }
    // "=" and "-" of the main keyboard are the numpad's "+" and "-".
    if (key == VK_OEM_PLUS)
        key = VK_ADD;
    else if (key == VK_OEM_MINUS)
        key = VK_SUBTRACT;
    // On the index trends Enter with Shift or Ctrl belongs to the pane, for the information items of
    // its minutes; Enter alone stays the page's.
    CViewCutPage* main = current->m_pMainView != nullptr ? current->m_pMainView : current;
    if (key == VK_RETURN && (KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL)) &&
        (main->IsViewType(kViewTypeIndexTrend) || main->IsViewType(kViewTypeLeadIndexTrend)))
        return main->OnPaneKey(key, repeat, flags) != 0 ? 1 : 0;
    int result = 0;
    BOOL escapeBlocked = FALSE;
    // A key bound in the key manager overrides the built-in table.
    if (const int bound = DispatchKey(key, repeat, flags, current); bound == kPageKeyUsedUp) {
        return 1;
    } else if (bound != kNoKeyFunction) {
        result = bound;
    } else if (key == VK_ESCAPE) {
        escapeBlocked = TestCutStyle(kCutPanMode) != 0;
    } else {
        BOOL done = FALSE;
        result = RunBuiltInKey(key, repeat, flags, current, &done);
        if (done)
            return result;
    }
    if (result != 0 && ApplyRecordToPage(this, current) != 0)
        return result;
    if (key == VK_ESCAPE) {
        if (!escapeBlocked)
            OnEscape(1);
        return result;
    }
    if (main->OnPaneKey(key, repeat, flags) != 0)
        result = 1;
    return result;
}
