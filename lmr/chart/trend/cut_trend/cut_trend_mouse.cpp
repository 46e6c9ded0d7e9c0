// The trend pane's right button and context menus, the drawing-line commands its figures take, the
// page's way back, the double click, and the small operations the split and multi-chart views call.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <cstdlib>

namespace {

constexpr UINT kTrendMouseSelectionFlags = 38;
constexpr int kTrendMouseTitleFont = 11;
constexpr int kTrendMouseDeleteAllLines = 3;
constexpr int kTrendMouseViewDoubleClick = 17;
constexpr int kTrendMouseSettingsFolder = 50;

// Shows a pop-up menu at a point of the view; its command goes to the view's window.
void TrendMouseTrackMenu(HMENU menu, int x, int y, CUOView* view) {
    HWND window = view->GetSafeHwnd();
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

int TrendMouseTitleTextWidth(const CString& text) {
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    ScopedFont font(dc, CGraphics::GetFont(kTrendMouseTitleFont));
    return TextExtentOf(dc, text).cx;
}

} // namespace

CDrawTechKLine* CCutStockTrend::AxisFigure() const {
    return m_arFigures.empty() ? nullptr : dynamic_cast<CDrawTechKLine*>(m_arFigures.front());
}

BOOL CCutStockTrend::OnRButtonDown(UINT flags, int x, int y, CUOView* view, int* result) {
    if (result == nullptr)
        return FALSE;
    if (m_pActiveFigure == nullptr) {
        for (CUODrawObj* figure : m_arFigures) {
            if (figure->IsVisible() && figure->OnRButtonDown(flags, x, y, view, result))
                return TRUE;
        }
        return FALSE;
    }
    if (!m_pActiveFigure->IsVisible())
        return FALSE;
    // A figure that answers 2 wants the release at once: its menu opens on the press. A chart takes
    // the press as the K-line's do, so that it may grow into a box over the minutes.
    int answer = 1;
    if (auto* chart = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure)) {
        MoveHint hint;
        hint.kind = CDrawTechKLine::kPlainHint;
        if (!chart->OnRButtonDown(flags, x, y, view, &hint))
            return FALSE;
        answer = hint.kind;
    } else if (!m_pActiveFigure->OnRButtonDown(flags, x, y, view, &answer)) {
        return FALSE;
    }
    if (answer == 2 && m_view != nullptr)
        ::SendMessage(m_view->GetSafeHwnd(), WM_RBUTTONUP, flags, MAKELPARAM(x, y));
    return TRUE;
}

BOOL CCutStockTrend::OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) {
    overlayMenuPending = 0;
    if (m_pActiveFigure != nullptr && GetStock() != nullptr && m_view != nullptr) {
        if (m_pActiveFigure->OnContextMenu(flags, x, y, view, result)) {
            menuFigure = m_pActiveFigure;
            return TRUE;
        }
        menuFigure = nullptr;
    }
    if (HasStyle(TrendStyleSmall | TrendStyleHistory) || m_view == nullptr)
        return FALSE;
    if (flags == kTrendMouseSelectionFlags) {
        CMenu menu;
        if (!menu.LoadMenu(CDrawTechKLine::kSelectionMenu))
            return FALSE;
        CMenu* popup = menu.GetSubMenu(0);
        HMENU shown = popup != nullptr ? popup->GetSafeHmenu() : menu.GetSafeHmenu();
        // The trend has no zoomed interval and copies no interval's rows.
        ::DeleteMenu(shown, kZoomSelectionCommand, MF_BYCOMMAND);
        ::DeleteMenu(shown, kIntervalCopyCommand, MF_BYCOMMAND);
        TrendMouseTrackMenu(shown, x, y, m_view);
        return TRUE;
    }
    if (HasStyle(TrendStyleMultiDay) || HitOverlayName(x, y) == nullptr)
        return FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kDeleteFigureCommand, "删除叠加(Del键删除所有叠加)");
    overlayMenuPending = 1;
    TrendMouseTrackMenu(menu.GetSafeHmenu(), x, y, m_view);
    return TRUE;
}

CDrawTStockTrendAdd* CCutStockTrend::HitOverlayName(int x, int y) {
    if (overlayMap.empty() || trendFigure == nullptr || GetStock() == nullptr)
        return nullptr;
    // The overlays' names close the title texts; each is taken as wide as the pane's own name.
    const int width = TrendMouseTitleTextWidth(GetStock()->GetName());
    int at = trendFigure->titleTextEnd - width * static_cast<int>(overlayMap.size());
    for (const auto& entry : overlayMap) {
        if (entry.second->HitTitle(MAKELONG(at, width), x, y))
            return entry.second;
        at += width;
    }
    return nullptr;
}

BOOL CCutStockTrend::OnFigureCommand(CUOView* view, int command, int argument) {
    if (view == nullptr)
        return FALSE;
    CUOMinuteFigure* previous = m_pActiveFigure;
    // Deleting every line is the focused figure's; the others belong to the menu that was shown.
    if (command != kTrendMouseDeleteAllLines && menuFigure != nullptr)
        m_pActiveFigure = menuFigure;
    if (m_pActiveFigure == nullptr) {
        for (CUODrawObj* figure : m_arFigures) {
            if (figure->IsVisible() && figure->OnFigureCommand(view, command, argument))
                return TRUE;
        }
        return FALSE;
    }
    if (m_pActiveFigure->OnFigureCommand(view, command, argument))
        return TRUE;
    m_pActiveFigure = previous;
    return FALSE;
}

int CCutStockTrend::ResetCursor() {
    if (m_view != nullptr) {
        const int drawing = m_view->GetDrawState();
        if (drawing == 1 || drawing == kCopyLineCommand || kLineToolCommands.Contains(drawing)) {
            m_view->SetDrawState(0);
            m_view->SetLineDragMode(2);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            ::ReleaseCapture();
            if (GetCursorMode() != 0) {
                SetCursorMode(0);
                MoveCursor(-1, 0, m_view);
            }
            return 1;
        }
    }
    if (GetCursorMode() != 0) {
        SetCursorMode(0);
        MoveCursor(-1, 0, m_view);
        return 1;
    }
    // A scrolled figure goes back first; with nothing of the pane's to cancel the page may go back.
    if (ScrollFigures(0, 1) != 0)
        return 1;
    return CCutBase::OnEscape();
}

BOOL CCutStockTrend::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    if (m_view != nullptr && (m_view->TestState(2) != 0 || m_view->HasSplitParent()) &&
        m_view->IsSpecialMode())
        return FALSE;
    if (CCutBase::OnLButtonDblClk(flags, x, y, view))
        return TRUE;
    if (m_view != nullptr)
        m_view->OnViewCommand(kTrendMouseViewDoubleClick, nullptr);
    return OpenSlotInformation(x, y);
}

BOOL CCutStockTrend::OnLButtonUp(UINT flags, int x, int y, CUOView* view) {
    if (auto* first = AxisFigure(); first != nullptr && first->axisPressed) {
        axisWarned = 0;
        first->axisPressed = 0;
    }
    return CCutBase::OnLButtonUp(flags, x, y, view);
}

BOOL CCutStockTrend::OnMouseMove(UINT flags, int x, int y, CUOView* view) {
    dragPoint = POINT{x, y};
    // A drag of the price axis goes on wherever the pointer goes until the button is released.
    if (CDrawTechKLine* first = AxisFigure(); first != nullptr && first->axisPressed) {
        OnAxisDrag(1);
        return TRUE;
    }
    return CCutBase::OnMouseMove(flags, x, y, view);
}

void CCutStockTrend::OnAxisDrag(int flag) {
    CDrawTechKLine* first = AxisFigure();
    if (HasStyle(TrendStyleMultiDay) || flag == 0 || first == nullptr || !first->axisPressed)
        return;
    if (!overlayMap.empty()) {
        // Overlays share the price scale of the pane: it stays as it is.
        if (axisWarned == 0) {
            axisWarned = 1;
            ::MessageBox(nullptr, "叠加状态不能调整y轴坐标参数!", "提示: ", MB_OK);
        }
        return;
    }
    if (dragStart.x == 0 || dragStart.y == 0)
        return;
    auto* price = dynamic_cast<CDrawTStockTrend*>(first);
    if (price != nullptr && dragPoint.y != dragStart.y)
        price->ZoomScale(dragPoint.y < dragStart.y);
    dragStart = dragPoint;
    Layout(m_rect, m_view, 0);
}

void CCutStockTrend::UpdateSmallViewButton(CDC*) {
    if (m_view == nullptr || bigViewButton == nullptr)
        return;
    if ((m_view->TestState(2) == 0 && !m_view->HasSplitParent()) || m_view->IsSpecialMode())
        return;
    const CString file = GetUserPath(kTrendMouseSettingsFolder, 0) + "UserSeting.ini";
    const int right = std::atoi(ReadIniText("综合界面", "右小图", "1", file));
    const int left = std::atoi(ReadIniText("综合界面", "左侧报价", "1", file));
    const bool bothHidden = right == 0 && left == 0;
    bigViewButton->text1 = bothHidden ? "21" : "20";
    bigViewButton->tip = bothHidden ? "缩小视图" : "放大视图";
}

void CCutStockTrend::RedrawLinkedPanes(int flag) {
    if (flag == 0 || linkedPanes == nullptr)
        return;
    for (CCutStockTrend* pane : *linkedPanes) {
        CUOView* view = pane != nullptr ? pane->GetView() : nullptr;
        if (view == nullptr)
            continue;
        if (pane->trendFigure != nullptr)
            view->RedrawObject(pane->trendFigure);
        if (pane->volumeFigure != nullptr)
            view->RedrawObject(pane->volumeFigure);
    }
}
