/*
 * Builds two docked bars that own no drawing and fill themselves with child strips obtained
 * through the callbacks of a ButtonStripKit. CreateOnMainFrame goes through CreateStripsBar, which
 * creates the window, loads the strips and only then has the frame lay out its bars.
 * RecalcContentLayout asks the kit for the preferred sizes afresh on each run, so a strip that has
 * changed its size needs just another run. A slot in m_strips may be null, so layout and updates
 * test it with HasLiveWindow before use.
 */
#include "lmr/ui/dlg_tool_bar_main_strips.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/win_thread.h"

IMPLEMENT_DYNAMIC(CDlgToolBarStrips, CDlgToolBarBase)
IMPLEMENT_DYNAMIC(CDlgToolBarMainEx, CDlgToolBarStrips)
IMPLEMENT_DYNAMIC(CDlgToolBarMainLeft, CDlgToolBarStrips)

namespace {

// The length across the whole frame of a bar that spans it.
constexpr int kSpanning = 0xFFFF;
constexpr int kStripsDefaultSide = 20;
constexpr char kButtonFile[] = "TopTitleButton.cfg";

template <typename Bar>
Bar* CreateStripsBar(CFrameWnd* main, ButtonStripKit kit, UINT templateId, CSize size) {
    auto* bar = new Bar(std::move(kit));
    if (!bar->Create(main, templateId, Bar::kStyle, templateId)) {
        if (bar->m_hWnd == nullptr)
            delete bar;
        return nullptr;
    }
    // The strips become children of the bar's window, so they can be loaded only once Create has
    // succeeded.
    bar->LoadStrips();
    // Replaces the constructor's 20 by 20 before the frame is laid out: 0xFFFF by 27 for the top
    // bar, 56 by 0xFFFF for the left one.
    bar->m_sizeDefault = size;
    main->RecalcLayout();
    return bar;
}

} // namespace

CDlgToolBarStrips::CDlgToolBarStrips(ButtonStripKit kit) : m_kit(std::move(kit)) {
    m_sizeDefault = m_sizeSaved = CSize(kStripsDefaultSide, kStripsDefaultSide);
}

void CDlgToolBarStrips::OnLButtonDown(UINT nFlags, CPoint point) {
    // Calls CDialogBar directly, so the press does not reach the handler of CDlgToolBarBase.
    CDialogBar::OnLButtonDown(nFlags, point);
}

int CDlgToolBarStrips::OnCreateBar(LPCREATESTRUCT) {
    // A -1 from the default handling is passed on, which makes the window's creation fail.
    return Default() == -1 ? -1 : 0;
}

void CDlgToolBarStrips::OnMouseMove(UINT, CPoint) {
    Default();
}

BOOL CDlgToolBarStrips::OnEraseBkgnd(CDC*) {
    // TRUE reports the background as erased, so Windows does not fill it before the strips paint.
    return TRUE;
}

void CDlgToolBarStrips::OnDestroy() {
    // The strips go with the bar's window, as its children.
    CDialogBar::OnDestroy();
}

void CDlgToolBarStrips::SaveBarSize() {}

CSize CDlgToolBarStrips::GetDefaultSize() {
    return CSize(kStripsDefaultSide, kStripsDefaultSide);
}

template <size_t N>
void CDlgToolBarStrips::MakeStrips(const std::array<int, N>& groups, std::array<CWnd*, N>& strips, UINT id,
                                   UINT style) {
    // Only empty slots are filled, so a second LoadStrips makes no duplicates. The strips of one
    // bar share one id and are told apart by their position in the array.
    for (size_t i = 0; i < N; ++i)
        if (strips[i] == nullptr && m_kit.make)
            strips[i] = m_kit.make(this, {groups[i], 1, kButtonFile, 1, 0, 0}, id, style, id);
}

template <size_t N> void CDlgToolBarStrips::DestroyStrips(std::array<CWnd*, N>& strips) {
    for (CWnd*& strip : strips) {
        // A strip deletes itself as its window goes.
        if (HasLiveWindow(strip))
            strip->DestroyWindow();
        // Clearing the slot keeps later calls off the deleted strip and lets MakeStrips fill the
        // place again.
        strip = nullptr;
    }
}

CRect CDlgToolBarStrips::PreferredRectOf(CWnd* strip) const {
    // Without the callback a strip counts as 0 by 0; in the top row the last strip then takes the
    // full width.
    return m_kit.preferredRect ? m_kit.preferredRect(strip) : CRect(0, 0, 0, 0);
}

CDlgToolBarMainEx::CDlgToolBarMainEx(ButtonStripKit kit) : CDlgToolBarStrips(std::move(kit)) {}

CDlgToolBarMainEx* CDlgToolBarMainEx::CreateOnMainFrame(CFrameWnd* main, ButtonStripKit kit) {
    return CreateStripsBar<CDlgToolBarMainEx>(main, std::move(kit), kBarTemplateId,
                                              CSize(kSpanning, kHeight));
}

int CDlgToolBarMainEx::LoadStrips() {
    MakeStrips(kGroups, m_strips, kBarTemplateId, kStyle);
    RecalcContentLayout();
    return 0;
}

void CDlgToolBarMainEx::RecalcContentLayout() {
    if (m_hWnd == nullptr)
        return;
    CRect row;
    GetClientRect(&row);
    const LONG right = row.right;
    int before = 0;
    // Each strip starts where the last placed one ended: widths 40, 60 and 30 give left edges 0,
    // 40 and 100. A missing strip takes no room, because its turn leaves both row.left and before
    // as they were.
    for (size_t i = 0; i < m_strips.size(); ++i) {
        CWnd* strip = m_strips[i];
        if (!HasLiveWindow(strip))
            continue;
        const int width = PreferredRectOf(strip).right;
        row.left += before;
        row.right = i + 1 == m_strips.size() ? right : row.left + width;
        strip->MoveWindow(&row, TRUE);
        before = width;
    }
}

void CDlgToolBarMainEx::UpdateLinkedStrip(int number, UINT command) {
    // Group 14 stands third in kGroups, so this gives 2. The result is used as an index unchecked,
    // so kLinkedGroup must stay in the table.
    const auto linked = std::find(kGroups.begin(), kGroups.end(), kLinkedGroup) - kGroups.begin();
    CWnd* strip = m_strips[linked];
    if (!HasLiveWindow(strip))
        return;
    if (m_kit.updateLinkedGroup)
        m_kit.updateLinkedGroup(strip, number, command, this);
    // The callback may have changed the strip's preferred width, which moves the strips to its
    // right.
    RecalcContentLayout();
    strip->Invalidate();
}

void CDlgToolBarMainEx::ReleaseContent() {
    DestroyStrips(m_strips);
}

CDlgToolBarMainLeft::CDlgToolBarMainLeft(ButtonStripKit kit) : CDlgToolBarStrips(std::move(kit)) {}

CDlgToolBarMainLeft* CDlgToolBarMainLeft::CreateOnMainFrame(CFrameWnd* main, ButtonStripKit kit) {
    return CreateStripsBar<CDlgToolBarMainLeft>(main, std::move(kit), kSecondBarTemplateId,
                                                CSize(kWidth, kSpanning));
}

int CDlgToolBarMainLeft::LoadStrips() {
    MakeStrips(kGroups, m_strips, kSecondBarTemplateId, kStyle);
    RecalcContentLayout();
    return 0;
}

void CDlgToolBarMainLeft::RecalcContentLayout() {
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // With no upper strip the split falls to the top edge, and the lower strip gets the whole
    // column.
    const LONG split = HasLiveWindow(m_strips[0]) ? PreferredRectOf(m_strips[0]).bottom : client.top;
    if (HasLiveWindow(m_strips[0]))
        m_strips[0]->MoveWindow(CRect(client.left, client.top, client.right, split), TRUE);
    if (HasLiveWindow(m_strips[1]))
        m_strips[1]->MoveWindow(CRect(client.left, split, client.right, client.bottom), TRUE);
}

void CDlgToolBarMainLeft::UpdateSelectedButton() {
    if (HasLiveWindow(m_strips[0]))
        if (m_kit.reload)
            m_kit.reload(m_strips[0]);
}

void CDlgToolBarMainLeft::UpdateMainWindowSelection() {
    CWnd* main = AfxGetMainWnd();
    CDlgToolBarMainLeft* found = nullptr;
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    ::EnumChildWindows(
        main->m_hWnd,
        [](HWND window, LPARAM result) -> BOOL {
            // FromHandlePermanent gives null for a window without a lasting object, and the cast
            // then gives null too, so the search goes on. Returning FALSE stops it at the first
            // bar found.
            auto* bar = dynamic_cast<CDlgToolBarMainLeft*>(CWnd::FromHandlePermanent(window));
            if (bar != nullptr)
                *reinterpret_cast<CDlgToolBarMainLeft**>(result) = bar;
            return bar == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found != nullptr)
        found->UpdateSelectedButton();
}

void CDlgToolBarMainLeft::ReleaseContent() {
    DestroyStrips(m_strips);
}
