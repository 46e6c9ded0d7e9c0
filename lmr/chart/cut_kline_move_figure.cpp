// Moving a figure into another figure group of the K-line pane. The first member of a group draws
// the group's grid and scale; every further member is laid over it and draws on its scale.
#include "lmr/chart/cut_kline.h"
#include "lmr/chart/drag_obj_manager.h"
#include "lmr/chart/draw_tech_kline.h"

#include <algorithm>

namespace {
constexpr DWORD kNoFigureId = static_cast<DWORD>(-1);
} // namespace

CDragObjManager* CCutTechAnalysis::GroupHolding(DWORD id) const {
    const auto found = std::find_if(m_arGroups.begin(), m_arGroups.end(),
                                    [id](const CDragObjManager* group) { return group->ContainsID(id); });
    return found != m_arGroups.end() ? *found : nullptr;
}

void CCutTechAnalysis::MarkGroupMembers() {
    for (CDragObjManager* group : m_arGroups)
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                figure->MarkStacked(i > 0);
}

void CCutTechAnalysis::RemoveGroup(CDragObjManager* group) {
    m_arGroups.erase(std::remove(m_arGroups.begin(), m_arGroups.end(), group), m_arGroups.end());
    m_children.erase(std::remove(m_children.begin(), m_children.end(), group), m_children.end());
    delete group;
}

int CCutTechAnalysis::MoveFigure(DWORD id, DWORD targetId, int split) {
    // Splitting a group in two belongs to the formula commands, which are not offered here.
    if (split != 0 || id == targetId || id == kNoFigureId || targetId == kNoFigureId || m_arGroups.empty() ||
        FindFigure(id) == nullptr || FindFigure(targetId) == nullptr)
        return 0;
    CDragObjManager* source = GroupHolding(id);
    CDragObjManager* destination = GroupHolding(targetId);
    if (source == nullptr || destination == nullptr || source == destination)
        return 0;
    source->RemoveObject(id, FALSE);
    const BOOL sourceRemoved = source->GetCount() == 0;
    if (sourceRemoved)
        RemoveGroup(source);
    destination->AddObject(id, sourceRemoved);
    if (CDrawTechKLine* moved = FindFigure(id))
        moved->group = destination;
    MarkGroupMembers();
    for (CDragObjManager* group : m_arGroups)
        group->BringMembersToFront();
    ArrangeFigures(m_rect, m_view, 0);
    return 1;
}
