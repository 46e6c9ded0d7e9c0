// The K-line pane's layout: the main group on top, sub-chart groups below with a splitter between
// each pair, the bottom time axis only on the last group, and the first visible bar of every figure
// kept on the newest bars unless the cursor stands further back.
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/settings/public_data.h"

#include <algorithm>

namespace {

constexpr int kSplitterHeight = 5;
// The title line some views keep above their panes.
constexpr int kTitleLineHeight = 18;
constexpr DWORD kTitleLineState = 0x1000000;

int HeightOf(const RECT& r) {
    return r.bottom - r.top;
}

RECT GroupRectOf(const CDragObjManager* group) {
    RECT r{};
    group->GetRect(&r);
    return r;
}

} // namespace

BOOL CCutTechAnalysis::SetRect(const RECT& rect, CUOView* view) {
    if (!CCutBase::SetRect(rect, view))
        return FALSE;
    RECT r = rect;
    if (HasFloatingBox() && m_pInfoBox != nullptr && m_pInfoBox->IsVisible()) {
        // A top-strip detail box spans the pane above its figures, below a view's title line.
        RECT box{};
        m_pInfoBox->GetRect(&box);
        if (view != nullptr && view->TestState(kTitleLineState) != 0 && box.top < kTitleLineHeight)
            OffsetRect(&box, 0, kTitleLineHeight);
        box.left = m_rect.left;
        box.right = m_rect.right;
        m_pInfoBox->SetRect(box, view);
        r.top = box.bottom + 1;
    } else {
        // The K-line pane always starts at the top of its view.
        r.top = 0;
    }
    m_rect.top = r.top;
    ArrangeFigures(r, view, 0);
    return TRUE;
}

int CCutTechAnalysis::ArrangeFigures(const RECT& rect, CUOView* view, int keepProportions) {
    if (HasMaximizedChild()) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(m_pMaximized)) {
            m_pMainFigure = m_pLastFigure = figure;
            if (CGraphics* graphics = figure->GetGraphics())
                graphics->AddStyle(CGraphics::kBottomArea);
        }
        return CCutBase::ArrangeFigures(rect, view, keepProportions);
    }
    if (!m_arGroups.empty())
        PlaceGroups(rect, view, keepProportions);
    if (!HasFloatingBox()) {
        // The docked box waits, hidden, in the main figure's left axis column.
        RECT box = rect;
        if (m_pMainFigure != nullptr && m_pMainFigure->GetGraphics() != nullptr &&
            !GetPublicData()->TestOptionBits(kRightAxisLabels, 0))
            box = RECT{rect.left + 2, rect.top + 11,
                       rect.left + m_pMainFigure->GetGraphics()->GetAxisMargins().left - 1, rect.bottom};
        ShowInfoBox(FALSE, box);
    }
    SyncFirstVisible();
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
    return 1;
}

int CCutTechAnalysis::PlaceGroups(const RECT& rect, CUOView*, int keepProportions) {
    const int h = HeightOf(rect);
    const int n = static_cast<int>(m_arGroups.size());
    for (CDrawYSplitter* splitter : m_arSplitters) {
        splitter->ResetNeighbours();
        splitter->MoveTo(RECT{});
    }
    const bool stored = n < kMaxGroups && m_fGroupHeight[0] > 0;
    RECT united = GroupRectOf(m_arGroups.front());
    const RECT last = GroupRectOf(m_arGroups.back());
    united.top = std::min(united.top, last.top);
    united.bottom = std::max(united.bottom, last.bottom);
    // The share a group had of the groups' extent before this layout, when it can be measured.
    const auto previousShare = [&](int k, double* share) {
        const RECT r = GroupRectOf(m_arGroups[static_cast<size_t>(k)]);
        if (!keepProportions || HeightOf(r) <= 0 || HeightOf(united) < 1)
            return false;
        *share = static_cast<double>(HeightOf(r)) / HeightOf(united);
        return true;
    };
    const auto asMember = [](CUOBase* object) { return dynamic_cast<CDrawTechKLine*>(object); };
    if (n == 1) {
        m_arGroups[0]->SetGraphicsStyle(CGraphics::kBottomArea);
        m_arGroups[0]->MoveTo(rect);
        m_pMainFigure = m_pLastFigure = asMember(m_arGroups[0]->GetLastObject());
        return 1;
    }
    const int unit = n == 3 ? h / 9 : h / (n + 4);
    size_t nextSplitter = 0;
    int previousBottom = rect.top;
    for (int k = 0; k < n; ++k) {
        CDragObjManager* group = m_arGroups[static_cast<size_t>(k)];
        RECT r{rect.left, previousBottom, rect.right, rect.bottom};
        double share = 0;
        if (k == n - 1) {
            // With two groups the lower one starts right at the upper one's bottom.
            r.top = n == 2 ? previousBottom : previousBottom + 1;
            group->SetGraphicsStyle(CGraphics::kBottomArea);
            m_pLastFigure = asMember(group->GetLastObject());
        } else {
            int height = 0;
            if (stored)
                height = static_cast<int>(h * m_fGroupHeight[k]);
            else if (previousShare(k, &share))
                height = static_cast<int>(share * h);
            else if (k == 0)
                height = n == 2 ? (h / 8) * 5 : unit * (n == 3 ? 6 : 5);
            else {
                r.top = previousBottom + 1;
                height = n == 3 ? unit + unit / 4 : unit;
            }
            if (k == 0) {
                r.top = rect.top;
                m_pMainFigure = asMember(group->GetFirstObject());
            }
            r.bottom = r.top + height;
            group->ClearGraphicsStyle(CGraphics::kBottomArea);
        }
        group->MoveTo(r);
        previousBottom = r.bottom;
        if (k == n - 1 || nextSplitter >= m_arSplitters.size())
            continue;
        CDrawYSplitter* splitter = m_arSplitters[nextSplitter++];
        CDragObjManager* below = m_arGroups[static_cast<size_t>(k) + 1];
        for (DWORD id : group->GetMemberIds())
            splitter->AddUpperNeighbour(id);
        splitter->AddUpperNeighbour(group->GetObjectID());
        for (DWORD id : below->GetMemberIds())
            splitter->AddLowerNeighbour(id);
        splitter->AddLowerNeighbour(below->GetObjectID());
        splitter->MoveTo(RECT{rect.left, r.bottom, rect.right, r.bottom + kSplitterHeight});
        splitter->AdjustNeighbours();
    }
    return 1;
}

void CCutTechAnalysis::SyncFirstVisible() {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (m_pMainData == nullptr || main == nullptr)
        return;
    const int fit = main->GetVisibleCount();
    int first = main->GetFirstVisible();
    const int total = m_pMainData->GetCount();
    const int c = m_nCursorIndex;
    // With no cursor, or one inside the newest screenful, a window not placed yet shows the newest
    // bars and one the user placed stays; a cursor further back always keeps the window. Restoring
    // a maximised group shows the newest bars again.
    if (fit < total && (c == -1 || (c < total && total - c < fit))) {
        if (first == -1 || c == -1)
            first = total - fit;
        if (m_bInDoubleClick)
            first = total - fit;
    }
    for (CDrawTechKLine* figure : KLineFigures())
        figure->SetFirstVisible(nullptr, first, TRUE);
}
