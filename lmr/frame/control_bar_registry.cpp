#include "lmr/frame/control_bar_registry.h"

#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/dialogs/dlg_tool_bar_main.h"
#include "lmr/frame/dialogs/dlg_tool_bar_page.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"

#include "platform/base/resting_state.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"

#include <string>

namespace {

std::map<WORD, ControlBarKindMaker>& KindMakers() {
    static std::map<WORD, ControlBarKindMaker> makers;
    return makers;
}

const platform::RestingState kindMakersState(
    "control bar kinds",
    [] {
        return KindMakers().empty() ? std::string()
                                    : std::to_string(KindMakers().size()) + " kinds registered";
    },
    [] { KindMakers().clear(); });

// The bar leaves its frame's list and its dock bar, lets go of its content and loses its window; a
// dialog tool bar then deletes itself.
void ReleaseBar(CControlBar* bar) {
    if (bar->m_pDockSite != nullptr)
        bar->m_pDockSite->RemoveControlBar(bar);
    if (bar->m_pDockBar != nullptr)
        bar->m_pDockBar->RemoveControlBar(bar);
    if (auto* dialogBar = dynamic_cast<CDlgToolBarBase*>(bar))
        dialogBar->ReleaseContent();
    if (HasLiveWindow(bar))
        bar->DestroyWindow();
}

// The class-library style each of the frames' own dialog bars is created with.
struct DialogBarKind {
    WORD id;
    UINT style;
};
constexpr DialogBarKind kDialogBarKinds[] = {
    {kStatusBarId, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {kSecondStatusBarId, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {kPageBarId, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {kMainBarId, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
};

CDlgToolBarBase* NewDialogBar(WORD id) {
    switch (id) {
    case kStatusBarId:
    case kSecondStatusBarId:
        return new CDlgToolBarStatus;
    case kPageBarId:
        return new CDlgToolBarPage;
    case kMainBarId:
        return new CDlgToolBarMain;
    default:
        return nullptr;
    }
}

// The information-tree bar is a docking-kit bar rather than a dialog bar.
CControlBar* CreateKitBar(CFrameWnd* frame, WORD id) {
    if (id != kInfoTreeBarId)
        return nullptr;
    auto* bar = new CDlgToolBarInfoTree;
    if (!bar->Create(frame, CDlgToolBarInfoTree::kStyle)) {
        if (bar->m_hWnd == nullptr)
            delete bar;
        return nullptr;
    }
    return bar;
}

CControlBar* CreateDialogBar(CFrameWnd* frame, WORD id) {
    for (const DialogBarKind& kind : kDialogBarKinds) {
        if (kind.id != id)
            continue;
        CDlgToolBarBase* bar = NewDialogBar(id);
        if (!bar->Create(frame, CDlgToolBarBase::kBarTemplateId, kind.style,
                         CDlgToolBarBase::kBarTemplateId)) {
            // A bar whose window was never made does not delete itself.
            if (bar->m_hWnd == nullptr)
                delete bar;
            return nullptr;
        }
        // The page bar builds its tab strip once it stands.
        if (auto* pageBar = dynamic_cast<CDlgToolBarPage*>(bar))
            pageBar->CreatePageTabs();
        return bar;
    }
    return nullptr;
}

} // namespace

ControlBarMapMember::~ControlBarMapMember() {
    LeaveControlBarMap();
}

void ControlBarMapMember::LeaveControlBarMap() {
    if (m_pMap == nullptr)
        return;
    ControlBarMap* map = m_pMap;
    m_pMap = nullptr;
    map->Forget(m_pBar);
}

ControlBarMap::~ControlBarMap() {
    for (auto& [id, bar] : m_bars)
        if (auto* member = dynamic_cast<ControlBarMapMember*>(bar))
            member->m_pMap = nullptr;
}

CControlBar* ControlBarMap::Find(WORD id) const {
    const auto found = m_bars.find(id);
    return found != m_bars.end() ? found->second : nullptr;
}

CControlBar* ControlBarMap::Register(WORD id, CControlBar* bar) {
    if (CControlBar* known = Find(id))
        return known;
    if (bar == nullptr)
        return nullptr;
    m_bars[id] = bar;
    if (auto* member = dynamic_cast<ControlBarMapMember*>(bar)) {
        member->m_pMap = this;
        member->m_pBar = bar;
    }
    return bar;
}

void ControlBarMap::Forget(CControlBar* bar) {
    for (auto it = m_bars.begin(); it != m_bars.end();)
        it = it->second == bar ? m_bars.erase(it) : std::next(it);
}

void ControlBarMap::Release(WORD id, BOOL bDestroy) {
    CControlBar* bar = Find(id);
    if (bar == nullptr)
        return;
    m_bars.erase(id);
    if (auto* member = dynamic_cast<ControlBarMapMember*>(bar))
        member->m_pMap = nullptr;
    if (bDestroy)
        ReleaseBar(bar);
}

void ControlBarMap::ReleaseAll(BOOL bDestroy) {
    while (!m_bars.empty())
        Release(m_bars.begin()->first, bDestroy);
}

void ControlBarMap::ForEach(const std::function<void(CControlBar*)>& visit) const {
    for (const auto& [id, bar] : m_bars)
        visit(bar);
}

CControlBar* FindControlBar(ControlBarMap* map, WORD id) {
    return map != nullptr ? map->Find(id) : nullptr;
}

CControlBar* RegisterControlBar(ControlBarMap* map, WORD id, CControlBar* bar) {
    return map != nullptr ? map->Register(id, bar) : nullptr;
}

void ReleaseControlBar(ControlBarMap* map, WORD id, BOOL bDestroy) {
    if (map != nullptr)
        map->Release(id, bDestroy);
}

void ReleaseAllControlBars(ControlBarMap* map, BOOL bDestroy) {
    if (map != nullptr)
        map->ReleaseAll(bDestroy);
}

CControlBar* CreateControlBar(ControlBarMap* map, CFrameWnd* frame, CView* view, WORD id) {
    if (map == nullptr || frame == nullptr || frame->m_hWnd == nullptr)
        return nullptr;
    if (CControlBar* known = map->Find(id)) {
        if (HasLiveWindow(known))
            return known;
        ReleaseControlBar(map, id, TRUE);
    }
    CControlBar* bar = nullptr;
    if (const auto kind = KindMakers().find(id); kind != KindMakers().end())
        bar = kind->second(frame, view, id);
    else if (id == kInfoTreeBarId)
        bar = CreateKitBar(frame, id);
    else
        bar = CreateDialogBar(frame, id);
    if (bar == nullptr)
        return nullptr;
    // The frame neither finds the bar by its control id nor destroys it: the map does.
    frame->RemoveControlBar(bar);
    return map->Register(id, bar);
}

ControlBarKindRegistration RegisterControlBarKind(WORD id, ControlBarKindMaker maker) {
    KindMakers()[id] = std::move(maker);
    return ControlBarKindRegistration(id);
}

ControlBarKindRegistration&
ControlBarKindRegistration::operator=(ControlBarKindRegistration&& other) noexcept {
    if (this != &other) {
        if (m_id != 0)
            KindMakers().erase(m_id);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

ControlBarKindRegistration::~ControlBarKindRegistration() {
    if (m_id != 0)
        KindMakers().erase(m_id);
}
