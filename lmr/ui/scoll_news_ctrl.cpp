// The news bar's life: the process-wide state every bar shares, the stored settings, making the
// bar docked or floating, and taking it down.
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/scoll_news_shared.h"

#include "lmr/frame/received_data.h"

#include "common/config/program_profile.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr UINT kAppIcon = 10111;
constexpr UINT kIconStrip = 28601;
constexpr int kIconWidth = 16;
constexpr COLORREF kIconMask = RGB(0, 128, 128);
constexpr int kStepPixels = 3;
const CRect kFirstFloatingRect(0, 0, 300, 26);
constexpr int kFloatingExtraHeight = 26;
constexpr UINT kDefaultColumns[] = {10047, 10049, 10050, 10057, 10052, 10051, 10048};

const platform::RestingState kNewsBarState(
    "scrolling news bars",
    [] {
        const NewsBarShared& shared = Shared();
        return !shared.bars.empty() || shared.font || shared.icons || shared.target != nullptr
                   ? std::string("news bar state held")
                   : std::string();
    },
    [] {
        NewsBarShared& shared = Shared();
        if (shared.hiddenOwner != nullptr && ::IsWindow(shared.hiddenOwner))
            ::DestroyWindow(shared.hiddenOwner);
        shared = NewsBarShared();
    });

CString ProfileFile() {
    return ProgramProfileFile();
}

// The pop-up that owns floating bars, so they stay off the task bar; made once.
HWND HiddenOwner() {
    NewsBarShared& shared = Shared();
    if (shared.hiddenOwner == nullptr || !::IsWindow(shared.hiddenOwner)) {
        const LPCTSTR ownerClass = AfxRegisterWndClass(0);
        shared.hiddenOwner =
            ::CreateWindowEx(0, ownerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }
    return shared.hiddenOwner;
}

void MakeSharedLists() {
    NewsBarShared& shared = Shared();
    if (shared.icons)
        return;
    shared.icons = std::make_unique<CImageList>();
    shared.icons->Create(kIconStrip, kIconWidth, 0, kIconMask);
    shared.columns = shared.settings.valueSlots[0] == 0
                         ? std::vector<UINT>(std::begin(kDefaultColumns), std::end(kDefaultColumns))
                         : NewsBarSlotValues(shared.settings);
}

} // namespace

NewsBarShared& Shared() {
    static NewsBarShared shared;
    return shared;
}

CWnd* CScollNewsCtrl::TargetWindow() {
    CWnd* target = Shared().target;
    return target != nullptr && ::IsWindow(target->m_hWnd) ? target : nullptr;
}

BEGIN_MESSAGE_MAP(CScollNewsCtrl, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CScollNewsCtrl::OnEraseBackground)
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_WINDOWPOSCHANGED()
ON_COMMAND(kNewsBarMenuButton, &CScollNewsCtrl::OnMenuButton)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CScollNewsCtrl::OnCommData)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CScollNewsCtrl::OnCompileData)
END_MESSAGE_MAP()

CScollNewsCtrl::CScollNewsCtrl() {
    LoadSettings();
    Settings().scrollStep = kStepPixels;
    if (!Shared().font)
        RemakeBarFont(Settings().font);
    MakeSharedLists();
    AddCloseCallback(this);
}

CScollNewsCtrl::~CScollNewsCtrl() {
    RemoveCloseCallback(this);
    m_keepObject = true;
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_button.reset();
    NewsBarShared& shared = Shared();
    std::erase(shared.bars, this);
    if (shared.bars.empty() && shared.hiddenOwner != nullptr && ::IsWindow(shared.hiddenOwner)) {
        ::DestroyWindow(shared.hiddenOwner);
        shared.hiddenOwner = nullptr;
    }
    FreeItems();
    FlushAnnouncementRecords(TRUE);
}

NewsBarSettings& CScollNewsCtrl::Settings() {
    return Shared().settings;
}

std::vector<UINT>& CScollNewsCtrl::Columns() {
    return Shared().columns;
}

const std::vector<CScollNewsCtrl*>& CScollNewsCtrl::Bars() {
    return Shared().bars;
}

CFont* CScollNewsCtrl::BarFont() {
    return Shared().font.get();
}

bool CScollNewsCtrl::RemakeBarFont(const LOGFONT& font) {
    auto made = std::make_unique<CFont>();
    Shared().font = made->CreateFontIndirect(&font) ? std::move(made) : nullptr;
    return Shared().font != nullptr;
}

CRect CScollNewsCtrl::SavedFloatingRect() {
    RECT rect;
    std::memcpy(&rect, reinterpret_cast<const BYTE*>(&Settings()) + offsetof(NewsBarSettings, floatingRect),
                sizeof rect);
    return rect;
}

void CScollNewsCtrl::SaveFloatingRect(const CRect& rect) {
    const RECT plain = rect;
    std::memcpy(reinterpret_cast<BYTE*>(&Settings()) + offsetof(NewsBarSettings, floatingRect), &plain,
                sizeof plain);
}

int CScollNewsCtrl::LoadSettings() {
    NewsBarShared& shared = Shared();
    const std::optional<NewsBarSettings> loaded = LoadNewsBarSettings(ProfileFile());
    if (!loaded)
        return 0;
    const NewsBarSettings& stored = *loaded;
    shared.settings = stored;
    shared.storedFloating = (stored.flags & kNewsBarFloating) != 0;
    if (shared.floatingForced)
        shared.settings.flags |= kNewsBarFloating;
    return 1;
}

int CScollNewsCtrl::SaveSettings() {
    const NewsBarShared& shared = Shared();
    NewsBarSettings stored = shared.settings;
    if (shared.floatingForced)
        stored.flags = static_cast<WORD>((stored.flags & ~kNewsBarFloating) |
                                         (shared.storedFloating ? kNewsBarFloating : 0));
    return SaveNewsBarSettings(stored, shared.columns, ProfileFile()) ? 1 : 0;
}

CScollNewsCtrl* CScollNewsCtrl::CreateNewsBar(CWnd* dockParent, CWnd* target, const CString&,
                                              NewsBarTitlePainter painter) {
    NewsBarShared& shared = Shared();
    if (target != nullptr)
        shared.target = target;
    if (shared.dockParent == nullptr)
        shared.dockParent = dockParent;
    if (!shared.painter)
        shared.painter = std::move(painter);
    HiddenOwner();
    shared.floatingForced = shared.dockParent == nullptr;
    shared.storedFloating = false;
    auto bar = std::make_unique<CScollNewsCtrl>();
    if (shared.floatingForced)
        Settings().flags |= kNewsBarFloating;
    const bool floating = bar->IsFloating();
    const bool saved = !SavedFloatingRect().IsRectEmpty();
    const CRect rect = saved ? SavedFloatingRect() : kFirstFloatingRect;
    if (!bar->CreateWindowFor(floating, rect))
        return nullptr;
    if (floating) {
        if (!saved) {
            if (IsMultiLine())
                bar->SetWindowPos(nullptr, 0, 0, rect.Width(),
                                  kFloatingLines * bar->GetLineHeight() + kFloatingExtraHeight,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            bar->CenterWindow();
        }
        bar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    bar->RebuildItems();
    if (floating)
        bar->RecalcLayout(nullptr);
    shared.bars.push_back(bar.get());
    return bar.release();
}

bool CScollNewsCtrl::CreateWindowFor(bool floating, const CRect& rect) {
    NewsBarShared& shared = Shared();
    if (floating) {
        CWnd* owner = CWnd::FromHandle(HiddenOwner());
        return Create(WS_EX_TOPMOST, WS_POPUP | WS_THICKFRAME, rect, owner, 0, 0, 0) != FALSE;
    }
    return Create(0, WS_CHILD | WS_VISIBLE, rect, shared.dockParent, 0, 0, 0) != FALSE;
}

void CScollNewsCtrl::DestroyNewsBars(CScollNewsCtrl* bar) {
    SaveSettings();
    const std::vector<CScollNewsCtrl*> bars =
        bar != nullptr ? std::vector<CScollNewsCtrl*>{bar} : Shared().bars;
    for (CScollNewsCtrl* each : bars) {
        if (each->m_hWnd != nullptr)
            each->DestroyWindow();
        else
            delete each;
    }
}

void CScollNewsCtrl::PostNcDestroy() {
    if (!m_keepObject)
        delete this;
}

BOOL CScollNewsCtrl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT cursor,
                            UINT handCursor) {
    NewsBarShared& shared = Shared();
    shared.normalCursor = ::LoadCursor(nullptr, cursor != 0 ? MAKEINTRESOURCE(cursor) : IDC_ARROW);
    // The help program's hand cursor of the original has no counterpart here: the system's hand is
    // the same picture.
    shared.handCursor = ::LoadCursor(nullptr, handCursor != 0 ? MAKEINTRESOURCE(handCursor) : IDC_HAND);
    if (shared.className == nullptr)
        shared.className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (!CreateEx(exStyle, shared.className, "", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    if (Settings().scrollInterval != 0)
        m_timer = SetTimer(OwnTimerId(), static_cast<UINT>(Settings().scrollInterval), nullptr);
    return TRUE;
}

int CScollNewsCtrl::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_button = std::make_unique<CZovButton>();
    m_button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(1, 0, 16, 16), this, kNewsBarMenuButton);
    m_button->LoadBitmaps(10105);
    m_button->SetFaceStyle(CZovButton::kFaceFlat);
    m_button->SetToolTipText("操作");
    return 0;
}

void CScollNewsCtrl::OnDestroy() {
    if (m_timer != 0)
        KillTimer(m_timer);
    m_timer = 0;
    m_button.reset();
    UnregisterDataWindow(this);
    if (!m_keepObject)
        SaveSettings();
    CWnd::OnDestroy();
}

void CScollNewsCtrl::OnWindowPosChanged(WINDOWPOS* position) {
    CWnd::OnWindowPosChanged(position);
    if (!IsFloating())
        return;
    CRect screen;
    GetWindowRect(&screen);
    SaveFloatingRect(screen);
}
