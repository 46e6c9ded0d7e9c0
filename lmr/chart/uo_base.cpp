/*
 * Gives each chart object a process-wide id and implements the root's stored record, rectangles,
 * visibility and child access. Constructors draw ids from one counter, while loading and
 * AssignObjectID bring in ids from outside and raise the counter to them, so that later objects do
 * not repeat them. The reserved block stands apart: the counter skips it, and ids inside it do not
 * move the counter.
 */
#include "lmr/chart/uo_base.h"

#include "lmr/chart/ask_records.h"

#include "platform/base/archive.h"

#include <cstring>

namespace {

DWORD g_uoObjectIdCounter = 0;

bool IsReservedObjectId(DWORD id) {
    return id >= CUOBase::kReservedIdFirst && id <= CUOBase::kReservedIdLast;
}

// The next id, stepping over the block panes give out themselves.
DWORD TakeNextObjectId() {
    ++g_uoObjectIdCounter;
    // From 0x1FFFF the increment lands on 0x20000, so the id given out is 0x30000.
    if (IsReservedObjectId(g_uoObjectIdCounter))
        g_uoObjectIdCounter = CUOBase::kReservedIdLast + 1;
    return g_uoObjectIdCounter;
}

// An id taken from a file or a definition must never be handed out again by the counter.
void NoteObjectIdInUse(DWORD id) {
    if (!IsReservedObjectId(id) && id > g_uoObjectIdCounter)
        g_uoObjectIdCounter = id;
}

} // namespace

IMPLEMENT_SERIAL(CUOBase, CObject, 0)

int CUOSuperAsk::OnAskAnswer(int, void* event, CUOView* view, int) {
    OnAnswer(event, view);
    return -1;
}

int CUOSuperAsk::OnAskPush(int, void* event, CUOView* view, int) {
    OnAnswer(event, view);
    return -1;
}

const char* CUOHelpID::SetHelpText(const char* text) {
    if (text == nullptr)
        return nullptr;
    // Formatting through %s copies any percent signs in the text literally.
    m_helpText.Format("%s", text);
    return m_helpText;
}

CUOBase::CUOBase() : m_objectId(TakeNextObjectId()) {}

CUOBase::CUOBase(const RECT& rect) : m_objectId(TakeNextObjectId()), m_rect(rect) {}

DWORD CUOBase::CurrentObjectIdCounter() {
    return g_uoObjectIdCounter;
}

void CUOBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Writes 4 bytes of id, 32 of rectangles, 8 of minimum size, 4 of style and 1 of
        // visibility, which makes the 49 of kArchivedSize. Loading has to read in the same order.
        ar << static_cast<UINT>(m_objectId);
        for (const RECT* r : {&m_rect, &m_oldRect})
            ar << static_cast<int>(r->left) << static_cast<int>(r->top) << static_cast<int>(r->right)
               << static_cast<int>(r->bottom);
        ar << m_minWidth << m_minHeight << static_cast<UINT>(m_style) << m_visible;
        return;
    }
    // Read everything first: a record cut short raises the archive's error and leaves the object as it was.
    UINT id = 0;
    int values[10] = {};
    UINT style = 0;
    BYTE visible = 0;
    ar >> id;
    for (int& value : values)
        ar >> value;
    ar >> style >> visible;
    m_objectId = id;
    m_rect = RECT{values[0], values[1], values[2], values[3]};
    m_oldRect = RECT{values[4], values[5], values[6], values[7]};
    m_minWidth = values[8];
    m_minHeight = values[9];
    m_style = style;
    m_visible = visible;
    NoteObjectIdInUse(id);
}

BOOL CUOBase::AssignObjectID(DWORD id, BYTE dragMode) {
    // With the counter at 10, id 10 is refused and 11 is accepted, raising the counter to 11.
    // Reserved ids pass whether or not they were used before.
    if (!IsReservedObjectId(id) && id <= g_uoObjectIdCounter)
        return FALSE;
    m_dragMode = dragMode;
    m_objectId = id;
    NoteObjectIdInUse(id);
    return TRUE;
}

void CUOBase::MoveTo(RECT rect) {
    // The root's SetRect does nothing, so an object moves only if its class overrides that and a
    // view is set.
    if (m_view != nullptr)
        SetRect(rect, m_view);
}

int CUOBase::SetVisible(BOOL visible, CUOView*, BOOL) {
    // The redraw belongs to the drawing-object base, which knows the view's redraw.
    const BYTE value = visible ? 1 : 0;
    if (value != m_visible)
        m_visible = value;
    return 1;
}

RECT* CUOBase::GetRect(RECT* out) const {
    *out = m_rect;
    return out;
}

RECT* CUOBase::GetOldRect(RECT* out) const {
    *out = m_oldRect;
    return out;
}

void CUOBase::SetMinSize(int width, int height) {
    m_minWidth = width;
    m_minHeight = height;
}

CUOBase* CUOBase::SetEnabled(BOOL enable) {
    if (enable)
        m_style &= ~kStyleDisabled;
    else
        m_style |= kStyleDisabled;
    return this;
}

BOOL CUOBase::IsLargerThanMinSize() {
    // The virtual call lets a derived class measure a rectangle other than m_rect. A side equal to
    // its minimum does not count as larger.
    RECT rect{};
    GetObjectRect(&rect);
    return (rect.right - rect.left) > m_minWidth && (rect.bottom - rect.top) > m_minHeight;
}

CUOBase* CUOBase::GetChild(int index) const {
    // An index with bit 15 set is refused however many children there are, so 0x8000 gives null.
    if ((index & 0x8000) != 0 || index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

BOOL CUOBase::IsOwnAnswer(const BYTE* answer, int length) const {
    const AskDataHead* head = AskHeadOf(answer, length);
    return head != nullptr && head->requesterId == AskRequesterId(this);
}
