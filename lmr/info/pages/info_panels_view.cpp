/*
 * Runs a page made of several panels of which one shows at a time. Creating the window leads to
 * the derived page's OnCreatePanels, sizing it to OnPanelsSized and then PlacePanels, and a tab
 * click comes through OnChangeActiveTab to OnTabClicked. The shared state is m_panel:
 * ChoosePanelOfTab sets it and ShowOnlyCurrent and PlacePanels read it, so the choice has to come
 * first.
 */
#include "lmr/info/pages/info_panels_view.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_extra_block.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_tc_item.h"

#include "common/messages/main_window_text.h"
#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"

namespace {
constexpr DWORD kContextHelpOption = 0x10000000;
// The page kind of a page that is showing its help.
constexpr int kHelpTipKind = 22;
} // namespace

CInfoPanelsView::CInfoPanelsView(const char* helpCaption, UINT noticeOffset, int firstPanel)
    : m_panel(firstPanel), m_helpCaption(helpCaption), m_noticeOffset(noticeOffset) {}

bool CInfoPanelsView::CreatePanel(CWnd* panel, CWnd* parent) {
    return panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, 0, nullptr);
}

CWnd* CInfoPanelsView::CreateNamedPanel(const char* className, CWnd* parent) {
    CRuntimeClass* type = CRuntimeClass::FromName(className);
    CObject* made = type != nullptr ? type->CreateObject() : nullptr;
    auto* panel = dynamic_cast<CWnd*>(made);
    if (panel == nullptr) {
        // The class may exist without being a window class; the object is then still owned here
        // and has to be deleted.
        delete made;
        return nullptr;
    }
    return CreatePanel(panel, parent) ? panel : nullptr;
}

// The strip is made once; later calls keep it, with the entries and style of the first, and only
// rebuild its tabs. A strip whose window fails is dropped, and the page goes on without one.
void CInfoPanelsView::MakeTabStrip(std::span<const InfoPanelTabEntry> tabs, DWORD style, LPCSTR prefix) {
    if (!m_tabs) {
        auto strip = std::make_unique<CInfoPanelTab>(tabs, style, prefix);
        if (strip->CreateIn(this))
            m_tabs = std::move(strip);
    }
    if (m_tabs)
        m_tabs->SetOwner(this, false);
}

// Changes only the value, not what is on screen. With panels {5, 9}, index 1 picks 9, while -1 and
// 2 leave the panel as it was.
void CInfoPanelsView::ChoosePanelOfTab(short index) {
    const std::span<const int> panels = Panels();
    if (index >= 0 && static_cast<size_t>(index) < panels.size())
        m_panel = panels[static_cast<size_t>(index)];
}

void CInfoPanelsView::ShowOnlyCurrent() {
    for (int panel : Panels())
        if (CWnd* window = PanelWindow(panel); HasLiveWindow(window))
            window->ShowWindow(panel == m_panel ? SW_SHOW : SW_HIDE);
}

void CInfoPanelsView::PlacePanels() {
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (HasLiveWindow(m_tabs.get()))
        m_tabs->MoveWindow(&client, TRUE);
    CWnd* current = PanelWindow(m_panel);
    if (!HasLiveWindow(current))
        return;
    // In a client area of 300 by 200 the strip gets all of it and the panel the part from y 20 to
    // 200.
    CRect below = client;
    below.top = kStripHeight;
    current->MoveWindow(&below, TRUE);
    current->Invalidate();
}

void CInfoPanelsView::TellFrameOfTab(short index) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    CString text;
    // Tab 2 is sent as "2&0".
    text.Format("%d&0", index);
    messages::SendMainWindowText(frame->m_hWnd, m_noticeOffset, text);
}

void CInfoPanelsView::AskBoardRequests() {
    CWnd* parent = GetParent();
    // The board is looked for two levels up, as the parent of the page's parent; anywhere else the
    // cast gives null and nothing is sent.
    if (auto* board = dynamic_cast<CViewSuspensionPage*>(parent != nullptr ? parent->GetParent() : nullptr))
        board->SendRequests();
}

void CInfoPanelsView::ShowViewHelpTip(POINT screen) {
    SetViewType(kHelpTipKind);
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->SetActiveViewEx(this, TRUE);
    CPublicData* settings = GetPublicData();
    // Tested only after the kind and the active view are set, so those two change even when no tip
    // is shown.
    if (settings == nullptr || !settings->TestOptionBits(kContextHelpOption, 0))
        return;
    // The help file keys each text by its caption in brackets.
    const CString key = "[" + m_helpCaption + "]";
    settings->ShowTipMessage(screen.x, screen.y, key, settings->GetHelpID(key), 0, 0);
    settings->ClearOptionBits(kContextHelpOption, 0);
}

void CInfoPanelsView::ShowViewHelpTipNow(POINT screen) {
    // Sets the very bit that ShowViewHelpTip tests and clears again once the tip is shown.
    if (CPublicData* settings = GetPublicData())
        settings->SetOptionBits(kContextHelpOption, 0);
    ShowViewHelpTip(screen);
}

int CInfoPanelsView::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    if (info == nullptr || info->bar != m_tabs.get())
        return CViewCutPage::OnChangeActiveTab(wParam, info);
    if (info->code == kTabNotifySelect)
        OnTabClicked(static_cast<short>(wParam));
    return 0;
}

void CInfoPanelsView::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_helpCaption, m_helpWord, GetPageRecord());
}

LRESULT CInfoPanelsView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answered here in full, so the base class does not see this message: operation 6 gives 0, any
    // other -1.
    if (message == messages::InfoModuleOperateMessage())
        return wParam == kAnsweredOperation ? 0 : -1;
    switch (message) {
    case WM_CREATE:
        // The base class goes first, so the page itself is set up before its panels are made as
        // children; -1 from either step refuses the window.
        if (CViewCutPage::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreatePanels();
    case WM_SIZE:
        CViewCutPage::WindowProc(message, wParam, lParam);
        OnPanelsSized();
        PlacePanels();
        return 0;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
