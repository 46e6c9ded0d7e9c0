// Moving a figure into another figure group of the K-line pane, or out of its group into a group of
// its own above the target. The first member of a group draws the group's grid and scale; every
// further member is laid over it and draws on its scale.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/formula/formula_definition.h"

#include <algorithm>

namespace {
// Regroups figures by changing which group lists which figure id, then rebuilds everything that
// depends on it. MoveFigure first lets MoveTargetOf turn the drop target into a figure id, then
// splits off a new group, swaps two groups or joins two. After that it rewrites the figures' group
// pointers, the stacked marks and the drawing order, and lays out the pane last. The group lists
// are the source of truth; the pointers and marks are derived from them and are stale until those
// final steps have run.
constexpr DWORD kNoFigureId = static_cast<DWORD>(-1);
} // namespace

// Returns nullptr when no group lists the id, which MoveFigure takes as a reason to stop before
// changing anything.
CDragObjManager* CCutTechAnalysis::GroupHolding(DWORD id) const {
    const auto found = std::find_if(m_arGroups.begin(), m_arGroups.end(),
                                    [id](const CDragObjManager* group) { return group->ContainsID(id); });
    return found != m_arGroups.end() ? *found : nullptr;
}

// Position 0 is the unstacked member and every later one is stacked, so this must run again
// whenever members are added, removed or swapped.
void CCutTechAnalysis::MarkGroupMembers() {
    for (CDragObjManager* group : m_arGroups)
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                figure->MarkStacked(i > 0);
}

// The pointer leaves both m_arGroups and m_children before the delete, so neither list keeps a
// dangling entry. Figures may still point to the group; MoveFigure resets those pointers
// afterwards.
void CCutTechAnalysis::RemoveGroup(CDragObjManager* group) {
    m_arGroups.erase(std::remove(m_arGroups.begin(), m_arGroups.end(), group), m_arGroups.end());
    m_children.erase(std::remove(m_children.begin(), m_children.end(), group), m_children.end());
    delete group;
}

// Turns a drop target into a figure id and sets *split to 1 for the top, the bottom or a splitter.
// For a plain figure *split keeps the caller's value.
DWORD CCutTechAnalysis::MoveTargetOf(DWORD id, DWORD targetId, int* split) const {
    constexpr DWORD kTopTarget = static_cast<DWORD>(-100);
    constexpr DWORD kBottomTarget = static_cast<DWORD>(-200);
    if (targetId == kTopTarget || targetId == kBottomTarget) {
        // front() and back() need at least one group; MoveFigure checks that before it calls here.
        const CDragObjManager* group = targetId == kTopTarget ? m_arGroups.front() : m_arGroups.back();
        *split = 1;
        return group->GetCount() > 0 ? group->GetFirstObject()->GetObjectID() : kNoFigureId;
    }
    for (const CDrawYSplitter* splitter : m_arSplitters) {
        if (splitter->GetObjectID() != targetId || !splitter->HasNeighbours())
            continue;
        // A splitter stands for the figures beside it.
        *split = 1;
        // Takes the upper neighbour unless that is the moved figure itself. With a splitter
        // between figures 5 and 7, moving 9 gives 5, while moving 5 gives 7.
        const LONG upper = splitter->GetFirstNeighbour(TRUE);
        return static_cast<DWORD>(upper != static_cast<LONG>(id) ? upper
                                                                 : splitter->GetFirstNeighbour(FALSE));
    }
    return targetId;
}

// Returns 0 when the request makes no sense (same id, no id, no groups, unknown figure) and 1
// otherwise, even if no group holds the target and nothing moves.
int CCutTechAnalysis::MoveFigure(DWORD id, DWORD targetId, int split) {
    if (id == targetId || id == kNoFigureId || targetId == kNoFigureId || m_arGroups.empty() ||
        FigureWithId(id) == nullptr)
        return 0;
    targetId = MoveTargetOf(id, targetId, &split);
    CDrawTechKLine* moved = FigureWithId(id);
    CDragObjManager* source = GroupHolding(id);
    CDragObjManager* destination = GroupHolding(targetId);
    if (source == nullptr || destination == nullptr)
        return 1;
    if (split != 0) {
        const CTechAnalysisObj* indicator = moved->GetIndicator();
        const bool overlay = indicator != nullptr && indicator->GetExpression() != nullptr &&
                             indicator->GetExpression()->TestFlag(indicator::kOverlayFormula);
        // A group of its own is made only for a figure that leaves others behind and is neither
        // the main figure nor an overlay formula. A figure alone in its group already has one, so
        // the two groups swap members instead.
        if (id != kMainFigureId && !overlay && source->GetCount() > 1) {
            source->RemoveObject(id, FALSE);
            RECT area{};
            destination->GetRect(&area);
            auto* group = new CDragObjManager(*moved->GetRect(&area), m_view, this);
            group->AddObject(id, FALSE);
            moved->group = group;
            // Inserting before the destination puts the new group directly above it in the
            // top-to-bottom order.
            m_arGroups.insert(std::find(m_arGroups.begin(), m_arGroups.end(), destination), group);
            AddChild(group);
            // The new group takes the upper half of the destination's area.
            destination->GetRect(&area);
            // For an area from 100 to 301 the halves are 100..200 and 200..301: the division
            // rounds down and the destination keeps the odd pixel.
            RECT upper = area;
            upper.bottom = area.top + (area.bottom - area.top) / 2;
            group->MoveTo(upper);
            destination->MoveTo(RECT{area.left, upper.bottom, area.right, area.bottom});
        } else if (source != destination) {
            source->SwapMembers(destination);
        }
    } else if (source != destination) {
        source->RemoveObject(id, FALSE);
        // Read before RemoveGroup deletes the source, because AddObject still needs the answer
        // afterwards.
        const BOOL sourceRemoved = source->GetCount() == 0;
        if (sourceRemoved)
            RemoveGroup(source);
        destination->AddObject(id, sourceRemoved);
    }
    // Swapping or joining changes the lists only, so each figure's pointer is rewritten from them;
    // after a join it might otherwise point to the deleted group.
    for (CDragObjManager* group : m_arGroups)
        for (DWORD member : group->GetMemberIds())
            if (CDrawTechKLine* figure = FigureWithId(member))
                figure->group = group;
    MarkGroupMembers();
    for (CDragObjManager* group : m_arGroups)
        group->BringMembersToFront();
    ArrangeFigures(m_rect, m_view, 0);
    return 1;
}
