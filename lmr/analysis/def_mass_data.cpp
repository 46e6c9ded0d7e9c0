/*
 * Hosts a grid beneath a head line that shows the grid's lower and upper bounds, with a button for
 * changing them. A factory registered under a command id creates the panel. The grid holds the
 * shared state: drawing, editing and request building reach it through MassGrid and check that it
 * exists. Messages from the parent side are either asks for request data or keys from the grid,
 * and the rest falls through to the base class.
 */
#include "lmr/analysis/def_mass_data.h"

#include "lmr/analysis/dlg_mass_setting.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_right_base.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/tables/command_ids.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"

IMPLEMENT_DYNCREATE(CDefMassData, CDefRightBase)

namespace {

// The colours of the panel head: the right-hand tables' field text on the quote head's background.
constexpr int kMassHeadTextColour = 141;
constexpr int kMassHeadBackColour = 154;

COLORREF MassColour(int id, COLORREF fallback) {
    const COLORREF* colour = GetColorValueRef(id);
    return colour != nullptr ? *colour : fallback;
}

// Initialising this constant registers the panel during the program's static initialisation,
// without a call from elsewhere.
const bool kMassDataPanelInstalled = [] {
    InstallMassDataPanel();
    return true;
}();

} // namespace

void InstallMassDataPanel() {
    RegisterRightPanel(kBottomLargeOrdersCommand, [] { return std::make_unique<CDefMassData>(); });
}

CDefMassData::~CDefMassData() {
    m_bandButton.reset();
    DestroyGrid();
}

CUOGridTable* CDefMassData::CreateGrid() {
    // A repeated call returns the grid already made, so there is no second window and its columns
    // are not applied again.
    if (m_grid != nullptr)
        return m_grid;
    CUOGridTable* grid = CreateGridWindow(new CGridMassData, kGridId);
    if (grid != nullptr) {
        TableUpdateParam columns;
        grid->ApplyTableUpdate(&columns);
    }
    return grid;
}

void CDefMassData::Layout(const RECT& rect) {
    if (m_grid == nullptr || m_grid->GetSafeHwnd() == nullptr)
        return;
    RECT place = rect;
    // Only the top moves, so the head's height is taken from the grid and the bottom edge stays in
    // place.
    place.top += kHeadHeight;
    m_grid->MoveWindow(&place, TRUE);
    m_grid->Invalidate(FALSE);
}

void CDefMassData::OnDraw(CDC* dc, const RECT& rect) {
    const CGridMassData* grid = MassGrid();
    if (dc == nullptr || grid == nullptr)
        return;
    const RECT strip{rect.left + kHeadTextLeft, rect.top, rect.right, rect.top + kHeadTextHeight};
    dc->FillSolidRect(&strip, MassColour(kMassHeadBackColour, RGB(0, 0, 0)));
    CFont* font = GridSettingsFont(CGridRightBase::kSideTableFontId);
    // Without a settings font the text is drawn in the font the context already has; old is then
    // null and nothing is put back below.
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(MassColour(kMassHeadTextColour, RGB(255, 255, 255)));
    const CString text = MassBandHeadText(grid->Settings().lowerBound, grid->Settings().upperBound);
    RECT place = strip;
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr)
        dc->SelectObject(old);
}

void CDefMassData::EditBand() {
    CGridMassData* grid = MassGrid();
    // The head text is built from the grid's settings on each draw, so an accepted change needs
    // just a repaint.
    if (grid != nullptr && EditMassBand(*grid, this) != 0)
        Invalidate(FALSE);
}

LRESULT CDefMassData::OnParentMessage(WPARAM wParam, LPARAM lParam) {
    auto* ask = reinterpret_cast<RightPanelAsk*>(lParam);
    CGridMassData* grid = MassGrid();
    // wParam carries either a command id or a grid's address, so lParam may be read as an ask only
    // after the id has matched.
    if (wParam == kBottomLargeOrdersCommand && ask != nullptr &&
        ask->panelId == static_cast<int>(kBottomLargeOrdersCommand)) {
        // Cleared before the early return, so a caller that gets 0 for a panel without a grid does
        // not read an old length.
        if (ask->length != nullptr)
            *ask->length = 0;
        if (grid == nullptr)
            return 0;
        const BYTE serial = ask->serial != nullptr ? static_cast<BYTE>(*ask->serial) : 0;
        return HandOverRequest(grid->MakeMassRequest(ask->stock, serial, 0), ask->length);
    }
    return OnListKey(wParam, lParam);
}

LRESULT CDefMassData::OnListKey(WPARAM wParam, LPARAM lParam) {
    // The grid is recognised by its object address, not its window handle. Anything else goes to
    // the base unchanged.
    if (m_grid == nullptr || wParam != reinterpret_cast<WPARAM>(m_grid) || lParam == 0)
        return CDefRightBase::OnParentMessage(wParam, lParam);
    // The arrows turn the page's lists rather than move through the trades; the other keys the
    // list offers go to the page as they are.
    MSG offered = *reinterpret_cast<const MSG*>(lParam);
    // Only the local copy is altered, so the sender's message keeps its key: VK_UP is passed on as
    // VK_PRIOR and VK_DOWN as VK_NEXT. The copy lasts just for the call below.
    if (offered.wParam == VK_UP || offered.wParam == VK_DOWN)
        offered.wParam = offered.wParam == VK_UP ? VK_PRIOR : VK_NEXT;
    return CDefRightBase::OnParentMessage(wParam, reinterpret_cast<LPARAM>(&offered));
}

LRESULT CDefMassData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The base must succeed first; passing on its -1 makes window creation fail before a child
        // button is made.
        if (CDefRightBase::WindowProc(message, wParam, lParam) == -1)
            return -1;
        m_bandButton = std::make_unique<CButtonST>();
        // A button that cannot be created does not fail the panel: the pointer is dropped and
        // creation still reports success.
        if (m_bandButton->Create("大单级别设置", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                 CRect(1, 0, 1 + kButtonSize, kButtonSize), this, kBandButtonId))
            m_bandButton->LoadBitmaps(kBandPictureId, RGB(255, 0, 255));
        else
            m_bandButton.reset();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kBandButtonId) {
        EditBand();
        return 0;
    }
    return CDefRightBase::WindowProc(message, wParam, lParam);
}
