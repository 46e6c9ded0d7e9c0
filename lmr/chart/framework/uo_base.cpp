/*
 * Gives chart objects their ids, their stored record, their link to a view's answers, and default
 * dragging, redrawing and stock lookup. Ids come from one process-wide counter, and loading or
 * assigning an ordinary id raises it so that later objects do not collide. SetView stores the view
 * and joins its answer lookup; answers then pass through HandAnswer to OnAnswer, and the
 * destructor leaves the lookups that still exist. RedrawPart and RedrawWithChildren set m_oldRect
 * before they call the view's RedrawObject, so that field is also a message to the redraw.
 */
#include "lmr/chart/framework/uo_base.h"

#include "lmr/chart/framework/answer_receivers.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_drag_tracker.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "common/config/stock_filter.h"
#include "common/config/user_path.h"
#include "common/config/window_bitmap.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {

// The highest ordinary id given out or noted so far. Between calls it does not rest on a reserved
// id.
DWORD g_uoObjectIdCounter = 0;

bool IsSplitterObjectId(DWORD id) {
    return id >= CUOBase::kSplitterIdFirst && id <= CUOBase::kSplitterIdLast;
}

bool IsReservedRangeId(DWORD id) {
    return id >= CUOBase::kReservedIdFirst && id <= CUOBase::kReservedIdLast;
}

bool IsGannToolId(DWORD id) {
    return id == kGannSquareCommand || id == kGannHexagonCommand;
}

bool IsReservedObjectId(DWORD id) {
    return IsSplitterObjectId(id) || IsReservedRangeId(id) || IsGannToolId(id);
}

// The next id, stepping over the ids panes give out themselves.
DWORD TakeNextObjectId() {
    ++g_uoObjectIdCounter;
    // Loops because the id behind one reserved block may be reserved itself. From 0xFFFF the step
    // lands on 0x10000, jumps to 0x12000, and is tested again against the other blocks and the
    // Gann commands.
    while (IsReservedObjectId(g_uoObjectIdCounter)) {
        if (IsSplitterObjectId(g_uoObjectIdCounter))
            g_uoObjectIdCounter = CUOBase::kSplitterIdLast + 1;
        else if (IsReservedRangeId(g_uoObjectIdCounter))
            g_uoObjectIdCounter = CUOBase::kReservedIdLast + 1;
        else
            ++g_uoObjectIdCounter;
    }
    return g_uoObjectIdCounter;
}

// An id taken from a file or a definition must never be handed out again by the counter.
void NoteObjectIdInUse(DWORD id) {
    // The counter only rises: at 500, a loaded id 900 makes 901 the next candidate, while a loaded
    // 300 changes nothing. Reserved ids are left out, as noting 0x20000 would waste the ordinary
    // ids below it.
    if (!IsReservedObjectId(id) && id > g_uoObjectIdCounter)
        g_uoObjectIdCounter = id;
}

} // namespace

// Tokens are drawn from the objects' own counter, so a token never equals an id that the counter
// gives to an object.
DWORD NewAskRequesterToken() {
    return TakeNextObjectId();
}

IMPLEMENT_SERIAL(CUOBase, CObject, 0)

const char* CUOHelpID::SetHelpText(const char* text) {
    if (text == nullptr)
        return nullptr;
    // The text goes in as an argument, not as the format, so percent signs in it stay literal.
    m_helpText.Format("%s", text);
    return m_helpText;
}

CUOBase::CUOBase() : m_objectId(TakeNextObjectId()) {}

CUOBase::CUOBase(const RECT& rect) : m_objectId(TakeNextObjectId()), m_rect(rect) {}

CUOBase::~CUOBase() {
    // A view may have gone first, so each lookup is locked before use. Those still alive must drop
    // this address before the object is gone.
    for (const std::weak_ptr<AnswerReceivers>& joined : m_answerReceivers)
        if (const std::shared_ptr<AnswerReceivers> receivers = joined.lock())
            receivers->Forget(this);
}

void CUOBase::SetView(CUOView* view) {
    m_view = view;
    JoinAnswers(view);
}

void CUOBase::JoinAnswers(CUOView* view) {
    if (view == nullptr)
        return;
    const std::shared_ptr<AnswerReceivers>& receivers = view->GetAnswerReceivers();
    bool known = false;
    // Joining the same view again adds no second entry, while lookups joined earlier stay, so one
    // object can listen with several views.
    for (const std::weak_ptr<AnswerReceivers>& joined : m_answerReceivers)
        known = known || joined.lock() == receivers;
    if (!known)
        m_answerReceivers.push_back(receivers);
    // Runs on repeated joins too. The call is virtual, so a derived class chooses here which
    // answers it takes.
    ListenForAnswers(*receivers);
}

void CUOBase::ListenForAnswers(AnswerReceivers& receivers) {
    receivers.ListenToAll(this);
}

void CUOBase::HandAnswer(const AnswerView& answer, CUOView* view) {
    // The own view stands in only for asking the lookup; OnAnswer gets the view argument as it was
    // passed, which may be null.
    CUOView* handing = view != nullptr ? view : m_view;
    if (handing != nullptr &&
        handing->GetAnswerReceivers()->Takes(this, answer, handing->ShowsLinkedAnswers() != FALSE))
        OnAnswer(answer, view);
}

DWORD CUOBase::CurrentObjectIdCounter() {
    return g_uoObjectIdCounter;
}

void CUOBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order written here is the file format and must match the reading below: id 4 bytes,
        // two rectangles 32, minimum sizes 8, style 4, visible flag 1, together the 49 of
        // kArchivedSize.
        ar << static_cast<UINT>(m_objectId);
        for (const RECT* r : {&m_rect, &m_oldRect})
            ar << static_cast<int>(r->left) << static_cast<int>(r->top) << static_cast<int>(r->right)
               << static_cast<int>(r->bottom);
        ar << m_minWidth << m_minHeight << static_cast<UINT>(m_style) << m_visible;
        return;
    }
    // Read everything first: a record cut short raises the archive's error and leaves the object as it was.
    UINT id = 0;
    // Slots 0 to 3 hold the rectangle, 4 to 7 the old rectangle, 8 and 9 the minimum width and
    // height.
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
    // An ordinary id at or below the counter may already be in use: with the counter at 500, 500
    // is refused and 501 granted. Reserved ids are granted without this test, so keeping them
    // distinct is up to the pane. A refusal leaves the drag mode unchanged as well.
    if (!IsReservedObjectId(id) && id <= g_uoObjectIdCounter)
        return FALSE;
    m_dragMode = dragMode;
    m_objectId = id;
    NoteObjectIdInUse(id);
    return TRUE;
}

void CUOBase::MoveTo(RECT rect) {
    // The base SetRect refuses every rectangle, so an object moves only if its class overrides
    // that method.
    if (m_view != nullptr)
        SetRect(rect, m_view);
}

int CUOBase::SetVisible(BOOL visible, CUOView* view, BOOL) {
    const BYTE value = visible ? 1 : 0;
    if (value != m_visible)
        m_visible = value;
    CUOView* target = view != nullptr ? view : m_view;
    // Only drawing objects are redrawn from here, and they are even when the flag did not change.
    if (target != nullptr && dynamic_cast<CUODrawObj*>(this) != nullptr) {
        m_oldRect = m_rect;
        target->RedrawObject(this);
    }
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
    RECT rect{};
    GetObjectRect(&rect);
    // Both sides must be strictly larger: with a minimum of 100 by 50, a 100 by 80 object fails
    // and 101 by 51 passes.
    return (rect.right - rect.left) > m_minWidth && (rect.bottom - rect.top) > m_minHeight;
}

CUOBase* CUOBase::GetChild(int index) const {
    // An index with bit 0x8000 set is refused whatever the child count, so 32768 answers null just
    // as -1 does.
    if ((index & 0x8000) != 0 || index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

BOOL CUOBase::IsOwnAnswer(const BYTE* answer, int length) const {
    const std::optional<AnswerView> head = AnswerView::OfBytes(answer, length);
    return head && head->Requester() == AskRequesterId(this);
}

CUOView* CUOBase::GetAskView() {
    if (m_view != nullptr)
        return m_view;
    // An object not yet shown in a view asks through the current main frame's default view, if
    // that is a CUOView.
    CUOBaseMainFrame* frame = GetCurrentMainFrame();
    return frame == nullptr ? nullptr : dynamic_cast<CUOView*>(frame->GetDefaultView());
}

BOOL CUOBase::GetDragClipRect(RECT* out, int, int) {
    // The result is in screen coordinates: a window from 100,100 to 900,700 gives 110,115 to
    // 890,685.
    const HWND window = m_view == nullptr ? nullptr : m_view->GetSafeHwnd();
    if (out == nullptr || window == nullptr || !::GetWindowRect(window, out))
        return FALSE;
    ::InflateRect(out, -10, -15);
    return TRUE;
}

void CUOBase::InvalidateRect(int left, int top, int right, int bottom) {
    if (m_view != nullptr)
        RedrawPart(m_view, RECT{left, top, right, bottom});
}

void CUOBase::RedrawPart(CUOView* view, const RECT& part) {
    if (view == nullptr)
        return;
    // m_oldRect is lent to the part for one call and then restored. GetRedrawPart answers TRUE
    // only while the flag is set, so the view has to read the part inside RedrawObject.
    const RECT saved = m_oldRect;
    m_oldRect = part;
    m_partRecorded = 1;
    view->RedrawObject(this);
    m_partRecorded = 0;
    m_oldRect = saved;
}

BOOL CUOBase::GetRedrawPart(RECT* part) const {
    if (!m_partRecorded || part == nullptr)
        return FALSE;
    *part = m_oldRect;
    return TRUE;
}

void CUOBase::RedrawWithChildren(CUOView* view, int part, int count) {
    // Children get the view argument unchanged, so with null each one falls back to its own view.
    for (CUOBase* child : m_children) {
        if (child != nullptr)
            child->RedrawWithChildren(view, part, count);
    }
    CUOView* target = view != nullptr ? view : m_view;
    if (target == nullptr)
        return;
    m_oldRect = m_rect;
    target->RedrawObject(this);
}

void CUOBase::Invalidate(CUOView* view) {
    if (CUOView* target = view != nullptr ? view : m_view)
        target->RedrawObject(this);
}

BOOL CUOBase::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    RECT clip{};
    // Fails also when the object has no view of its own, because the clip rectangle comes from
    // m_view even if another view is passed in.
    if (!IsVisible() || !GetDragClipRect(&clip, x, y))
        return FALSE;
    CUOView* owner = view != nullptr ? view : m_view;
    const HWND window = owner == nullptr ? nullptr : owner->GetSafeHwnd();
    if (window == nullptr)
        return FALSE;
    RECT start{};
    GetObjectRect(&start);
    const RECT moved = TrackUODrag(window, start, POINT{x, y}, m_dragMode, clip);
    // Mode 0 moves sideways only, mode 1 up and down only, and the default 2 both ways. In mode 0
    // a change of top alone counts as no move and answers FALSE.
    const bool movesX = m_dragMode != 1 && moved.left != start.left;
    const bool movesY = m_dragMode != 0 && moved.top != start.top;
    if (!movesX && !movesY)
        return FALSE;
    // The rectangle is set first so that OnMoved and the parent's OnChildMoved run after the move.
    MoveTo(moved);
    OnMoved();
    if (m_parent != nullptr)
        m_parent->OnChildMoved(this);
    return TRUE;
}

int CUOBase::Export(const char* fileName, int type, HWND window) {
    constexpr int kPictureExport = 2;
    if (type != kPictureExport) {
        AfxMessageBox("对不起，此页面仅支持图形方式的导出！");
        return 0;
    }
    if (!SaveWindowBitmap(fileName, window)) {
        AfxMessageBox("保存失败");
        return -1;
    }
    return 0;
}

BYTE* CUOBase::MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*,
                       AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

int CUOBase::FindStockInItemAnswer(const BYTE* answer, int length, const StockUserInfo* stock) {
    const StockUserInfo* wanted = stock != nullptr ? stock : GetStock();
    // The leading :: reaches the free function; without it the name would find this member.
    return wanted == nullptr ? -1 : ::FindStockInItemAnswer(answer, length, wanted->code);
}

int CUOBase::FindStockInCodeListAnswer(const BYTE* answer, int length, const StockUserInfo* stock) {
    const StockUserInfo* wanted = stock != nullptr ? stock : GetStock();
    return wanted == nullptr ? -1 : ::FindStockInCodeListAnswer(answer, length, wanted->code);
}

int CUOBase::FindStockInRecordAnswer(const BYTE* answer, int length, const BYTE** entry,
                                     const StockUserInfo* stock, std::vector<const BYTE*>* records, int) {
    const StockUserInfo* wanted = stock != nullptr ? stock : GetStock();
    // With no stock to look for, the array stays as it is and its present count is the answer, in
    // keeping with the appending search below.
    if (wanted == nullptr)
        return records != nullptr ? static_cast<int>(records->size()) : -1;
    if (records != nullptr)
        return FindAllCodesInRecordAnswer(answer, length, wanted->code, records);
    return FindCodeInRecordAnswer(answer, length, entry, wanted->code);
}

BOOL CUOBase::IsAnswerForStock(const BYTE* answer, int length, const StockUserInfo* stock) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(answer, length);
    const StockUserInfo* wanted = stock != nullptr ? stock : GetStock();
    if (!head || wanted == nullptr || head->Code().market == 0)
        return FALSE;
    const CodeInfo current = head->Code();
    const StockUserInfo* found = GetStockUserInfoOrDefault(&current);
    // Compares the code of the entry found, not the raw code in the head, so a lookup that ends at
    // another stock does not match.
    return found != nullptr && IsSameCode(&found->code, &wanted->code);
}

CString& CUOBase::GetSaveDir(CString& out) {
    out = GetUserPath(1, 0);
    return out;
}

CString& CUOBase::GetTimeText(CString& out, int, CString& second, int) {
    // Both texts are cleared so that a caller reusing its strings does not keep an earlier time.
    second.Empty();
    out.Empty();
    return out;
}
