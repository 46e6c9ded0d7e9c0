#include "lmr/info/news/flash/view_quick_info_rt.h"

#include "common/config/user_path.h"
#include "lmr/info/news/flash/news_flash_type.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"

#include <vector>

int NewsFlashType = 0;

namespace {

constexpr char kPopupSection[] = "快讯设置";
constexpr int kImportantOnly = 2;
constexpr int kNoPopups = 3;

CViewQuickInfoRt* g_manager = nullptr;

const platform::RestingState kManagerState(
    "news-flash pop-up manager", [] { return g_manager != nullptr ? std::string("made") : std::string(); },
    [] {
        if (g_manager != nullptr && g_manager->m_hWnd != nullptr)
            g_manager->DestroyWindow();
        else
            delete g_manager;
    });

CString PopupSettingsFile() {
    CString folder = GetAppPath();
    folder.TrimRight('\\');
    return folder + "\\Setting\\Quillmere.ini";
}

int ReadPopupSetting(const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileInt(kPopupSection, key, fallback, PopupSettingsFile()));
}

} // namespace

CViewQuickInfoRt::CViewQuickInfoRt() {
    LoadPopupSettings();
}

CViewQuickInfoRt::~CViewQuickInfoRt() {
    for (CDlgRt*& popup : m_popups)
        if (popup != nullptr) {
            popup->SetOwner(nullptr);
            popup->DestroyWindow();
            popup = nullptr;
        }
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->SetManagerWindow(nullptr);
    if (g_manager == this)
        g_manager = nullptr;
}

void CViewQuickInfoRt::PostNcDestroy() {
    delete this;
}

bool CViewQuickInfoRt::CreateManager(CWnd* parent) {
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return CreateEx(0, AfxRegisterWndClass(0), "实时资讯管理视图", style, CRect(0, 0, 0, 0), parent, 0) !=
           FALSE;
}

void CViewQuickInfoRt::LoadPopupSettings() {
    NewsFlashType = ReadPopupSetting("NewsSet", 0);
    m_displayTime = ReadPopupSetting("NewTime", kDefaultDisplayMs);
    if (m_displayTime == 0)
        m_displayTime = kDefaultDisplayMs;
    m_stayOpen = ReadPopupSetting("NewTimeForever", 0);
}

LRESULT CViewQuickInfoRt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kFlashManagerMessage:
        return OnFlashArrived(static_cast<int>(lParam));
    case WM_TIMER:
        OnPopupTimer(wParam);
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CViewQuickInfoRt::OnFlashArrived(int level) {
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_COMMAND, kRefreshViewsCommand, 0);
    if (NewsFlashType == kNoPopups || (NewsFlashType == kImportantOnly && level != kFlashImportantLevel))
        return 0;
    LoadPopupSettings();
    OnLatestFlash();
    return 0;
}

void CViewQuickInfoRt::OnLatestFlash() {
    const int action = LatestFlashNews().action;
    if (action == kFlashChanged || action == kFlashWithdrawn)
        UpdateShownFlash(action);
    else
        ShowNewFlash();
}

bool CViewQuickInfoRt::AllExist() const {
    for (const CDlgRt* popup : m_popups)
        if (popup == nullptr)
            return false;
    return true;
}

void CViewQuickInfoRt::UpdateShownFlash(int action) {
    if (!AllExist())
        return;
    for (CDlgRt* popup : m_popups) {
        if (!popup->IsShown())
            continue;
        if (action == kFlashChanged) {
            popup->ShowItem(LatestFlashNews(), 0);
        } else {
            KillTimer(static_cast<UINT_PTR>(popup->GetTimerId()));
            popup->Reset();
        }
        return;
    }
}

void CViewQuickInfoRt::ShowNewFlash() {
    for (int k = 0; k < kPopups; ++k) {
        if (m_popups[k] != nullptr)
            continue;
        auto* popup = new CDlgRt(k + 1);
        if (!popup->Create(CDlgRt::kTemplateId, nullptr)) {
            delete popup;
            return;
        }
        popup->SetOwner(this);
        popup->SetRow(k);
        m_popups[k] = popup;
    }
    for (CDlgRt* popup : m_popups)
        if (!popup->IsShown()) {
            PresentInPopup(popup, FreeTimerId());
            return;
        }
    // All three show: the one under the cursor stays, the oldest of the others goes, the rest move
    // up and the new flash takes the last place with the timer of the one that went.
    std::vector<CDlgRt*> others;
    for (CDlgRt* popup : m_popups)
        if (!IsCursorOver(popup))
            others.push_back(popup);
    if (others.empty())
        return;
    const int freed = others.front()->GetTimerId();
    for (size_t i = 0; i + 1 < others.size(); ++i)
        others[i]->TakeItem(others[i + 1]->Item());
    PresentInPopup(others.back(), freed);
}

void CViewQuickInfoRt::PresentInPopup(CDlgRt* popup, int timerId) {
    if (popup == nullptr)
        return;
    popup->ResetSlide();
    KillTimer(static_cast<UINT_PTR>(timerId));
    popup->SlideLayout();
    popup->ShowItem(LatestFlashNews(), timerId);
    if (!m_stayOpen && popup->GetTimerId() > 0)
        SetTimer(static_cast<UINT_PTR>(popup->GetTimerId()), static_cast<UINT>(m_displayTime), nullptr);
}

int CViewQuickInfoRt::FreeTimerId() const {
    for (int n = 0; n < kPopups; ++n) {
        const int id = static_cast<int>(kFirstTimer) + n;
        bool held = false;
        for (const CDlgRt* popup : m_popups)
            held = held || (popup != nullptr && popup->GetTimerId() == id);
        if (!held)
            return id;
    }
    return 0;
}

void CViewQuickInfoRt::RestartTimer(const CDlgRt& popup) {
    KillTimer(static_cast<UINT_PTR>(popup.GetTimerId()));
    if (!m_stayOpen)
        SetTimer(static_cast<UINT_PTR>(popup.GetTimerId()), static_cast<UINT>(m_displayTime), nullptr);
}

void CViewQuickInfoRt::OnPopupTimer(UINT_PTR id) {
    CDlgRt* holder = nullptr;
    for (CDlgRt* popup : m_popups)
        if (popup != nullptr && static_cast<UINT_PTR>(popup->GetTimerId()) == id)
            holder = popup;
    if (holder == nullptr) {
        CWnd::WindowProc(WM_TIMER, id, 0);
        return;
    }
    if (IsCursorOver(holder))
        RestartTimer(*holder);
    else
        CloseSlot(holder->Row());
}

void CViewQuickInfoRt::ClosePopup(CDlgRt* popup) {
    if (popup != nullptr)
        CloseSlot(popup->Row());
}

void CViewQuickInfoRt::CloseSlot(int slot) {
    if (slot < 0 || slot >= kPopups || m_popups[slot] == nullptr)
        return;
    KillTimer(static_cast<UINT_PTR>(m_popups[slot]->GetTimerId()));
    // The places the moving records fill: the closing one, then those after it not under the cursor.
    std::vector<int> places = {slot};
    std::vector<int> movers;
    for (int j = slot + 1; j < kPopups; ++j) {
        if (m_popups[j] == nullptr || IsCursorOver(m_popups[j]))
            continue;
        places.push_back(j);
        if (m_popups[j]->IsShown())
            movers.push_back(j);
    }
    for (size_t i = 0; i < movers.size(); ++i)
        m_popups[places[i]]->TakeItem(m_popups[movers[i]]->Item());
    m_popups[movers.empty() ? slot : movers.back()]->Reset();
}

void CViewQuickInfoRt::ApplyDisplaySettings() {
    const int oldTime = m_displayTime, oldStay = m_stayOpen;
    LoadPopupSettings();
    if ((oldTime == m_displayTime && oldStay == m_stayOpen) || !AllExist())
        return;
    if (m_stayOpen != 0 && oldStay == 0) {
        for (CDlgRt* popup : m_popups)
            if (popup->IsShown() && popup->GetTimerId() != 0)
                KillTimer(static_cast<UINT_PTR>(popup->GetTimerId()));
    } else if (m_stayOpen == 0 && oldStay != 0) {
        for (CDlgRt* popup : m_popups)
            if (popup->IsShown())
                RestartTimer(*popup);
    }
}

void CViewQuickInfoRt::RestylePopups() {
    for (CDlgRt* popup : m_popups)
        if (popup != nullptr && popup->IsWindowVisible())
            popup->ApplySkin();
}

bool CViewQuickInfoRt::IsCursorOver(const CDlgRt* popup) const {
    if (popup == nullptr || popup->m_hWnd == nullptr)
        return false;
    POINT cursor = {};
    GetCursorPos(&cursor);
    CRect rect;
    popup->GetWindowRect(&rect);
    return rect.PtInRect(cursor) != FALSE;
}

CViewQuickInfoRt* GetQuickInfoRt() {
    return g_manager;
}

CViewQuickInfoRt* StartQuickInfoRt(CWnd* frame) {
    if (g_manager != nullptr)
        return g_manager;
    auto* manager = new CViewQuickInfoRt;
    if (!manager->CreateManager(frame)) {
        delete manager;
        return nullptr;
    }
    g_manager = manager;
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->SetManagerWindow(manager);
    return manager;
}
