// Where the bottom panel puts its title, form and tab panel, and which of its panels are shown.
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_r_user_define.h"
#include "lmr/chart/tables/draw_dragon.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_foreign_form.h"
#include "lmr/chart/tables/draw_r_futures_form.h"
#include "lmr/chart/tables/draw_r_futures_total_table.h"
#include "lmr/chart/tables/draw_r_futures_value.h"
#include "lmr/chart/tables/draw_r_hk_form.h"
#include "lmr/chart/tables/draw_r_hk_table_borker.h"
#include "lmr/chart/tables/draw_r_hk_table_line.h"
#include "lmr/chart/tables/draw_r_hk_table_order.h"
#include "lmr/chart/tables/draw_r_hk_table_quote.h"
#include "lmr/chart/tables/draw_r_hk_table_static.h"
#include "lmr/chart/tables/draw_r_hk_value.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_r_stock_bs_ten.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/chart/tables/draw_spread.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/tables/right_disp_base.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/wnd.h"

namespace {

// A page in this state drops the form on the table tabs and on the futures tick tab.
constexpr DWORD kViewSeparateMode = 0x1000000;
constexpr int kButtonSize = 16;
// The page style that leaves a gap under the futures statistics.
constexpr int kFuturesValueShortStyle = 0x10;

int HeightOf(const CUOBase* object) {
    RECT r{};
    object->GetRect(&r);
    return r.bottom - r.top;
}

// Turns a negative height or width into zero by moving the top or left edge. With top 700 and
// bottom 699 the result is 699 to 699.
void Collapse(RECT* r) {
    if (r->bottom - r->top <= 0)
        r->top = r->bottom;
    if (r->right - r->left <= 0)
        r->left = r->right;
}

} // namespace

// An unchanged rectangle causes no layout here, so a change of tab, form or compact state needs
// its own call to Layout.
BOOL CCutRBottom::SetRect(const RECT& rect, CUOView* view) {
    const BOOL changed = CUODrawObj::SetRect(rect, view);
    if (changed)
        Layout(rect, view, 1);
    return changed;
}

// Spares currentForm, so it must run after SelectForm has chosen it; otherwise the new form would
// be hidden and the old one left visible.
void CCutRBottom::HideOtherForms() {
    if (m_view == nullptr)
        return;
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile.
    for (CDrawRTable* form :
         {static_cast<CDrawRTable*>(indexForm), static_cast<CDrawRTable*>(stockForm),
          static_cast<CDrawRTable*>(bondForm), static_cast<CDrawRTable*>(fundForm),
          static_cast<CDrawRTable*>(hkForm), static_cast<CDrawRTable*>(foreignForm),
          static_cast<CDrawRTable*>(hkQuoteB), static_cast<CDrawRTable*>(futuresFormA),
          static_cast<CDrawRTable*>(futuresFormB), static_cast<CDrawRTable*>(futuresFormC),
          static_cast<CDrawRTable*>(futuresFormD), static_cast<CDrawRTable*>(bookForm),
          static_cast<CDrawRTable*>(extInfoForm)}) {
        if (form != nullptr && form != currentForm)
            form->SetVisible(FALSE, m_view, TRUE);
    }
}

// The title keeps its own height, and its width follows the panel.
void CCutRBottom::PlaceTitle(const RECT& rect) {
    CDrawRStockTitle* title = GetTitle();
    title->SetRect(RECT{rect.left, rect.top, rect.right, rect.top + HeightOf(title)}, m_view);
    if (m_buttons1.GetCount() > 0)
        m_buttons1.GetButton(0)->rect = RECT{rect.right - kButtonSize, rect.top, rect.right, kButtonSize};
}

// The steps depend on each other: SelectForm chooses the form, the title's bottom gives the form
// its top, and the form's bottom gives the tab panel its top. Returns 0 while no tab is set and 1
// otherwise.
int CCutRBottom::Layout(const RECT& rect, CUOView* view, int) {
    if (tabId == -1)
        return 0;
    SelectForm();
    // The title takes the whole panel here, and neither a form nor a tab panel is placed.
    if (tabId == kBottomTitleOnlyCommand) {
        GetTitle()->SetRect(rect, view);
        return 1;
    }
    HideOtherForms();
    PlaceTitle(rect);
    RECT area = rect;
    // Holds the title's place, below which a compact tab starts. PlaceCurrentForm empties it when
    // the title gives up its row.
    RECT upper = RectOf(titlePanel);
    const RECT formRect = PlaceCurrentForm(rect, view, &area, &upper);
    Collapse(&area);
    PlaceTab(rect, view, upper, area, formRect);
    return 1;
}

// Places the form and cuts its height off the top of the area. Without a form, area and upper stay
// as they were and the returned rectangle is empty.
RECT CCutRBottom::PlaceCurrentForm(const RECT& rect, CUOView* view, RECT* area, RECT* upper) {
    if (currentForm == nullptr)
        return RECT{};
    // In the extended mode the form starts at the top and the title is not shown.
    const bool extended = mode == 19;
    if (extended)
        titlePanel->SetVisible(FALSE, view, FALSE);
    // With a title ending at 20 and a form 120 high, the form runs from 20 to 140, and in the
    // extended mode from 0 to 120.
    const int top = extended ? 0 : upper->bottom;
    RECT form{area->left, top, area->right, top + HeightOf(currentForm)};
    // On a past day's view the form is stretched to the panel's bottom. In a panel ending at 700
    // the area then runs from 700 to 699, which Layout collapses to zero height.
    if (view != nullptr && view->TestState(kPastDayStyle))
        form.bottom = rect.bottom;
    currentForm->SetRect(form, view);
    // The rectangle is read back after SetRect, so the tab panel starts where the form really
    // ends, even if the form did not keep the one it was given.
    const RECT formRect = RectOf(currentForm);
    area->top = formRect.bottom;
    // This pixel and the 3 that the detail tabs take off leave 4 free at the bottom: in a panel
    // ending at 700 the detail may reach 696.
    area->bottom -= 1;
    // The title is hidden in this mode, so an empty rectangle lets compact tabs start near 0
    // instead of below a title.
    if (extended)
        *upper = RECT{};
    return formRect;
}

// The area is a copy, so what a tab cuts from it does not reach Layout. A tab id that matches no
// case and is no window tab changes nothing.
void CCutRBottom::PlaceTab(const RECT& rect, CUOView* view, const RECT& upper, RECT area,
                           const RECT& formRect) {
    const bool splitState = view != nullptr && view->TestState(CUOView::kSplitState);
    switch (tabId) {
    case kBottomFormCommand:
    case kBottomEtfCommand:
    case kBottomFuturesFormCommand:
    case kBottomForeignFormCommand:
    case kBottomWindowFormCommand:
        // The five form tabs are reported to the view under one id, and they get the form's
        // rectangle because no panel stands below it.
        ShowPanels(currentForm, nullptr, kBottomFormCommand, formRect);
        if (view != nullptr)
            view->RedrawObject(this);
        break;
    case kBottomFullTicksCommand:
        PlaceFullTicksTab(view, upper, area);
        break;
    case kBottomTicksCommand:
    case kBottomBookCommand:
    case kBottomExtInfoCommand:
    case kBottomLevel2TicksCommand:
    case kBottomStatisticsCommand:
    case kBottomForecastCommand:
    case kBottomStockPickCommand:
    case kBottomMovesCommand:
        PlaceTicksTab(upper, area, splitState);
        break;
    case kBottomMoveCostCommand:
    case kBottomDealerCommand:
        PlaceUserPane(tabId, rect, area);
        break;
    case kBottomExplanationCommand:
    case kBottomPieChartCommand:
        area.bottom -= 3;
        GetUserPane(tabId)->SetRect(area, view);
        ShowPanels(currentForm, GetUserPane(tabId), tabId, area);
        break;
    case kBottomPriceTableCommand: {
        // The chart takes the whole area below the title unless it shows a past day or is compact.
        const bool showForm = (spreadPanel != nullptr && spreadPanel->HasStyle(kPastDayStyle)) ||
                              IsCompact(kBottomPriceTableCommand) || splitState;
        // The callee expects to be told when to hide the form, hence the negation. Compact works
        // the other way round here than on the tick tabs: it brings the form back.
        PlaceDetailTab(kBottomPriceTableCommand, upper, area, !showForm, spreadPanel);
        break;
    }
    case kMinuteChartCommand:
    case kBottomIndexCommand:
        PlaceTrendTab(upper, area, splitState);
        break;
    case kBottomTitleBandCommand:
        ShowPanels(nullptr, nullptr, kBottomTitleBandCommand, RECT{0, upper.bottom, 0, 20});
        break;
    case kBottomHKQuoteCommand:
        PlaceTable(tabId, hkQuoteA, area, FALSE);
        break;
    case kBottomHKOrderCommand:
        PlaceTable(tabId, hkOrder, area, FALSE);
        break;
    case kBottomHKWarrantQuoteCommand:
        PlaceTable(tabId, hkQuoteB, area, FALSE);
        break;
    case kBottomHKRelatedCommand:
        PlaceTable(tabId, hkLine, area, TRUE);
        break;
    case kBottomHKStaticCommand:
        PlaceTable(tabId, hkStaticA, area, FALSE);
        break;
    case kBottomHKValueCommand:
        PlaceTable(tabId, hkValueA, area, FALSE);
        break;
    case kBottomHKWarrantStaticCommand:
        PlaceTable(tabId, hkStaticB, area, FALSE);
        break;
    case kBottomHKWarrantValueCommand:
        PlaceTable(tabId, hkValueB, area, FALSE);
        break;
    case kBottomFuturesValueCommand:
        // PlaceTable can take this gap back. From an area 200 high, a table 150 high gets 190, but
        // one 195 high gets 195.
        if (GetPublicData()->TestWindowStyle(kFuturesValueShortStyle))
            area.bottom -= 10;
        PlaceTable(tabId, futuresValue, area, FALSE);
        break;
    case kBottomFuturesTotalCommand:
        PlaceTable(tabId, futuresTotal, area, TRUE);
        break;
    case kBottomBuyBrokersCommand:
    case kBottomSellBrokersCommand:
    case kBottomBuyBrokerNamesCommand:
    case kBottomSellBrokerNamesCommand:
        PlaceTable(tabId, hkBrokers[tabId - kBottomBrokerCommands.first], area, TRUE);
        break;
    case kBottomPanelWindowCommand:
        PlaceWebWindowTab(rect, view, area);
        break;
    case kBottomLargeOrdersCommand:
        // No form or tab panel is shown, and the view receives the whole panel rectangle, the
        // title's row included.
        ShowPanels(nullptr, nullptr, kBottomLargeOrdersCommand, rect);
        break;
    case kBottomFuturesTicksCommand:
        PlaceFuturesTicksTab(view, area, splitState);
        break;
    default:
        // The window tabs form a range of commands, which a case label cannot test.
        if (kBottomWindowTabCommands.Contains(tabId))
            PlaceWindowTab(upper, area, splitState);
        break;
    }
}

// The form is never shown on this tab, so the list starts right at the title's bottom whether the
// tab is compact or not.
void CCutRBottom::PlaceFullTicksTab(CUOView* view, const RECT& upper, RECT area) {
    area.top = upper.bottom;
    area.bottom -= 3;
    if (currentDetail != nullptr)
        currentDetail->SetRect(area, view);
    ShowPanels(nullptr, currentDetail, kBottomFullTicksCommand, area);
}

void CCutRBottom::PlaceTicksTab(const RECT& upper, const RECT& area, bool splitState) {
    // The compact flag consulted is that of the tick tab, whichever of the tabs sent here is
    // current.
    const bool hideForm = (currentDetail != nullptr && currentDetail->HasStyle(kPastDayStyle)) ||
                          IsCompact(kBottomTicksCommand) || splitState;
    // The statistics and display panels stand where the detail stands, under their own tab.
    const bool ownTab =
        tabId >= static_cast<int>(kBottomStatisticsCommand) && tabId <= static_cast<int>(kBottomMovesCommand);
    CUODrawObj* panel = currentDetail;
    if (tabId == kBottomStatisticsCommand)
        panel = dragonPanel;
    else if (ownTab)
        panel = GetDisplayPanel(tabId);
    // Tabs without their own panel are passed on as the tick tab, so ShowPanels offers the area to
    // the trading window for them too.
    PlaceDetailTab(ownTab ? tabId : kBottomTicksCommand, upper, area, hideForm, panel);
}

void CCutRBottom::PlaceTrendTab(const RECT& upper, RECT area, bool splitState) {
    const bool hideForm = IsCompact(tabId) || splitState;
    if (hideForm)
        area.left += 1;
    PlaceDetailTab(tabId, upper, area, hideForm, tabId == kMinuteChartCommand ? trendPane : indexTrendPane);
}

void CCutRBottom::PlaceWebWindowTab(const RECT& rect, CUOView* view, RECT area) {
    // Without a visible live window the method leaves before ShowPanels, so panel visibility stays
    // as it was.
    if (webWindow == nullptr || !webWindow->IsWindowVisible() || !::IsWindow(webWindow->GetSafeHwnd()))
        return;
    area.top = rect.top + HeightOf(titlePanel);
    area.bottom -= 3;
    // The layout works in logical units while MoveWindow expects device ones, so the rectangle is
    // converted first. ShowPanels below then passes on the converted rectangle.
    if (view != nullptr)
        view->LogicalToDeviceRect(&area);
    webWindow->MoveWindow(&area, TRUE);
    ShowPanels(nullptr, nullptr, kBottomPanelWindowCommand, area);
}

void CCutRBottom::PlaceFuturesTicksTab(CUOView* view, RECT area, bool splitState) {
    if (currentDetail == nullptr)
        return;
    const bool dropForm = currentDetail->HasStyle(kPastDayStyle) || IsCompact(tabId) || splitState ||
                          (view != nullptr && view->TestPageState(kViewSeparateMode));
    // A table never gets less than its own height.
    const int natural = HeightOf(currentDetail);
    // An area from 500 to 600 and a table 140 high give 500 to 640, so the list may reach past the
    // area it was given.
    if (area.bottom - area.top < natural)
        area.bottom = area.top + natural;
    currentDetail->SetRect(area, view);
    ShowPanels(dropForm ? nullptr : currentForm, currentDetail, tabId, area);
    if (view != nullptr)
        view->RedrawObject(this);
}

// There is no panel object to place. The area goes to the view through ShowPanels, and the view is
// told there which window belongs in it.
void CCutRBottom::PlaceWindowTab(const RECT& upper, RECT area, bool splitState) {
    CDrawRTable* form = currentForm;
    if (IsCompact(tabId) || splitState) {
        form = nullptr;
        area.top = upper.bottom + 2;
    }
    area.bottom -= 3;
    ShowPanels(form, nullptr, tabId, area);
}

void CCutRBottom::PlaceUserPane(int tab, const RECT& rect, RECT area) {
    CCutRUserDefine* pane = GetUserPane(tab);
    const int titleHeight = HeightOf(GetTitle());
    // The pane starts at the panel's top and not below the form, because its icons share the
    // title's row.
    area.top = rect.top;
    area.bottom -= 3;
    if (!IsSplitSubView()) {
        if (tab == kBottomDealerCommand) {
            titlePanel->SetVisible(FALSE, m_view, FALSE);
            // The dealer pane leaves the title's row free. With a title 20 high it starts at 20,
            // while the moving-cost pane starts at 0.
            area.top = rect.top + titleHeight;
        }
        pane->SetRect(area, m_view);
        ShowPanels(nullptr, pane, tab, area);
        return;
    }
    pane->SetRect(area, m_view);
    // In a split view both tabs are reported under the moving-cost id.
    ShowPanels(nullptr, pane, kBottomMoveCostCommand, area);
    pane->AttachToFrame(1);
    // This must come after ShowPanels, which makes the title visible again in modes other than 19.
    titlePanel->SetVisible(FALSE, m_view, FALSE);
    titlePanel->SetRect(RECT{rect.left, rect.top, rect.right, rect.top + titleHeight}, m_view);
}

// The tab panels below the form: compact (or in a split view) they take the form's place too.
void CCutRBottom::PlaceDetailTab(int id, const RECT& upper, RECT area, BOOL hideForm, CUODrawObj* panel) {
    // With a title ending at 20, a compact tab's panel starts at 21; otherwise it starts where the
    // form ends.
    if (hideForm)
        area.top = upper.bottom + 1;
    area.bottom -= 3;
    if (panel != nullptr)
        panel->SetRect(area, m_view);
    // This runs even when the panel is null, so the previous tab's panels are still hidden.
    ShowPanels(hideForm ? nullptr : currentForm, panel, id, area);
}

// Places a table under the form. A fixed table gets exactly its own height; another one takes the
// whole area and grows beyond it if the area is too low. A null table leaves the shown panels
// unchanged.
void CCutRBottom::PlaceTable(int id, CDrawRTable* table, RECT area, BOOL fixed) {
    if (table == nullptr)
        return;
    const bool dropForm = table->HasStyle(kPastDayStyle) || IsCompact(id) ||
                          (m_view != nullptr && (m_view->TestState(CUOView::kSplitState) ||
                                                 m_view->TestPageState(kViewSeparateMode)));
    const int natural = HeightOf(table);
    // For an area from 500 to 696 and a table 150 high, fixed ends it at 650 and otherwise it ends
    // at 696.
    if (fixed || area.bottom - area.top < natural)
        area.bottom = area.top + natural;
    table->SetRect(area, m_view);
    ShowPanels(dropForm ? nullptr : currentForm, table, id, area);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

// Decides which of the panel's own objects are visible and then tells the view about the area.
// Either pointer may be null to show nothing in that place, but the entries of ownPanels must not
// be null.
void CCutRBottom::ShowPanels(CUODrawObj* form, CUODrawObj* panel, int id, const RECT& area) {
    for (CUODrawObj* own : ownPanels) {
        // A trend pane is visible just when it is the tab's panel. Being the active pane is not
        // enough for it, unlike for the other panels below.
        if (own == trendPane || own == indexTrendPane) {
            if (own == panel)
                own->SetVisible(TRUE, m_view, FALSE);
            else
                own->SetVisible(FALSE, m_view, TRUE);
            continue;
        }
        // The title stays shown with whatever tab is current, except in the extended mode, where
        // the form takes its row.
        const bool shown =
            own == panel || own == form || own == activePane || (mode != 19 && own == titlePanel);
        own->SetVisible(shown, m_view, TRUE);
    }
    if (m_view == nullptr)
        return;
    // The notices take an address, and a copy keeps them away from the caller's rectangle.
    RECT tabArea = area;
    // The view moves its visible trading window into the detail area.
    if (id == kBottomTicksCommand)
        NotifyView(kTradeWindowCommand, 0, &tabArea);
    else
        m_view->PanelRectChanged(id == kBottomTitleBandCommand ? 1 : 0, tabArea);
    NotifyView(kBottomPanelWindowCommand, id == kBottomPanelWindowCommand ? 3 : 4, nullptr);
    // Each side window gets a notice on each call: the one matching id receives the area, the
    // others a null one. Leaving out the others would let the previous tab's window stay on
    // screen.
    for (UINT window = kBottomSideWindowCommands.first; window <= kBottomSideWindowCommands.last; ++window) {
        if (static_cast<int>(window) == id)
            NotifyView(window, 0, &tabArea);
        else
            m_view->OnPanelNotice(window, nullptr);
    }
}

void CCutRBottom::Draw(CDC* dc, CUOView*) {
    // The buttons are drawn just in a split sub view, at the right end of the panel's top row.
    if (IsSplitSubView())
        m_buttons1.DrawRightAligned(dc,
                                    RECT{m_rect.right - kButtonSize, m_rect.top, m_rect.right, kButtonSize});
}
