#pragma once
// A group of figures of one pane, held by object id, that move, scroll and flip together. The
// group never owns its members: they are resolved through the owner pane's child array.
#include "lmr/chart/framework/uo_base.h"

#include <vector>

class CDrawTechKLine;
struct IndicatorLineDef;
struct MoveHint;

class CDragObjManager : public CUOBase {
public:
    static constexpr WORD kGroupFlag = 0x04;

    CDragObjManager();
    CDragObjManager(const RECT& rect, CUOView* view, CUOBase* ownerPane);
    ~CDragObjManager() override = default;

    // A group stores nothing in page files, not even the root record.
    void Serialize(CArchive& /*ar*/) override {}
    // A non-empty rectangle becomes the group rectangle; every member moves to the group rectangle.
    void MoveTo(RECT rect) override;

    // With unite, the group rectangle becomes the union of the first member's and the new one's.
    void AddObject(DWORD id, BOOL unite);
    void RemoveObject(DWORD id, BOOL relayout);
    BOOL ContainsID(DWORD id) const;
    BOOL FindIndex(DWORD id, int* index) const;
    int GetCount() const { return static_cast<int>(m_memberIds.size()); }
    CUOBase* GetObject(int index) const;
    CUOBase* GetFirstObject() const;
    CUOBase* GetLastObject() const;
    void CopyFrom(const CDragObjManager* other);
    // The two groups take each other's members.
    void SwapMembers(CDragObjManager* other) { m_memberIds.swap(other->m_memberIds); }
    void RedrawWith(CUOBase* object);
    const std::vector<DWORD>& GetMemberIds() const { return m_memberIds; }

    // Operations on the member figures.
    void SetGraphicsStyle(DWORD bits);
    void ClearGraphicsStyle(DWORD bits);
    // Kind 2 sets the scale type to value, 1 adds value's style bits, -1 removes them.
    void ApplyScale(int kind, DWORD value);
    void Scroll(CUOView* view, int amount, const MoveHint* hint);
    // The id of the member figure whose indicator uses the formula (by name and kind when not exact),
    // else -1.
    int FindByExpression(const IndicatorLineDef& formula, BOOL exact) const;
    int FindByIndicatorFlag(DWORD flag) const;
    void BringMembersToFront();
    // The value-axis flip; volume-type figures never flip.
    void ToggleInverted();
    void ToggleInvertedOf(DWORD id);
    BOOL SetInverted(BOOL all);

private:
    template <class Visit> void ForEachFigure(Visit visit) const;

    std::vector<DWORD> m_memberIds;
};

// The first child of the pane whose object id is the id, or null.
CUOBase* FindFigureByID(const CUOBase* pane, DWORD id);
