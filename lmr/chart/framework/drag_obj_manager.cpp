/*
 * Keeps a group of figures as a list of object ids and applies moves and redraws to them. Each use
 * looks the ids up among the parent pane's children, so an id whose figure is gone is skipped and
 * no pointer goes stale. Adding and removing members both lay the group out through MoveTo.
 * Without a parent, members can be neither changed nor found.
 */
#include "lmr/chart/framework/drag_obj_manager.h"

#include "lmr/chart/framework/uo_view.h"

#include "platform/base/win_geometry.h"

#include <algorithm>

CUOBase* FindFigureByID(const CUOBase* pane, DWORD id) {
    if (pane == nullptr)
        return nullptr;
    for (int i = 0; i < pane->GetChildCount(); ++i) {
        CUOBase* child = pane->GetChild(i);
        if (child != nullptr && child->GetObjectID() == id)
            return child;
    }
    return nullptr;
}

CDragObjManager::CDragObjManager() {
    AddFlag(kGroupFlag);
}

CDragObjManager::CDragObjManager(const RECT& rect, CUOView* view, CUOBase* ownerPane) : CUOBase(rect) {
    SetView(view);
    SetParent(ownerPane);
    AddFlag(kGroupFlag);
}

void CDragObjManager::MoveTo(RECT rect) {
    if (m_parent == nullptr)
        return;
    // An empty rectangle means "keep the present one"; the members are still moved to it, which
    // AddObject and RemoveObject use to lay the group out again.
    if (!::IsRectEmpty(&rect))
        m_rect = rect;
    for (DWORD id : m_memberIds)
        if (CUOBase* member = FindFigureByID(m_parent, id))
            member->MoveTo(m_rect);
}

void CDragObjManager::AddObject(DWORD id, BOOL unite) {
    if (m_parent == nullptr)
        return;
    RECT groupRect{};
    if (unite) {
        CUOBase* first = GetFirstObject();
        CUOBase* added = FindFigureByID(m_parent, id);
        // Both start empty, and UnionRect ignores an empty rectangle, so a figure that is not
        // found adds nothing. A first member of (0,0,100,50) and a new one of (0,50,100,90) give
        // (0,0,100,90).
        RECT a{};
        RECT b{};
        if (first != nullptr)
            first->GetObjectRect(&a);
        if (added != nullptr)
            added->GetObjectRect(&b);
        ::UnionRect(&groupRect, &a, &b);
    }
    // Listed before the move so that the new figure is placed too. Without unite the rectangle is
    // still empty here, and the figure takes the group's present one.
    m_memberIds.push_back(id);
    MoveTo(groupRect);
}

void CDragObjManager::RemoveObject(DWORD id, BOOL relayout) {
    if (m_parent == nullptr)
        return;
    const auto found = std::find(m_memberIds.begin(), m_memberIds.end(), id);
    if (found != m_memberIds.end())
        m_memberIds.erase(found);
    if (relayout)
        MoveTo(RECT{});
}

BOOL CDragObjManager::ContainsID(DWORD id) const {
    return FindIndex(id, nullptr);
}

BOOL CDragObjManager::FindIndex(DWORD id, int* index) const {
    if (m_parent == nullptr)
        return FALSE;
    const auto found = std::find(m_memberIds.begin(), m_memberIds.end(), id);
    if (found == m_memberIds.end())
        return FALSE;
    if (index != nullptr)
        *index = static_cast<int>(found - m_memberIds.begin());
    return TRUE;
}

CUOBase* CDragObjManager::GetObject(int index) const {
    // Besides negative and too large indexes, any index with bit 15 set is refused, even if the
    // group were that large.
    if ((index & 0x8000) != 0 || index < 0 || index >= GetCount())
        return nullptr;
    return FindFigureByID(m_parent, m_memberIds[static_cast<size_t>(index)]);
}

CUOBase* CDragObjManager::GetFirstObject() const {
    return GetObject(0);
}

CUOBase* CDragObjManager::GetLastObject() const {
    // An empty group asks for index -1, which GetObject answers with null.
    return GetObject(GetCount() - 1);
}

void CDragObjManager::CopyFrom(const CDragObjManager* other) {
    if (other == nullptr || other == this)
        return;
    // Only ids are copied, so both groups then refer to the same figures of the same pane. The
    // view is left as it was.
    m_memberIds = other->m_memberIds;
    m_rect = other->m_rect;
    m_parent = other->m_parent;
}

void CDragObjManager::RedrawWith(CUOBase* object) {
    if (m_view == nullptr || m_parent == nullptr)
        return;
    // A null object would ask the view for a redraw of everything.
    for (CUOBase* redrawn : {GetFirstObject(), object})
        if (redrawn != nullptr)
            m_view->RedrawObject(redrawn);
}
