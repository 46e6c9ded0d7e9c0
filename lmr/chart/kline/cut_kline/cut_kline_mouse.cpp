// The K-line pane's mouse: the theme button and the main title's commands, the active figure, a
// press that switches the cross cursor or drags the bars, the release after a value-axis drag, the
// cross and its labels following the pointer, the right press that opens the context menu at once,
// the right release handed to the figure under it, and the time-axis strip of the bottom figure.
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/gdi/cdc.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <memory>

namespace {

// The page shows the theme menu at the point this message names.
constexpr UINT kThemeMenuMessage = 41439;
// A press this close to the right end of the main title overlays an instrument.
constexpr int kOverlayTitleReach = 20;
// Styles of the indicators of expert-system signs: a press on them is not the figure's.
constexpr DWORD kPressSignStyles = 2 | 4 | 8;
// OnContextMenu passes 1 as the flags for an indicator with one of these styles.
constexpr DWORD kMenuIndicatorStyles = 0x20000000 | 0x40000000 | 0x80000000;
// The page hears of every double click.
constexpr int kDoubleClickNotice = 17;
// Hint kinds the figures answer with.
constexpr BYTE kHintConsumed = 21;
constexpr BYTE kHintConsumedToo = 20;
// Counts as consumed for a left press; the right press tests just the two kinds above.
constexpr BYTE kHintConsumedPress = 19;
constexpr BYTE kHintRedrawPane = 14;
constexpr BYTE kHintRedrawPaneToo = 15;
constexpr BYTE kHintRedrawFigure = 0;
constexpr BYTE kHintSelectFigure = 16;
// Goes the other way: the pane puts it into the hint before it offers a press to a figure a second
// time.
constexpr BYTE kHintPlain = 1;

bool RedrawsPane(BYTE kind) {
    return kind == kHintRedrawPane || kind == kHintRedrawPaneToo;
}

// The position in this table is the index GetEventThemeName takes, so reordering the entries
// changes what an index means.
const char* const kEventThemes[] = {"全部主题", "非农",     "EIA原油",  "美联储",   "全部央行",
                                    "地缘局势", "持仓库存", "突发事件", "经济指标", "不显示"};

} // namespace

// An index outside 0 to 9, such as -1 or 10, gives an empty text.
CString CCutTechAnalysis::GetEventThemeName(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kEventThemes)) ? CString(kEventThemes[index])
                                                                           : CString();
}

// The rectangle is empty when there is no active figure or the figure has no graphics.
RECT CCutTechAnalysis::GetCursorRect() {
    RECT chart{};
    if (m_pActiveFigure != nullptr && m_pActiveFigure->GetGraphics() != nullptr)
        chart = m_pActiveFigure->GetGraphics()->GetChartRect();
    return chart;
}

// The base result decides just whether the axis texts are forgotten; the answer is 0 on both
// paths.
int CCutTechAnalysis::HideCursor() {
    if (CCutBase::HideCursor() == 0)
        return 0;
    m_tip.ForgetAxisTexts();
    return 0;
}

int CCutTechAnalysis::HideCursorIfOutside() {
    if (CCutBase::HideCursorIfOutside() == 0)
        return 0;
    m_tip.ForgetAxisTexts();
    return 0;
}

// The base pane answers first. After that the time axis counts as hit, except in pan mode or when
// there is no bottom figure.
BOOL CCutTechAnalysis::OnPointerOver(UINT flags, int x, int y) {
    if (CCutBase::OnPointerOver(flags, x, y))
        return TRUE;
    if ((m_view != nullptr && m_view->TestCutStyle(kPanModeStyle)) || m_pLastFigure == nullptr)
        return FALSE;
    return IsOnTimeAxis(x, y);
}

// The strip is cut from the bottom figure's rectangle. With a bottom of 400 and a bottom margin of
// 20, its top is 381, and as PtInRect leaves out the lower edge, rows 381 to 399 count.
BOOL CCutTechAnalysis::IsOnTimeAxis(int x, int y) const {
    const CGraphics* coordinates = m_pLastFigure != nullptr ? m_pLastFigure->GetGraphics() : nullptr;
    if (coordinates == nullptr)
        return FALSE;
    RECT strip{};
    m_pLastFigure->GetRect(&strip);
    strip.top = strip.bottom - coordinates->GetAxisMargins().bottom + 1;
    // The corner under the value labels is not part of the time axis, so the margin comes off on
    // the side where the labels stand.
    if (GetPublicData()->TestOptionBits(kRightAxisLabels, 0))
        strip.right -= coordinates->GetAxisMargins().right;
    else
        strip.left += coordinates->GetAxisMargins().left;
    return ::PtInRect(&strip, POINT{x, y});
}

// Runs after the base pane has taken a left press. The first group with a pressed axis or a hit
// KLINE title ends the search.
void CCutTechAnalysis::OnTitlePress(int x, int y) {
    if (m_view == nullptr || !m_view->IsViewType(CUOView::kViewTypeKLine))
        return;
    for (CDragObjManager* group : m_arGroups) {
        auto* first = dynamic_cast<CDrawTechKLine*>(group->GetFirstObject());
        if (first == nullptr)
            continue;
        // A press on the value axis of a lower group is marked on the main figure too, and the
        // start point is kept. OnLButtonUp clears both.
        if (first->axisPressed) {
            if (auto* main = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject()))
                main->axisPressed = 1;
            m_ptAxisDrag = POINT{x, y};
            return;
        }
        const CTechAnalysisObj* indicator = first->GetIndicator();
        const RECT title = first->GetTitleRect();
        if (indicator == nullptr || indicator->GetLineDef().CompareName("KLINE") != 0 ||
            !::PtInRect(&title, POINT{x, y}))
            continue;
        // With the title's right end at 200, x from 181 to 199 asks for an overlay and x further
        // left opens the choice of instrument.
        const UINT command = x > title.right - kOverlayTitleReach && x < title.right
                                 ? kOverlayInstrumentCommand
                                 : kChooseInstrumentCommand;
        SendFrameCommand(m_view, command);
        return;
    }
}

// The press goes in turn to the theme button, a close icon, the base pane, the info box and the
// figures, and the first to consume it ends the method. What is left may start a pan, select a
// figure or switch the cross.
BOOL CCutTechAnalysis::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    if (::PtInRect(&m_rcThemeButton, POINT{x, y}) && m_view != nullptr) {
        // A copy, because the conversion to device units changes the rectangle in place and
        // m_rcThemeButton must stay in logical units for the next hit test.
        RECT theme = m_rcThemeButton;
        m_view->LogicalToDeviceRect(&theme);
        if (HWND window = m_view->GetSafeHwnd()) {
            POINT corner{theme.left, theme.bottom};
            ::ClientToScreen(window, &corner);
            ::SendMessage(window, kThemeMenuMessage, static_cast<WPARAM>(corner.x), corner.y);
        }
        return TRUE;
    }
    if (PressCloseIcon(x, y))
        return TRUE;
    // A press that gets this far turns the cross option on if it was off; FollowPointer reads the
    // same option to place the labels.
    if (!GetPublicData()->TestOptionBits(kCrossOption, 0))
        GetPublicData()->SetOptionBits(kCrossOption, 0);
    if (CCutBase::OnLButtonDown(flags, x, y, view)) {
        OnTitlePress(x, y);
        return TRUE;
    }
    if (HitInfoBox(x, y))
        return TRUE;
    ClearFigureSelection();
    MoveHint hint;
    CDrawTechKLine* hit = nullptr;
    const FigurePressResult pressed = OfferPressToFigures(x, y, [&](CDrawTechKLine* figure) {
        // Noted before the figure answers, so after a round in which all pass, hit is the last
        // figure under the pointer.
        hit = figure;
        if (!figure->OnLButtonDown(flags, x, y, &hint))
            return FigureAnswer::kPassed;
        if (hint.kind == kHintConsumed || hint.kind == kHintConsumedToo || hint.kind == kHintConsumedPress)
            return FigureAnswer::kConsumed;
        if (m_view != nullptr)
            m_view->RedrawObject(this);
        // An ordinary indicator that took the press ends it here. A pane redraw, a sign indicator
        // or a figure without indicator goes on to the selection and the cross below.
        const CTechAnalysisObj* indicator = figure->GetIndicator();
        if (!RedrawsPane(hint.kind) && indicator != nullptr && !indicator->HasStyle(kPressSignStyles))
            return FigureAnswer::kConsumed;
        return FigureAnswer::kTook;
    });
    if (pressed.consumed)
        return TRUE;
    // From here the hint is input: it tells the figure whether the second offer may start a pan.
    hint.kind = m_pLastFigure != nullptr ? CDrawTechKLine::kPanHint : kHintPlain;
    // A selected line on a visible figure blocks both the pan and the cross switch.
    bool lineSelected = false;
    for (CDrawTechKLine* figure : KLineFigures())
        lineSelected = lineSelected || (figure->IsVisible() && figure->HasSelectedLine());
    if (!pressed.taken && hit != nullptr) {
        // Cleared first, so that the drag test below sees the outcome of this press and not of an
        // earlier one.
        hit->dragged = 0;
        if (!lineSelected && m_nCursorMode == 0) {
            // Panning is armed on all K-line figures, not just the one hit, and OnLButtonUp
            // disarms them all.
            for (CDrawTechKLine* figure : KLineFigures())
                figure->panArmed = 1;
            hit->OnLButtonDown(flags, x, y, &hint);
        }
    }
    const bool drag = hit != nullptr && hit->dragged != 0;
    RECT hitRect{};
    if (hit != nullptr && ::PtInRect(hit->GetRect(&hitRect), POINT{x, y})) {
        // A press in the main group selects the bottom figure if there is one; in another group
        // the figure hit is selected.
        CDragObjManager* mainGroup = GroupHolding(kMainFigureId);
        const bool inMain = mainGroup != nullptr && mainGroup->ContainsID(hit->GetObjectID());
        SelectFigure(m_pLastFigure != nullptr && inMain ? m_pLastFigure : hit);
        if (m_view != nullptr)
            m_view->RedrawObject(this);
    }
    auto* active = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
    if (active != nullptr && !lineSelected && !drag && active->HasKLineIndicator())
        SwitchCrossAt(active, x, y);
    // Set after a possible switch, so it holds the new mode. The returns above leave it as it was.
    TrackingCrossOn = m_nCursorMode;
    // A press on a selected line counts as taken but not as taken by a figure, so it gives FALSE
    // here.
    return pressed.figureTook ? TRUE : FALSE;
}

// Returns straight after the close, since the loop must not touch the closed figure again.
BOOL CCutTechAnalysis::PressCloseIcon(int x, int y) {
    // The pane closes the figure itself: the figure's own press handler would outlive it.
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->IsVisible() && !figure->IsStacked() && figure->GetIndicator() != nullptr &&
            figure->TitleIconAt(x, y) == CUOMinuteFigure::kCloseIcon) {
            CloseFigure(figure);
            if (m_view != nullptr)
                m_view->RedrawObject(this);
            return TRUE;
        }
    return FALSE;
}

// Mode 0 becomes 1 and a nonzero mode becomes 0. The bar index is set in both cases, and the
// layout comes last so that it works with the new mode and index.
void CCutTechAnalysis::SwitchCrossAt(CDrawTechKLine* figure, int x, int y) {
    m_nCursorMode = m_nCursorMode == 0 ? 1 : 0;
    MoveCursorCrossTo(x, y);
    m_nCursorIndex = figure->IndexAtPoint(POINT{x, y}, TRUE);
    UpdateCursorInfo(m_view, nullptr);
    Layout(m_view, 0, nullptr);
}

// One chart among several leaves the double click alone, before the page or the bar editor hears
// of it. Otherwise, if nothing else takes it, the active figure's group is maximised.
BOOL CCutTechAnalysis::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    if (m_view != nullptr && (m_view->TestState(2) != 0 || m_view->HasSplitParent()) &&
        m_view->IsMultiChart())
        return FALSE;
    if (m_view != nullptr)
        m_view->OnPaneMessage(kDoubleClickNotice, nullptr);
    // The bar picked by the double click is the one the bar editor shows.
    NotifyBarEditor(this);
    if (CCutBase::OnLButtonDblClk(flags, x, y, view) || HitInfoBox(x, y))
        return TRUE;
    for (CDrawTechKLine* figure : KLineFigures()) {
        RECT r{};
        if (figure->IsVisible() && ::PtInRect(figure->GetRect(&r), POINT{x, y}) &&
            figure->OnLButtonDblClk(flags, x, y, view))
            return TRUE;
    }
    // The main group is turned upright before the layout changes. If it was inverted, the
    // inversion is put on all groups once the new layout stands.
    const bool flipped = !m_arGroups.empty() && m_arGroups[0]->SetInverted(FALSE);
    // Without an active figure, the first unstacked figure under the pointer supplies the group.
    if (m_pActiveFigure == nullptr)
        for (CDrawTechKLine* figure : KLineFigures()) {
            RECT r{};
            if (!figure->IsStacked() && ::PtInRect(figure->GetRect(&r), POINT{x, y})) {
                m_pActiveFigure = figure;
                break;
            }
        }
    // Set just around MaximiseGroup, so that code running inside the call can tell a double click
    // from a menu command.
    m_bInDoubleClick = 1;
    const int result = MaximiseGroup(dynamic_cast<CDrawTechKLine*>(m_pActiveFigure));
    m_bInDoubleClick = 0;
    ApplyFlipList();
    if (flipped)
        for (CDragObjManager* group : m_arGroups)
            group->SetInverted(TRUE);
    ReloadLines();
    return result;
}

// Undoes what a press left behind, namely the axis marks, the drag start and the armed panning,
// and then lets the base pane finish the release.
BOOL CCutTechAnalysis::OnLButtonUp(UINT flags, int x, int y, CUOView* view) {
    if (m_view != nullptr && m_view->IsViewType(CUOView::kViewTypeKLine)) {
        for (CDragObjManager* group : m_arGroups) {
            auto* first = dynamic_cast<CDrawTechKLine*>(group->GetFirstObject());
            if (first == nullptr || !first->axisPressed)
                continue;
            first->axisPressed = 0;
            // A drag that took the scale back to automatic takes the whole group with it.
            if (first->fixedMax == 0 && first->fixedMin == 0)
                for (int i = 1; i < group->GetCount(); ++i)
                    if (auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                        member->fixedMax = member->fixedMin = 0;
        }
        m_ptAxisDrag = POINT{};
        for (CDrawTechKLine* figure : KLineFigures()) {
            figure->panArmed = 0;
            figure->dragState = 0;
        }
    }
    return CCutBase::OnLButtonUp(flags, x, y, view);
}

BOOL CCutTechAnalysis::OnMouseMove(UINT, int x, int y, CUOView*) {
    FollowPointer(x, y, FALSE);
    return FALSE;
}

// Erases the old cross, places and draws the new one, then renews the labels. With fromPane set,
// the labels and the tip go by the cross position instead of the pointer given.
void CCutTechAnalysis::FollowPointer(int x, int y, BOOL fromPane) {
    m_ptLastMouse = POINT{x, y};
    if (m_view != nullptr && m_view->IsViewType(CUOView::kViewTypeKLine))
        ShareMainZoom(1);
    ResetMainZoom();
    if (CCutBase::OnMouseMove(0, x, y, m_view) == 1 || m_view == nullptr || m_view->GetWnd() == nullptr)
        return;
    CClientDC dc(m_view->GetWnd());
    m_view->PrepareDC(&dc, nullptr);
    dc.SetBkMode(TRANSPARENT);
    // Must come before m_ptCross is overwritten, while it still holds the old position.
    EraseCursorCross();
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    // The cross snaps to the x of the cursor's bar and takes just its height from the pointer.
    // Without a main figure or a bar, both coordinates become -1.
    const int crossX =
        main != nullptr && m_nCursorIndex >= 0 ? static_cast<int>(main->GetBarX(m_nCursorIndex)) : -1;
    m_ptCross = crossX < 0 || m_view->GetSubType() != 0 ? POINT{-1, -1} : POINT{crossX, y};
    m_bCursorDirty = 1;
    m_ptCursorMouse = POINT{x, y};
    POINT at{x, y};
    DrawCursorCross(&dc, at);
    // The old label areas are repainted while their rectangles are still known; they are emptied
    // below before the new labels are drawn.
    RepaintRect(m_rcTimeLabel);
    RepaintRect(m_rcValueLabel);
    if (fromPane) {
        x = m_ptCross.x;
        y = m_ptCross.y;
    } else if (m_nCursorIndex == -1 || !GetPublicData()->TestOptionBits(kCrossOption, 0)) {
        m_ptCross = POINT{x, y};
    }
    m_rcTimeLabel = RECT{};
    m_rcValueLabel = RECT{};
    DrawTipLabels(&dc);
    GetSmartTipText(&m_tip, fromPane, x, y, 0);
    DrawTradeProfit(&dc);
}

void CCutTechAnalysis::DrawTradeProfit(CDC* dc) {
    // No bar carries a simulated-trade record of its own here, so a text drawn before only goes.
    if (dc == nullptr || ::IsRectEmpty(&m_rcProfitText))
        return;
    // Emptying the rectangle afterwards makes the next call return early, so the area is filled
    // once.
    dc->FillSolidRect(&m_rcProfitText, GetChartBackColor());
    m_rcProfitText = RECT{};
}

// Shared by both mouse buttons. A consumed press ends the loop at once, while a taken one keeps it
// running so that the later figures can still drop their hover. With three figures under the
// pointer, if the first passes and the second takes the press, the third is not offered it.
CCutTechAnalysis::FigurePressResult
CCutTechAnalysis::OfferPressToFigures(int x, int y,
                                      const std::function<FigureAnswer(CDrawTechKLine*)>& press) {
    FigurePressResult result;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (!figure->IsVisible())
            continue;
        RECT r{};
        if (result.taken) {
            figure->ClearHoverIfOut(x, y);
            continue;
        }
        // Marks the press as taken without asking the figure, and figureTook stays false so that
        // the caller can tell the two cases apart.
        if (figure->IsOverSelectedLine(x, y)) {
            result.taken = true;
            continue;
        }
        if (!::PtInRect(figure->GetRect(&r), POINT{x, y})) {
            figure->ClearHoverIfOut(x, y);
            continue;
        }
        const FigureAnswer answer = press(figure);
        if (answer == FigureAnswer::kConsumed) {
            result.consumed = true;
            return result;
        }
        if (answer == FigureAnswer::kTook)
            result.taken = result.figureTook = true;
    }
    return result;
}

// Offers the press to the figures once and, if none takes it, a second time to the last one asked,
// with a hint that says whether the time axis was hit.
BOOL CCutTechAnalysis::OnRButtonDown(UINT flags, int x, int y, CUOView* view, int*) {
    // Kept even when the info box takes the press, because menu commands use this point to find
    // their chart.
    m_ptRightClick = POINT{x, y};
    if (HitInfoBox(x, y))
        return TRUE;
    ClearFigureSelection();
    // Stays null when the press misses the figures, and OnContextMenu then asks each visible
    // figure in turn.
    m_pRightClickFigure = nullptr;
    MoveHint hint;
    const FigurePressResult pressed = OfferPressToFigures(x, y, [&](CDrawTechKLine* figure) {
        m_pRightClickFigure = figure;
        if (!figure->OnRButtonDown(flags, x, y, view, &hint))
            return FigureAnswer::kPassed;
        if (hint.kind == kHintConsumed || hint.kind == kHintConsumedToo)
            return FigureAnswer::kConsumed;
        if (m_view != nullptr)
            m_view->RedrawObject(RedrawsPane(hint.kind) ? static_cast<CUOBase*>(this) : figure);
        return FigureAnswer::kTook;
    });
    if (pressed.consumed)
        return TRUE;
    hint.kind = m_pLastFigure != nullptr && IsOnTimeAxis(x, y) ? CDrawTechKLine::kTimeAxisHint : kHintPlain;
    if (pressed.taken || m_pRightClickFigure == nullptr)
        return pressed.figureTook ? TRUE : FALSE;
    if (!m_pRightClickFigure->OnRButtonDown(flags, x, y, view, &hint))
        return FALSE;
    if (hint.kind == CDrawTechKLine::kBarMenuHint) {
        CDrawTechKLine* main = FigureWithId(kMainFigureId);
        // The menu's bar is the cursor's bar if there is one, otherwise the bar under the press,
        // and -1 without a main figure.
        m_nCursorIndex2 = m_nCursorIndex != -1 ? m_nCursorIndex
                          : main != nullptr    ? main->IndexAtPoint(POINT{x, y}, TRUE)
                                               : -1;
        // The menu opens on the press, without waiting for the release.
        if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
            ::SendMessage(m_view->GetSafeHwnd(), WM_RBUTTONUP, 0, 0);
    } else if (hint.kind == kHintRedrawFigure && m_view != nullptr) {
        m_view->RedrawObject(m_pRightClickFigure);
    } else if (hint.kind == kHintSelectFigure) {
        m_pRightClickFigure->AddStyle(kFigureSelectedStyle);
    }
    return FALSE;
}

// Without a figure from the right press, the visible figures are asked in order until one answers.
// Otherwise the menu goes to the noted figure, provided that it is still visible.
BOOL CCutTechAnalysis::OnContextMenu(UINT flags, int x, int y, CUOView* view, int*) {
    if (m_pRightClickFigure == nullptr)
        for (CDrawTechKLine* figure : KLineFigures()) {
            if (!figure->IsVisible())
                continue;
            auto* coordinates = dynamic_cast<CUOLinear*>(figure->GetGraphics());
            // 255 matches neither redraw kind, so a figure that leaves the value alone is not
            // mistaken for one that answered.
            int result = 255;
            // Decided per figure: flags of 1 go to a figure whose coordinates have an id other
            // than -1 selected, and the others get the caller's flags.
            const UINT given = coordinates != nullptr && !coordinates->IsSelectedId(-1) ? 1 : flags;
            if (figure->OnContextMenu(given, x, y, view, &result) || RedrawsPane(static_cast<BYTE>(result)))
                return TRUE;
        }
    if (HitInfoBox(x, y))
        return TRUE;
    if (m_pRightClickFigure == nullptr || !m_pRightClickFigure->IsVisible())
        return FALSE;
    auto* coordinates = dynamic_cast<CUOLinear*>(m_pRightClickFigure->GetGraphics());
    const CTechAnalysisObj* indicator = m_pRightClickFigure->GetIndicator();
    // For the noted figure, the indicator's style can force the flags to 1 as well as a selection.
    if ((coordinates != nullptr && !coordinates->IsSelectedId(-1)) ||
        (indicator != nullptr && indicator->HasStyle(kMenuIndicatorStyles)))
        flags = 1;
    return m_pRightClickFigure->OnContextMenu(flags, x, y, view, nullptr) ? TRUE : FALSE;
}
