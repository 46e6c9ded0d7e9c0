// The mouse wheel of a page: over another page the turn goes to that page; on a chart page each
// notch is a key (the next or previous instrument, or a step of the chart, as the settings say);
// in linked-window mode the notches move the report's row.
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/window_api.h"

#include <cstdlib>

namespace {
constexpr int kWheelNotch = 120;
// A wheel message posted on by a page carries this mark in its key-state word.
constexpr UINT kRepostedWheelMark = 0xF000;
constexpr int kTrendWheelOption = 26199;
constexpr int kKLineWheelOption = 26198;
constexpr int kWheelTrendViewType = 3;
constexpr int kWheelKLineViewType = 4;

struct WheelKeys {
    UINT forward = 0;
    UINT backward = 0;
};

// What the option says a notch does; a missing option keeps the first choice.
WheelKeys KeysOfOption(int optionId, const char* switchesInstrument, const char* stepsChart) {
    ZovSettingProperty* option =
        GetPublicData() != nullptr ? GetPublicData()->FindSettingProperty(optionId) : nullptr;
    if (option == nullptr || option->m_value == switchesInstrument)
        return {VK_PRIOR, VK_NEXT};
    if (option->m_value == stepsChart)
        return {VK_UP, VK_DOWN};
    return {};
}

bool IsWheelViewType(int viewType) {
    switch (viewType) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 17:
        return true;
    default:
        return false;
    }
}

// The trend and the K-line follow their options; the other chart pages step instruments.
WheelKeys KeysOfViewType(int viewType) {
    switch (viewType) {
    case kWheelTrendViewType:
        return KeysOfOption(kTrendWheelOption, "切换分时图合约", "切换多日分时图");
    case kWheelKLineViewType:
        return KeysOfOption(kKLineWheelOption, "切换k线图合约", "缩放k线图显示比例");
    default:
        return {VK_PRIOR, VK_NEXT};
    }
}

void PostKeys(CWnd* window, UINT key, int count) {
    if (key == 0)
        return;
    for (int i = 0; i < count; ++i)
        window->PostMessage(WM_KEYDOWN, key, 0);
}
} // namespace

BOOL CViewCutPage::OnMouseWheel(UINT flags, short delta, CPoint point) {
    return DoMouseWheel(flags, delta, point);
}

BOOL CViewCutPage::DoMouseWheel(UINT flags, short delta, CPoint point) {
    const UINT received = flags;
    const WPARAM marked =
        (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) | ((flags | kRepostedWheelMark) & 0xFFFF);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    if ((flags & kRepostedWheelMark) == kRepostedWheelMark) {
        flags &= 0x0FFF;
    } else if (CWnd* under = CWnd::FromHandlePermanent(::WindowFromPoint(point))) {
        if (auto* page = dynamic_cast<CViewCutPage*>(under); page != nullptr && page != this) {
            page->PostMessage(WM_MOUSEWHEEL, marked, at);
            return TRUE;
        }
        CWnd* parent = under->GetParent();
        auto* panel = dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
        if (panel != nullptr && panel->IsRightPanelView() && IsOfClassNamed(under, "CUOGridCtrl")) {
            panel->PostMessage(WM_MOUSEWHEEL, marked, at);
            return TRUE;
        }
    }
    if (IsRightPanelView()) {
        if (m_pLinkedPage != nullptr && ::IsWindow(m_pLinkedPage->m_hWnd))
            m_pLinkedPage->PostMessage(WM_MOUSEWHEEL, marked, at);
    } else {
        const int notches = delta / kWheelNotch;
        const int viewType = GetViewType(nullptr);
        if (!IsDisplayMode(2) && IsWheelViewType(viewType)) {
            const WheelKeys keys = KeysOfViewType(viewType);
            PostKeys(this, notches > 0 ? keys.forward : keys.backward, std::abs(notches));
        } else if (IsLinkedWindowMode()) {
            if (CWnd* table = GetLinkedTableWnd())
                table->SetFocus();
            PostKeys(this, notches > 0 ? VK_UP : VK_DOWN, std::abs(notches));
        }
    }
    return CScrollView::OnMouseWheel(received, delta, point);
}
